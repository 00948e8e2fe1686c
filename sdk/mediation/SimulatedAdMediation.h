// The ad mediation the desktop game ships with. It serves house adverts: rewarded videos and
// interstitials become available after a load delay (or fail to load, by the fill rate), a shown
// advert covers the game for a few seconds through the app's AdPresenter until the player closes
// it (headless: it closes itself), and every advert reports an impression with its revenue.
//
// Threading, as a real mediation SDK: the service runs its own worker thread, which does the
// loading and timing and raises every callback there; callbacks reach subscribers only through
// the engine's main-thread dispatcher. Time is the service's own clock (real seconds by default),
// independent of the game's time scale, which a full-screen advert sets to 0.
//
// What it receives and reports goes to "admediation.jsonl" (see sdk/EventFile.h), main thread
// only:
//   init       appKey, userId, consent, platform       call      name [, placement, segment ...]
//   callback   name [, placement, description, code, revenue ...]
#pragma once

#include "sdk/mediation/AdMediation.h"
#include "sdk/mediation/AdPresenter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {
class Dispatcher;
}

namespace sdk {

struct SimulatedAdMediationSetup {
    std::string dataDir;
    std::string platform = "android";
    uint64_t seed = 1;
    double rewardedLoadSeconds = 2.0;
    double interstitialLoadSeconds = 2.0;
    double bannerLoadSeconds = 1.0;
    double advertSeconds = 5.0; // how long a full-screen advert runs
    double fillRate = 1.0;      // chance that a load finds an advert, 0..1
    double showFailRate = 0.0;  // chance that a show fails, 0..1
    // Chance that a rewarded video's reward callback comes after its close callback, 0..1.
    double rewardAfterCloseRate = 0.5;
    // True: the clock moves only through AdvanceClock (tests); false: real seconds.
    bool manualClock = false;
};

class SimulatedAdMediation final : public AdMediation {
  public:
    static constexpr const char* kFileName = "admediation.jsonl";
    static constexpr float kBannerHeightPoints = 50.0f;

    // dispatcher: where callbacks are handed to the main thread; must outlive the service.
    SimulatedAdMediation(SimulatedAdMediationSetup setup, eng::Dispatcher& dispatcher);
    ~SimulatedAdMediation() override; // stops and joins the worker

    void SetConsent(bool consent) override;
    void SetUserId(std::string_view userId) override;
    void Init(std::string_view appKey) override;
    bool IsInitialized() const override;
    void ValidateIntegration() override;
    void SetAdaptersDebug(bool on) override;

    int Subscribe(AdCallbacks callbacks) override;
    void Unsubscribe(int id) override;
    size_t SubscriberCount() const override;

    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(std::string_view placement = {}) override;

    void LoadInterstitial() override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial(std::string_view placement = {}) override;

    void LoadBanner(BannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;
    bool IsBannerShown() const override;

    void SetSegment(const Segment& segment) override;
    void OnApplicationPause(bool paused) override;

    // [SECTION] Presentation (main thread). Null: adverts close themselves on the clock.
    void SetPresenter(AdPresenter* presenter);
    // The player closed the advert on screen; ignored while none is open or its time is not up.
    void PlayerClosedAdvert();
    void PlayerClickedAdvert();
    bool AdvertOpen() const;

    // [SECTION] Clock (manualClock only). AdvanceClock moves the service's clock and returns once
    // the worker has run what fell due, calls made since included; WaitIdle only waits for that
    // (neither ever waits for real time to pass).
    void AdvanceClock(double seconds);
    void WaitIdle();
    double ClockNow() const;

  private:
    struct Core;
    std::shared_ptr<Core> core_;
};

} // namespace sdk
