/*
 * Stands in for the social SDK in tests: it logs the calls and holds back the completion of Init
 * until the test asks for it with CompleteInit.
 */
#include "sdk/social/ScriptedSocial.h"

namespace sdk {

void ScriptedSocial::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    (void)onHideUnity;
    log_.Add("Init");
    // An empty callback becomes one that does nothing, so a non-empty pending_ means that an Init
    // is waiting.
    pending_ = onInitComplete ? std::move(onInitComplete) : [] {};
}

bool ScriptedSocial::CompleteInit() {
    if (!pending_) return false;
    if (!failNextInit_) initialized_ = true;
    failNextInit_ = false;
    // Cleared before the callback runs, so an Init called from inside it is kept for the next
    // CompleteInit.
    auto done = std::move(pending_);
    pending_ = nullptr;
    done();
    return true;
}

bool ScriptedSocial::Started(const char* call, bool on) {
    log_.Add(call, {CallLog::Bool(on)});
    return initialized_;
}

bool ScriptedSocial::ActivateApp() {
    log_.Add("ActivateApp");
    return initialized_;
}
bool ScriptedSocial::SetAdvertiserTrackingEnabled(bool on) {
    return Started("SetAdvertiserTrackingEnabled", on);
}
bool ScriptedSocial::SetAutoLogAppEventsEnabled(bool on) {
    return Started("SetAutoLogAppEventsEnabled", on);
}
bool ScriptedSocial::SetAdvertiserIDCollectionEnabled(bool on) {
    return Started("SetAdvertiserIDCollectionEnabled", on);
}
bool ScriptedSocial::SetNativeAdvertiserTrackingEnabled(bool on) {
    log_.Add("SetNativeAdvertiserTrackingEnabled", {CallLog::Bool(on)});
    return true;
}

} // namespace sdk
