// Built apart with -fsanitize=thread: the simulated ad mediation's worker thread raises every
// callback and hands it to the main thread through the dispatcher, while the main thread keeps
// calling the service and draining the dispatcher, as the game's frames do. The service's clock is
// moved by the main thread, so nothing waits for real time; the two threads still race freely.
#include "engine/core/Dispatcher.h"
#include "sdk/mediation/SimulatedAdMediation.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

struct Counts {
    int opened = 0, closed = 0, rewarded = 0, impressions = 0, ready = 0, failed = 0;
    std::thread::id mainThread = std::this_thread::get_id();
    int offMain = 0;
    void Check() {
        if (std::this_thread::get_id() != mainThread) ++offMain;
    }
};

bool Run(const std::string& dir) {
    eng::Dispatcher dispatcher;
    Counts n; // touched only by callbacks, which must run on the main thread
    sdk::SimulatedAdMediationSetup s;
    s.dataDir = dir;
    s.manualClock = true;
    s.seed = 7;
    s.fillRate = 0.9;
    s.showFailRate = 0.1;
    bool ok = true;
    {
        sdk::SimulatedAdMediation ads(s, dispatcher);
        sdk::AdCallbacks cb;
        cb.onRewardedOpened = [&] { n.Check(), ++n.opened; };
        cb.onInterstitialOpened = [&] { n.Check(), ++n.opened; };
        cb.onRewardedClosed = [&] { n.Check(), ++n.closed; };
        cb.onInterstitialClosed = [&] { n.Check(), ++n.closed; };
        cb.onRewardedRewarded = [&](const std::string&) { n.Check(), ++n.rewarded; };
        cb.onImpressionSuccess = [&](const std::optional<sdk::ImpressionData>&) {
            n.Check(), ++n.impressions;
        };
        cb.onInterstitialReady = [&] { n.Check(), ++n.ready; };
        cb.onRewardedShowFailed = [&](const sdk::AdError&) { n.Check(), ++n.failed; };
        cb.onInterstitialShowFailed = [&](const sdk::AdError&) { n.Check(), ++n.failed; };
        ads.Subscribe(cb);
        ads.Init("1c5e0a7d3");
        ads.LoadBanner(sdk::BannerPosition::Bottom);
        ads.DisplayBanner();
        int shows = 0;
        for (int frame = 0; frame < 20000 && shows < 200; ++frame) {
            if (!ads.AdvertOpen()) {
                if (ads.IsRewardedVideoAvailable() && shows % 2 == 0) {
                    ads.ShowRewardedVideo("LEVELCOMPLETE_DOUBLE_COINS");
                    ++shows;
                } else if (ads.IsInterstitialReady()) {
                    ads.ShowInterstitial("interstitial");
                    ++shows;
                } else {
                    ads.LoadInterstitial();
                    if (shows % 2 == 0 && !ads.IsRewardedVideoAvailable()) ++shows; // keep moving on no fill
                }
            }
            if (shows % 17 == 0) ads.SetSegment(sdk::Segment{"segment_all", {{"ua_campaign", "x"}}});
            ads.AdvanceClock(0.5);
            dispatcher.RunPending();
            std::this_thread::yield();
        }
        // Twice: an advert that opens at the first jump is timed from it.
        for (int i = 0; i < 2; ++i) {
            ads.AdvanceClock(30.0);
            ads.WaitIdle();
        }
        dispatcher.RunPending();
        dispatcher.RunPending();
        if (ads.AdvertOpen()) std::fprintf(stderr, "an advert is still open at the end\n");
        if (shows < 50) {
            std::fprintf(stderr, "only %d adverts shown\n", shows);
            ok = false;
        }
    }
    dispatcher.RunPending(); // what the worker left queued for a service that is gone: dropped
    if (n.offMain != 0 || n.opened == 0 || n.closed != n.opened || n.impressions < n.opened) {
        std::fprintf(stderr, "opened %d closed %d impressions %d, %d callbacks off the main thread\n",
                     n.opened, n.closed, n.impressions, n.offMain);
        ok = false;
    }
    return ok;
}

} // namespace

int main() {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("admediation-tsan-" + std::to_string(::getpid())))
            .string();
    const bool ok = Run(dir);
    std::filesystem::remove_all(dir);
    if (!ok) return 1;
    std::puts("1 passed, 0 failed");
    return 0;
}
