// The ad manager: the game's only way to rewarded videos and interstitials. It lives in the
// start-up scenes and survives every scene load, so a game started directly in the main scene has
// none; the static entry points answer for that case.
#pragma once

#include "src/monetisation/RewardedAdType.h"
#include "src/persistence/SceneSingleton.h"

#include <functional>

namespace Halvio {

class AdManager : public SceneSingleton<AdManager> {
  public:
    // True when the video was started (on a desktop: when onComplete already ran); false when
    // nothing happened. onComplete runs later on the main thread, only if the reward was earned.
    static bool ShowRV(RewardedAdType rewardedAdType, std::function<void()> onComplete);
    // An interstitial now, if one is loaded and ads are not removed.
    static void ShowInterstitial();

    RewardedAdType rewardedAdType = RewardedAdType::OFFLINE_EARNINGS;
};

} // namespace Halvio
