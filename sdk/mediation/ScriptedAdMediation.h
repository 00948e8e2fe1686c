// The ad-mediation double for tests: remembers every call in order and holds the state a test
// sets (what is loaded, whether the next load or show fails). It raises no callback by itself: a
// test delivers each one, in the order it wants, with the Raise* calls, which run the subscribers
// at once (as if the main thread had just taken it from the SDK).
#pragma once

#include "sdk/CallLog.h"
#include "sdk/mediation/AdMediation.h"

#include <vector>

namespace sdk {

class ScriptedAdMediation final : public AdMediation {
  public:
    void SetConsent(bool consent) override;
    void SetUserId(std::string_view userId) override;
    void Init(std::string_view appKey) override;
    bool IsInitialized() const override { return initialized_; }
    void ValidateIntegration() override;
    void SetAdaptersDebug(bool on) override;

    int Subscribe(AdCallbacks callbacks) override;
    void Unsubscribe(int id) override;
    size_t SubscriberCount() const override { return subscribers_.size(); }

    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(std::string_view placement = {}) override;

    void LoadInterstitial() override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial(std::string_view placement = {}) override;

    void LoadBanner(BannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;
    bool IsBannerShown() const override { return bannerShown_; }

    void SetSegment(const Segment& segment) override;
    void OnApplicationPause(bool paused) override;

    // [SECTION] Script: what the service reports as loaded (before and after Init alike, so a
    // test can check that the game asks only after starting it)
    void SetRewardedAvailable(bool on) { rewardedAvailable_ = on; }
    void SetInterstitialReady(bool on) { interstitialReady_ = on; }

    // [SECTION] Delivering callbacks to every subscriber, now
    template <class Member, class... Args> void Raise(Member member, const Args&... args) {
        // A subscriber may unsubscribe while being called: iterate a copy.
        const std::vector<Subscriber> subs = subscribers_;
        for (const Subscriber& s : subs)
            if (s.callbacks.*member) (s.callbacks.*member)(args...);
    }

    // [SECTION] What the game did
    const std::vector<std::string>& Calls() const { return log_.Calls(); }
    std::vector<std::string> CallsTo(std::string_view name) const { return log_.CallsTo(name); }
    void ClearCalls() { log_.Clear(); }
    bool Consent() const { return consent_; }
    const std::string& UserId() const { return userId_; }
    const std::string& AppKey() const { return appKey_; }
    const Segment& LastSegment() const { return segment_; }
    bool Paused() const { return paused_; }

  private:
    struct Subscriber {
        int id;
        AdCallbacks callbacks;
    };
    CallLog log_;
    std::vector<Subscriber> subscribers_;
    Segment segment_;
    std::string userId_;
    std::string appKey_;
    int nextId_ = 1;
    bool consent_ = false;
    bool initialized_ = false;
    bool rewardedAvailable_ = false;
    bool interstitialReady_ = false;
    bool bannerShown_ = false;
    bool paused_ = false;
};

} // namespace sdk
