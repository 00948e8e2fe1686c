// The outside services as one engine subsystem, so game code reaches them through the context:
//   eng::Context::Current().Get<sdk::Services>().Analytics().Initialize();
// The app installs the simulated set; a test installs the scripted doubles and checks what the
// game asked of them. Each service can be swapped for another while the game runs (the developer
// menu, a test that needs one simulated service among doubles).
//
//   sdk/analytics/    progression and advert events, impression revenue       (Analytics.h)
//   sdk/attribution/  the player's id and each advert's revenue               (Attribution.h)
//   sdk/haptics/      presets and single pulses                               (Haptics.h)
//   sdk/mediation/    rewarded videos, interstitials, the banner, impressions (AdMediation.h)
//   sdk/social/       the social network's start and tracking switches        (Social.h)
//   sdk/consent/      the phone's tracking-authorisation question             (TrackingConsent.h)
#pragma once

#include "engine/core/Context.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/attribution/Attribution.h"
#include "sdk/consent/TrackingConsent.h"
#include "sdk/haptics/Haptics.h"
#include "sdk/mediation/AdMediation.h"
#include "sdk/social/Social.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace sdk {

class ScriptedAnalytics;
class ScriptedAttribution;
class ScriptedHaptics;
class ScriptedAdMediation;
class ScriptedSocial;
class ScriptedTrackingConsent;

class Services final : public eng::Subsystem {
  public:
    // The first three may not be null (std::invalid_argument): game code calls them without
    // checking. A missing ad mediation, social SDK or tracking consent is a scripted double.
    Services(std::unique_ptr<sdk::Analytics> analytics, std::unique_ptr<sdk::Attribution> attribution,
             std::unique_ptr<sdk::Haptics> haptics, std::unique_ptr<sdk::AdMediation> adMediation = {},
             std::unique_ptr<sdk::Social> social = {}, std::unique_ptr<sdk::TrackingConsent> consent = {});
    ~Services() override;

    // [SECTION] Access
    static Services& Current() { return eng::Context::Current().Get<Services>(); }
    sdk::Analytics& Analytics() { return *analytics_; }
    sdk::Attribution& Attribution() { return *attribution_; }
    sdk::Haptics& Haptics() { return *haptics_; }
    sdk::AdMediation& AdMediation() { return *adMediation_; }
    sdk::Social& Social() { return *social_; }
    sdk::TrackingConsent& TrackingConsent() { return *consent_; }

    // [SECTION] Swapping. The old service is destroyed; returns the new one. Null is refused.
    template <class T> T& ReplaceAnalytics(std::unique_ptr<T> service) {
        return Swap(analytics_, std::move(service));
    }
    template <class T> T& ReplaceAttribution(std::unique_ptr<T> service) {
        return Swap(attribution_, std::move(service));
    }
    template <class T> T& ReplaceHaptics(std::unique_ptr<T> service) {
        return Swap(haptics_, std::move(service));
    }
    template <class T> T& ReplaceAdMediation(std::unique_ptr<T> service) {
        return Swap(adMediation_, std::move(service));
    }
    template <class T> T& ReplaceSocial(std::unique_ptr<T> service) {
        return Swap(social_, std::move(service));
    }
    template <class T> T& ReplaceTrackingConsent(std::unique_ptr<T> service) {
        return Swap(consent_, std::move(service));
    }

    // [SECTION] Installing into a context
    struct DesktopSetup {
        std::string dataDir;            // analytics.jsonl and attribution.jsonl go here
        std::string platform = "linux"; // the platform's command-line name
        std::string appVersion = "1.0.0";
        bool emulatingPhone = false; // haptics count as supported, adverts are shown
        uint64_t seed = 1;           // the ad mediation's fills and revenues
        // The ad mediation's clock moves only when told (headless runs move it a frame at a time,
        // so an advert lasts the same frames on any machine); otherwise real seconds.
        bool manualAdClock = false;
        // Puts the tracking question to the player (iOS only): the app binds the platform's alert.
        // Arguments: title, message, allow label, deny label, answer(allowed).
        std::function<void(const std::string&, const std::string&, const std::string&, const std::string&,
                           std::function<void(bool)>)>
            askPlayer;
    };
    // The simulated services the desktop game ships with.
    static Services& InstallDesktop(eng::Context& ctx, const DesktopSetup& setup);

    struct Doubles {
        ScriptedAnalytics& analytics;
        ScriptedAttribution& attribution;
        ScriptedHaptics& haptics;
        ScriptedAdMediation& adMediation;
        ScriptedSocial& social;
        ScriptedTrackingConsent& consent;
    };
    // A scripted double for each service; the references stay valid while the context lives
    // and nothing replaces them.
    static Doubles InstallDoubles(eng::Context& ctx);

  private:
    template <class T, class Slot> static T& Swap(std::unique_ptr<Slot>& slot, std::unique_ptr<T> service) {
        if (!service) ThrowNull();
        T& ref = *service;
        slot = std::move(service);
        return ref;
    }
    [[noreturn]] static void ThrowNull();

    std::unique_ptr<sdk::Analytics> analytics_;
    std::unique_ptr<sdk::Attribution> attribution_;
    std::unique_ptr<sdk::Haptics> haptics_;
    std::unique_ptr<sdk::AdMediation> adMediation_;
    std::unique_ptr<sdk::Social> social_;
    std::unique_ptr<sdk::TrackingConsent> consent_;
};

} // namespace sdk
