#include "sdk/Services.h"

#include "sdk/analytics/ScriptedAnalytics.h"
#include "sdk/analytics/SimulatedAnalytics.h"
#include "sdk/attribution/ScriptedAttribution.h"
#include "sdk/attribution/SimulatedAttribution.h"
#include "sdk/haptics/ScriptedHaptics.h"
#include "sdk/haptics/SimulatedHaptics.h"

#include <stdexcept>

namespace sdk {

Services::Services(std::unique_ptr<sdk::Analytics> analytics, std::unique_ptr<sdk::Attribution> attribution,
                   std::unique_ptr<sdk::Haptics> haptics)
    : analytics_(std::move(analytics)), attribution_(std::move(attribution)), haptics_(std::move(haptics)) {
    if (!analytics_ || !attribution_ || !haptics_) ThrowNull();
}

void Services::ThrowNull() {
    throw std::invalid_argument(
        "sdk::Services needs a service for analytics, attribution and haptics; got none");
}

Services& Services::InstallDesktop(eng::Context& ctx, const DesktopSetup& setup) {
    return ctx.Add<Services>(std::make_unique<SimulatedAnalytics>(
                                 SimulatedAnalyticsSetup{setup.dataDir, setup.platform, setup.appVersion}),
                             std::make_unique<SimulatedAttribution>(setup.dataDir),
                             std::make_unique<SimulatedHaptics>(setup.emulatingPhone));
}

Services::Doubles Services::InstallDoubles(eng::Context& ctx) {
    auto analytics = std::make_unique<ScriptedAnalytics>();
    auto attribution = std::make_unique<ScriptedAttribution>();
    auto haptics = std::make_unique<ScriptedHaptics>();
    Doubles doubles{*analytics, *attribution, *haptics};
    ctx.Add<Services>(std::move(analytics), std::move(attribution), std::move(haptics));
    return doubles;
}

} // namespace sdk
