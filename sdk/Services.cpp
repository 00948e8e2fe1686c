/*
 * Builds and owns the set of six services that game code reaches through the context. The
 * constructor takes ownership of whatever it is handed, refuses a missing required service and
 * fills a missing optional one with a scripted double, so each accessor can dereference its
 * pointer unchecked. Two installers feed that constructor: one maps a single desktop setup onto
 * the simulated services, the other creates the doubles and hands back references to them.
 */
#include "sdk/Services.h"

#include "sdk/analytics/ScriptedAnalytics.h"
#include "sdk/analytics/SimulatedAnalytics.h"
#include "sdk/attribution/ScriptedAttribution.h"
#include "sdk/attribution/SimulatedAttribution.h"
#include "sdk/consent/ScriptedTrackingConsent.h"
#include "sdk/consent/SimulatedTrackingConsent.h"
#include "sdk/haptics/ScriptedHaptics.h"
#include "sdk/haptics/SimulatedHaptics.h"
#include "sdk/mediation/ScriptedAdMediation.h"
#include "sdk/mediation/SimulatedAdMediation.h"
#include "sdk/social/ScriptedSocial.h"
#include "sdk/social/SimulatedSocial.h"

#include <stdexcept>

namespace sdk {

Services::Services(std::unique_ptr<sdk::Analytics> analytics, std::unique_ptr<sdk::Attribution> attribution,
                   std::unique_ptr<sdk::Haptics> haptics, std::unique_ptr<sdk::AdMediation> adMediation,
                   std::unique_ptr<sdk::Social> social, std::unique_ptr<sdk::TrackingConsent> consent)
    : analytics_(std::move(analytics)), attribution_(std::move(attribution)), haptics_(std::move(haptics)),
      adMediation_(std::move(adMediation)), social_(std::move(social)), consent_(std::move(consent)) {
    // Tests the members, because the parameters were moved from above and are null by now.
    if (!analytics_ || !attribution_ || !haptics_) ThrowNull();
    if (!adMediation_) adMediation_ = std::make_unique<ScriptedAdMediation>();
    if (!social_) social_ = std::make_unique<ScriptedSocial>();
    if (!consent_) consent_ = std::make_unique<ScriptedTrackingConsent>();
}

// The ad mediation first: its worker thread stops before the services it reports to go.
Services::~Services() {
    // Left to the members' own order, reverse of declaration, consent_ and social_ would be
    // destroyed before the ad mediation.
    adMediation_.reset();
}

// Swap() also ends here, before it touches the slot, so a refused replacement leaves the old
// service in place.
void Services::ThrowNull() {
    throw std::invalid_argument(
        "sdk::Services needs a service for analytics, attribution and haptics; got none");
}

Services& Services::InstallDesktop(eng::Context& ctx, const DesktopSetup& setup) {
    SimulatedAdMediationSetup ads;
    ads.dataDir = setup.dataDir;
    ads.platform = setup.platform;
    ads.seed = setup.seed;
    ads.manualClock = setup.manualAdClock;
    // The consent service gets true only for the exact text "ios"; "iOS" would give false.
    return ctx.Add<Services>(
        std::make_unique<SimulatedAnalytics>(
            SimulatedAnalyticsSetup{setup.dataDir, setup.platform, setup.appVersion}),
        std::make_unique<SimulatedAttribution>(setup.dataDir),
        std::make_unique<SimulatedHaptics>(setup.emulatingPhone),
        std::make_unique<SimulatedAdMediation>(ads, ctx.GetDispatcher()),
        std::make_unique<SimulatedSocial>(setup.dataDir, setup.platform),
        std::make_unique<SimulatedTrackingConsent>(setup.dataDir, setup.platform == "ios", setup.askPlayer));
}

Services::Doubles Services::InstallDoubles(eng::Context& ctx) {
    auto analytics = std::make_unique<ScriptedAnalytics>();
    auto attribution = std::make_unique<ScriptedAttribution>();
    auto haptics = std::make_unique<ScriptedHaptics>();
    auto ads = std::make_unique<ScriptedAdMediation>();
    auto social = std::make_unique<ScriptedSocial>();
    auto consent = std::make_unique<ScriptedTrackingConsent>();
    // Bound before the moves below: moving a unique_ptr hands over the pointer and leaves the
    // object where it is, so these references stay good, whereas dereferencing the pointers
    // afterwards would hit null.
    Doubles doubles{*analytics, *attribution, *haptics, *ads, *social, *consent};
    ctx.Add<Services>(std::move(analytics), std::move(attribution), std::move(haptics), std::move(ads),
                      std::move(social), std::move(consent));
    return doubles;
}

} // namespace sdk
