#include "src/monetisation/AdManager.h"

#include "src/devtools/Logs.h"
#include "src/monetisation/MonetisationState.h"
#include "src/startup/PlatformUtils.h"

namespace Halvio {

AdManager::AdManager() = default;
AdManager::~AdManager() = default;

void AdManager::Awake() {
    SceneSingleton::Awake();
    previousInterstitialLoadCheck_ = static_cast<float>(Ctx().GetTime().GameTime()) * 1000.0f;
}

void AdManager::Update() {}
void AdManager::OnDestroy() {}

sdk::AdMediation* AdManager::Sdk() {
    return nullptr;
}

void AdManager::Initialize() {
    if (initialized_) {
        Logs::I("AdManager already initialized [Skipping] (This is a normal behavior)");
        return;
    }
    initialized_ = true;
}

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

bool AdManager::ShowRewardedVideo() {
    return false;
}

void AdManager::ShowInterstitial() {
    if (!Instance()) {
        Logs::I("AdManager instance is null. The game wasn't launched from first scene");
        return;
    }
    Logs::I("Interstitial not ready, not showing");
}

bool AdManager::IsRewardedVideoLoaded() const {
    return false;
}
bool AdManager::IsInterstitialLoaded() const {
    return false;
}
void AdManager::ForceInterstitialLoadRequest() {}
void AdManager::ScheduleNextInterstitial(float seconds) {
    Logs::I("Scheduling next intertitial: " + std::to_string(seconds));
    nextInterstitialTime_ = static_cast<float>(Ctx().GetTime().GameTime()) + seconds;
}
void AdManager::TryRequestBanner() {}
void AdManager::ToggleBanner(bool show) {
    (void)show;
}
void AdManager::CheckBannerIfPremium() {}
void AdManager::UpdatePlayerSegment() {}
void AdManager::SetAdvertiserTrackingEnabled(bool value) {
    (void)value;
}
bool AdManager::AppCameBack_LeftGameForAd() {
    return MonetisationState::Current().appCameBackLeftGameForAd;
}

} // namespace Halvio
