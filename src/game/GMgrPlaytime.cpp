// Playtime kept across runs (adverts count as play) and the rate-us prompt it times.
#include "src/game/GMgr.h"

#include "engine/core/Context.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/tween/Tween.h"
#include "src/dialogs/DialogMgr.h"
#include "src/persistence/Storage.h"
#include "src/screens/RateUsDialog.h"

#include <climits>
#include <string>

namespace Halvio {

namespace {

// A float past the int range does not convert (and the stored limit reads back as 2^31): a
// playtime at the top stays there, as Increase keeps a counter.
int PlaytimeSeconds(float seconds) {
    constexpr float kTop = 2147483520.0f; // the largest float below INT_MAX
    if (seconds >= kTop) return INT_MAX;
    if (seconds <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(seconds);
}

} // namespace

void GMgr::SaveTotalPlaytime() {
    Storage::TotalPlaytime.SetValue(PlaytimeSeconds(TotalPlaytimeCached));
}

void GMgr::CheckRateUsFromTrigger() {
    eng::Log& log = Ctx().GetLog();
    log.Info("Checking rateus from trigger");
    if (Storage::RateUsCompleted.Value()) {
        log.Info("Rate us already completed");
        return;
    }
    const int p = PlaytimeSeconds(TotalPlaytimeCached);
    const int next = Storage::NextPlaytimeRateUs.Value();
    const std::string counts = std::to_string(p) + "/" + std::to_string(next);
    if (TotalPlaytimeCached > static_cast<float>(next)) {
        log.Info("Playtime Higher (Showing): " + counts);
        Storage::NextPlaytimeRateUs.SetValue(next + RATE_US_SUBSEQUENT_INTERVAL);
        ShowRateUsWithDelay();
    } else {
        log.Info("Playtime not high enough: " + counts);
    }
}

void GMgr::ShowRateUsWithDelay() {
    eng::tween::Manager()
        .DelayedCall(
            1.0f, [] { DialogMgr::Show<RateUsDialog>(); }, true)
        .SetLink(SelfRef());
}

void GMgr::OnFullScreenAdShown() {
    adStartTime_ = Ctx().LocalNow();
    Ctx().GetLog().Info("Logging ad start time: " + adStartTime_.Format("yyyy-MM-dd HH:mm:ss"));
}

void GMgr::OnFullScreenAdHidden() {
    const eng::DateTime now = Ctx().LocalNow();
    const double seconds = now.SecondsSince(adStartTime_);
    eng::Log& log = Ctx().GetLog();
    log.Info("Logging ad end time: " + now.Format("yyyy-MM-dd HH:mm:ss"));
    log.Info("Ad lasted seconds: " + std::to_string(seconds));
    if (seconds > 0) {
        TotalPlaytimeCached += static_cast<float>(seconds);
        SaveTotalPlaytime();
    }
}

bool GMgr::HasInternetConnection() const {
    const eng::PlatformInfo* platform = Ctx().Find<eng::PlatformInfo>();
    return !platform || platform->IsNetworkReachable();
}

} // namespace Halvio
