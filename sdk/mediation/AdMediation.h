// The ad-mediation service: rewarded videos, interstitials and a bottom banner from several ad
// networks, one impression-revenue record per advert shown, and the player's segment.
//
// Lifecycle: SetConsent and SetUserId come before Init(appKey); nothing loads until Init. A
// rewarded video starts loading at Init and again after each one closes; interstitials and the
// banner load when asked. Loads take a while and may fail (with an AdError).
//
// Threading: every call is main-thread only. Callbacks are raised on the service's own worker
// thread and handed to the main thread through the engine's dispatcher, so subscribers run on the
// main thread at the start of a frame, never inside the call that caused them. A full-screen
// advert reports, in order: opened, started (rewarded only), impression, [clicked], [rewarded],
// ended (rewarded only), closed; the rewarded callback may also come after closed, as real
// networks deliver it from their own server.
#pragma once

#include "sdk/analytics/ImpressionData.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

struct AdError {
    std::string description;
    int code = 0;
};

// A named group of players with free-form fields the mediation uses for targeting.
struct Segment {
    std::string name;
    std::map<std::string, std::string, std::less<>> customFields;
};

enum class BannerPosition : uint8_t { Bottom, Top };

// What a subscriber hears. Any member may be left empty.
struct AdCallbacks {
    // nullopt: the impression carried no data.
    std::function<void(const std::optional<ImpressionData>&)> onImpressionSuccess;

    std::function<void()> onRewardedOpened;
    std::function<void(const std::string& placement)> onRewardedClicked;
    std::function<void()> onRewardedClosed;
    std::function<void(bool available)> onRewardedAvailabilityChanged;
    std::function<void()> onRewardedStarted;
    std::function<void()> onRewardedEnded;
    std::function<void(const std::string& placement)> onRewardedRewarded;
    std::function<void(const AdError&)> onRewardedShowFailed;

    std::function<void()> onInterstitialReady;
    std::function<void(const AdError&)> onInterstitialLoadFailed;
    std::function<void()> onInterstitialShowSucceeded;
    std::function<void(const AdError&)> onInterstitialShowFailed;
    std::function<void()> onInterstitialClicked;
    std::function<void()> onInterstitialOpened;
    std::function<void()> onInterstitialClosed;

    std::function<void()> onBannerLoaded;
    std::function<void(const AdError&)> onBannerLoadFailed;
    std::function<void()> onBannerClicked;
    std::function<void()> onBannerScreenPresented;
    std::function<void()> onBannerScreenDismissed;
    std::function<void()> onBannerLeftApplication;

    std::function<void(const std::string& segment)> onSegmentReceived;
};

class AdMediation {
  public:
    // The name the analytics and attribution services know this mediation by.
    static constexpr const char* kSdkName = "ironsource";

    virtual ~AdMediation() = default;

    // [SECTION] Start, before Init
    virtual void SetConsent(bool consent) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    // A key the service does not accept (empty) is logged and the service stays down.
    virtual void Init(std::string_view appKey) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ValidateIntegration() = 0;
    virtual void SetAdaptersDebug(bool on) = 0;

    // [SECTION] Callbacks. Subscribers are called in the order they subscribed. Returns an id for
    // Unsubscribe.
    virtual int Subscribe(AdCallbacks callbacks) = 0;
    virtual void Unsubscribe(int id) = 0;
    virtual size_t SubscriberCount() const = 0;

    // [SECTION] Rewarded videos
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(std::string_view placement = {}) = 0;

    // [SECTION] Interstitials
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial(std::string_view placement = {}) = 0;

    // [SECTION] Banner (the standard 320 x 50 size)
    virtual void LoadBanner(BannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsBannerShown() const = 0;

    // [SECTION] Segment and app state
    virtual void SetSegment(const Segment& segment) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
};

} // namespace sdk
