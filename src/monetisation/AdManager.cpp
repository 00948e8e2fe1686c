#include "src/monetisation/AdManager.h"

#include "src/devtools/Logs.h"
#include "src/startup/PlatformUtils.h"

namespace Halvio {

bool AdManager::ShowRV(RewardedAdType rewardedAdType, std::function<void()> onComplete) {
    (void)rewardedAdType;
    // A desktop has no ad network: the reward is granted at once.
    if (PlatformUtils::isDesktopPlatform()) {
        if (onComplete) onComplete();
        return true;
    }
    if (!Instance()) {
        Logs::I("AdManager instance is null. The game wasn't launched from first scene");
        return false;
    }
    Logs::I("RV is not loaded.");
    return false;
}

void AdManager::ShowInterstitial() {
    if (!Instance()) {
        Logs::I("AdManager instance is null. The game wasn't launched from first scene");
        return;
    }
    Logs::I("Interstitial not ready, not showing");
}

} // namespace Halvio
