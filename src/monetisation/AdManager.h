// The ad manager: the game's only way to rewarded videos and interstitials, the keeper of the
// bottom banner and the player's segment. It lives in the start-up scenes and survives every scene
// load, so a game started directly in the main scene has none; the static entry points answer for
// that case.
//
// The mediation SDK's callbacks land on the three listener classes below, on the main thread.
// Their direct steps (time scale, master volume, the game manager's advert hooks) run in the
// callback; their analytics events are queued on the engine's dispatcher for the next frame; an
// earned reward is only flagged (RV_RewardReady) and paid by the manager's own next update.
//
// Hooks, in the order they run: Awake (claims the role, notes the first interstitial check time),
// Update (pays a flagged reward, then the interstitial load check). Pausing the app is passed to
// the SDK; focus changes are not.
#pragma once

#include "engine/core/Object.h"
#include "src/monetisation/RewardedAdType.h"
#include "src/persistence/SceneSingleton.h"

#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace sdk {
class AdMediation;
struct AdError;
struct ImpressionData;
} // namespace sdk

namespace Halvio {

enum class RewardedAdState { LOADED = 0, NOT_LOADED = 1 };

class AdManager : public SceneSingleton<AdManager> {
  public:
    static constexpr float INTERSTITIAL_LOAD_CHECK_INTERVAL_MS = 30000.0f;
    static constexpr float INTERSTITIAL_NOT_LOADING_THRESHOLD = 30000.0f;
    static constexpr float INTERSTITIAL_INTERVAL = 90.0f; // seconds

    AdManager();
    ~AdManager() override;

    // [SECTION] Start
    // Starts the SDK (consent, user id, the configured application key), subscribes the
    // listeners, asks for the banner and an interstitial and sends the segment. Once per run;
    // later calls only log. A missing or malformed application key leaves the SDK down with an
    // error naming the setting, and the game plays on without adverts.
    void Initialize();
    bool Initialized() const { return initialized_; }

    // [SECTION] Rewarded videos and interstitials
    // True when the video was started (on a desktop: when onComplete already ran); false when
    // nothing happened (the player sees why). onComplete runs later on the main thread, once, only
    // if the reward was earned.
    // asker, when given, is the component that wants the reward: if it is gone by the time the
    // reward arrives, the completion is dropped instead of run.
    static bool ShowRV(RewardedAdType rewardedAdType, std::function<void()> onComplete,
                       eng::Ref<eng::Component> asker = {});
    // An interstitial now, if one is loaded and ads are not removed.
    static void ShowInterstitial();
    bool IsRewardedVideoLoaded() const;
    bool IsInterstitialLoaded() const;
    void ForceInterstitialLoadRequest();
    void ScheduleNextInterstitial(float seconds);

    // [SECTION] Banner and segment
    void TryRequestBanner();
    void ToggleBanner(bool show);
    void CheckBannerIfPremium();
    // "segment_all" with the stored campaign as "ua_campaign".
    static void UpdatePlayerSegment();
    static void SetAdvertiserTrackingEnabled(bool value);

    // [SECTION] The floating message the player sees when no video is ready (text, x and y as
    // fractions of the screen). The screen text shows it unless a hook (a test) takes it instead.
    using MessageHook = std::function<void(const std::string& text, float x, float y)>;
    static void SetMessageHook(MessageHook hook);

    // [SECTION] State the listeners and tests read
    RewardedAdType rewardedAdType = RewardedAdType::OFFLINE_EARNINGS;
    std::function<void()> onRVComplete;
    eng::Ref<eng::Component> onRVCompleteAsker;
    bool onRVCompleteHasAsker = false;
    bool RV_RewardReady = false;
    RewardedAdState RewardedState() const { return rewardedAdState_; }
    float PreviousInterstitialLoadCheck() const { return previousInterstitialLoadCheck_; }
    float PreviousInterstitialLoadSuccess() const { return previousInterstitialLoadSuccess_; }
    float NextInterstitialTime() const { return nextInterstitialTime_; }
    bool BannerAlreadyRequested() const { return bannerAlreadyRequested_; }
    // Set whenever a full-screen advert opens; never reset.
    static bool AppCameBack_LeftGameForAd();

    // The SDK callbacks. Each listener's back-reference is weak: a callback arriving after the
    // manager is gone is dropped.
    class RewardedVideoListener {
      public:
        static bool WasAdClicked();
        static void SetWasAdClicked(bool value);
        static void OnAdOpened();
        static void OnAdClicked(const std::string& placement);
        static void OnAdClosed();
        static void OnAdAvailabilityChanged(bool available);
        static void OnAdStarted();
        static void OnAdEnded();
        static void OnAdRewarded(const std::string& placement);
        static void OnAdShowFailed(const sdk::AdError& error);
    };
    class InterstitialListener {
      public:
        static bool WasAdClicked();
        static void SetWasAdClicked(bool value);
        static void OnAdReady();
        static void OnAdLoadFailed(const sdk::AdError& error);
        static void OnAdShowSucceeded();
        static void OnAdShowFailed(const sdk::AdError& error);
        static void OnAdClicked();
        static void OnAdOpened();
        static void OnAdClosed();
    };
    class BannerListener {
      public:
        static void OnAdLoaded();
        static void OnAdLoadFailed(const sdk::AdError& error);
        static void OnAdClicked();
        static void OnAdScreenPresented();
        static void OnAdScreenDismissed();
        static void OnAdLeftApplication();
    };
    void OnImpressionSuccess(const std::optional<sdk::ImpressionData>& impression);

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    bool ShowRewardedVideo();
    static sdk::AdMediation* Sdk();

    bool initialized_ = false;
    bool bannerAlreadyRequested_ = false;
    float previousInterstitialLoadCheck_ = 0.0f;
    float previousInterstitialLoadSuccess_ = 0.0f;
    float nextInterstitialTime_ = std::numeric_limits<float>::max();
    RewardedAdState rewardedAdState_ = RewardedAdState::NOT_LOADED;
    int subscription_ = 0;
    int pauseListener_ = 0;
};

} // namespace Halvio
