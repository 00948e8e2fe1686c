/*
 * Logs each call first, then answers from scripted state; start callbacks are posted, not run
 * inside the call.
 */
#include "sdk/attribution/ScriptedAttribution.h"

#include "sdk/SdkRuntime.h"

namespace sdk {

void ScriptedAttribution::SetCustomUserId(std::string_view userId) {
    log_.Add("SetCustomUserId", {userId});
    userId_ = userId;
}

void ScriptedAttribution::Initialize(StartCallback onStarted) {
    log_.Add("Initialize");
    bool started = true;
    std::string error;
    // A scripted failure is spent only by a start made while uninitialised; after a successful
    // start it stays stored and the call reports success.
    if (!initialized_ && nextInitializeError_) {
        started = false;
        error = std::move(*nextInitializeError_);
        nextInitializeError_.reset();
    }
    initialized_ = initialized_ || started;
    if (onStarted) PostToMainThread([cb = std::move(onStarted), started, error] { cb(started, error); });
}

bool ScriptedAttribution::LogAdRevenue(const AdRevenue& record) {
    log_.Add("LogAdRevenue",
             {record.adPlatform, record.networkName, CallLog::Number(record.revenue), record.currency});
    // Stored before the check, so refused records can be inspected too.
    revenues_.push_back(record);
    return CheckAdRevenue(record).empty();
}

void ScriptedAttribution::ClearCalls() {
    log_.Clear();
    revenues_.clear();
}

} // namespace sdk
