/*
 * Records each call before judging it, so a test sees refused calls as well as accepted ones. The
 * answers come from the shared checks in Analytics plus two flags: initialized_ closes the
 * settings, and subscribed_ decides whether an impression is accepted. Events are judged by their
 * arguments alone, before or after Initialize().
 */
#include "sdk/analytics/ScriptedAnalytics.h"

namespace sdk {

bool ScriptedAnalytics::SetBuild(std::string_view platform, std::string_view build) {
    log_.Add("SetBuild", {platform, build});
    // A refusal returns before the map is touched, so the platform's previous build stays.
    if (initialized_ || !CheckBuild(build).empty()) return false;
    settings_.buildByPlatform[std::string(platform)] = std::string(build);
    return true;
}

bool ScriptedAnalytics::SetBuildFromAppSettings(bool on) {
    log_.Add("SetBuildFromAppSettings", {CallLog::Bool(on)});
    if (initialized_) return false;
    settings_.buildFromAppSettings = on;
    return true;
}

bool ScriptedAnalytics::SetCustomUserId(std::string_view userId) {
    log_.Add("SetCustomUserId", {userId});
    if (initialized_) return false;
    userId_ = userId;
    return true;
}

void ScriptedAnalytics::SubscribeMediationImpressions() {
    log_.Add("SubscribeMediationImpressions");
    subscribed_ = true;
}

bool ScriptedAnalytics::ReportImpression(const ImpressionData& impression) {
    log_.Add("ReportImpression",
             {impression.adNetwork, impression.adUnit, CallLog::Number(impression.revenue)});
    impressions_.push_back(impression);
    return subscribed_ && CheckImpression(impression).empty();
}

void ScriptedAnalytics::Initialize() {
    log_.Add("Initialize");
    // The failure is used up by one call. The settings stay open after it, and the next
    // Initialize() succeeds.
    if (failNextInitialize_) {
        failNextInitialize_ = false;
        return;
    }
    initialized_ = true;
}

bool ScriptedAnalytics::NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                            std::string_view progression02, std::string_view progression03) {
    // Trailing empty levels are left out of the log entry, so a test that expects a one-level
    // event lists only the status and progression01. The third level is tested first: when it is
    // set without the second, all four values are logged, with the gap visible.
    if (!progression03.empty()) {
        log_.Add("NewProgressionEvent", {ToString(status), progression01, progression02, progression03});
    } else if (!progression02.empty()) {
        log_.Add("NewProgressionEvent", {ToString(status), progression01, progression02});
    } else {
        log_.Add("NewProgressionEvent", {ToString(status), progression01});
    }
    return CheckProgression(status, progression01, progression02, progression03).empty();
}

bool ScriptedAnalytics::NewAdEvent(AdAction action, AdType adType, std::string_view adSdkName,
                                   std::string_view placement) {
    log_.Add("NewAdEvent", {ToString(action), ToString(adType), adSdkName, placement});
    return CheckAdEvent(action, adType, adSdkName, placement).empty();
}

// Forgets only what was recorded. Settings, user id, subscription and the initialised state carry
// on, so a test can clear the start-up calls and then check what follows.
void ScriptedAnalytics::ClearCalls() {
    log_.Clear();
    impressions_.clear();
}

} // namespace sdk
