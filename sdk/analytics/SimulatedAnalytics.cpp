/*
 * Checks each analytics call and passes the accepted ones to file_ as JSON records. Settings and
 * the user id collect in memory until Initialize() puts them into the start record; from then on
 * their setters refuse. Whether the service is initialised is file_'s own started state, with no
 * second flag here to keep in step. Refusals go through Refuse(), which logs the reason and yields
 * the false that the caller returns.
 */
#include "sdk/analytics/SimulatedAnalytics.h"

#include "sdk/SdkRuntime.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace sdk {

namespace {
// The path operator adds a separator where one is needed; an empty folder gives the bare file
// name.
std::string FileIn(const std::string& dir, const char* name) {
    return (std::filesystem::path(dir) / name).string();
}
} // namespace

// The folder is read from setup_, not from the parameter, which has been moved from. This relies
// on setup_ being declared before file_, since members are initialised in declaration order.
SimulatedAnalytics::SimulatedAnalytics(SimulatedAnalyticsSetup setup)
    : setup_(std::move(setup)), file_("analytics", FileIn(setup_.dataDir, kFileName)) {}

// Always returns false, so a caller can log and refuse in one return statement.
bool SimulatedAnalytics::Refuse(const char* call, const std::string& why) const {
    LogLine(eng::LogLevel::Warning,
            std::string("analytics: ") + call + " refused: " + why + "; the call is dropped");
    return false;
}

bool SimulatedAnalytics::RefuseAfterInitialize(const char* call) const {
    return Refuse(call,
                  "settings and the user id are read once, at Initialize(), which has already run; set them "
                  "before it");
}

bool SimulatedAnalytics::SetBuild(std::string_view platform, std::string_view build) {
    if (IsInitialized()) return RefuseAfterInitialize("SetBuild");
    if (std::string why = CheckBuild(build); !why.empty()) {
        return Refuse("SetBuild",
                      why + " (platform " + std::string(platform) + ", the previous build is kept)");
    }
    // Builds for other platforms are stored as well, but ResolvedBuild() looks up only
    // setup_.platform. Setting the same platform again overwrites its text.
    settings_.buildByPlatform[std::string(platform)] = std::string(build);
    return true;
}

bool SimulatedAnalytics::SetBuildFromAppSettings(bool on) {
    if (IsInitialized()) return RefuseAfterInitialize("SetBuildFromAppSettings");
    settings_.buildFromAppSettings = on;
    return true;
}

bool SimulatedAnalytics::SetCustomUserId(std::string_view userId) {
    if (IsInitialized()) return RefuseAfterInitialize("SetCustomUserId");
    // There is no length rule for the id; an empty text replaces an earlier one.
    userId_ = userId;
    return true;
}

void SimulatedAnalytics::SubscribeMediationImpressions() {
    subscribed_ = true;
}

bool SimulatedAnalytics::ReportImpression(const ImpressionData& d) {
    // Comes before the revenue check, so without a subscription even a malformed impression is
    // dropped without a refusal warning.
    if (!subscribed_) {
        // The real service only hears impressions it subscribed to; say so once, not per advert.
        if (!unsubscribedReported_) {
            unsubscribedReported_ = true;
            LogLine(eng::LogLevel::Info,
                    "analytics: impressions are ignored until SubscribeMediationImpressions() is called");
        }
        return false;
    }
    if (std::string why = CheckImpression(d); !why.empty()) return Refuse("ReportImpression", why);
    return file_.Send("impression", {{"auctionId", d.auctionId},
                                     {"adUnit", d.adUnit},
                                     {"country", d.country},
                                     {"placement", d.placement},
                                     {"adNetwork", d.adNetwork},
                                     {"instanceName", d.instanceName},
                                     {"instanceId", d.instanceId},
                                     {"revenue", d.revenue},
                                     {"precision", d.precision},
                                     {"ab", d.ab},
                                     {"segmentName", d.segmentName},
                                     {"lifetimeRevenue", d.lifetimeRevenue},
                                     {"encryptedCpm", d.encryptedCpm}});
}

std::string SimulatedAnalytics::ResolvedBuild() const {
    if (settings_.buildFromAppSettings) {
        // The app version has no caller to cut it; an oversized one must not reach the server.
        if (!CheckBuild(setup_.appVersion).empty()) return {};
        return setup_.appVersion;
    }
    // Uses find() because the method is const and must not add an entry; a platform with no build
    // set gives an empty text.
    auto it = settings_.buildByPlatform.find(setup_.platform);
    return it == settings_.buildByPlatform.end() ? std::string() : it->second;
}

void SimulatedAnalytics::Initialize() {
    if (IsInitialized()) {
        LogLine(eng::LogLevel::Warning, "analytics: Initialize() called again; the second call is ignored");
        return;
    }
    // ResolvedBuild() drops an oversized version silently, so the warning is given here, once per
    // start. The result of Refuse() is ignored on purpose: the start goes on with an empty build.
    if (settings_.buildFromAppSettings) {
        if (std::string why = CheckBuild(setup_.appVersion); !why.empty()) {
            Refuse("the app version as build", why + "; the build is sent empty");
        }
    }
    // Taken before Start(), because the log line below reports how many events were waiting at
    // that moment.
    size_t held = file_.HeldCount();
    // The record is a snapshot. Subscribing to impressions later still works, but
    // impressionsSubscribed then reads false in this record.
    bool written = file_.Start("initialize", {{"platform", setup_.platform},
                                              {"build", ResolvedBuild()},
                                              {"buildFromAppSettings", settings_.buildFromAppSettings},
                                              {"userId", userId_},
                                              {"impressionsSubscribed", subscribed_}});
    // A failed write has already said why; only a good start is worth a line of its own.
    if (written) {
        LogLine(eng::LogLevel::Info, "analytics: initialised; " + std::to_string(held) +
                                         " queued events written to " + file_.Path());
    }
}

bool SimulatedAnalytics::NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                             std::string_view progression02, std::string_view progression03) {
    // Checked when the call is made, not when the record is written, so a bad event never takes a
    // place in the queue. It also means ToString() below cannot give "?".
    if (std::string why = CheckProgression(status, progression01, progression02, progression03);
        !why.empty()) {
        return Refuse("NewProgressionEvent", why);
    }
    // The JSON library turns a list of pairs that each begin with a text into an object. Empty
    // levels are left out rather than written as "", so "world1" alone gives just status and
    // progression01.
    nlohmann::json fields = {{"status", ToString(status)}, {"progression01", progression01}};
    if (!progression02.empty()) fields["progression02"] = progression02;
    if (!progression03.empty()) fields["progression03"] = progression03;
    return file_.Send("progression", fields);
}

bool SimulatedAnalytics::NewAdEvent(AdAction action, AdType adType, std::string_view adSdkName,
                                    std::string_view placement) {
    if (std::string why = CheckAdEvent(action, adType, adSdkName, placement); !why.empty()) {
        return Refuse("NewAdEvent", why);
    }
    // Unlike the optional progression levels, placement is written even when it is empty, so each
    // ad record has the same four fields.
    return file_.Send("ad", {{"action", ToString(action)},
                             {"adType", ToString(adType)},
                             {"adSdkName", adSdkName},
                             {"placement", placement}});
}

} // namespace sdk
