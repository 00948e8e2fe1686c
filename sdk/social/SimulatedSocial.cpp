/*
 * Turns social calls into events in a shared EventFile instead of reaching a network. Init only
 * queues the start; the queued task writes the first event and stores the outcome in a flag it
 * shares with this object. ActivateApp and the three SDK settings read that flag before they send
 * anything, while the native tracking setter looks at the platform alone.
 */
#include "sdk/social/SimulatedSocial.h"

#include "sdk/SdkRuntime.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace sdk {

SimulatedSocial::SimulatedSocial(const std::string& dataDir, std::string platform)
    : platform_(std::move(platform)),
      file_(std::make_shared<EventFile>("social", (std::filesystem::path(dataDir) / kFileName).string())) {}

void SimulatedSocial::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    (void)onHideUnity; // the simulated SDK never covers the game
    // A repeated Init still gets its completion, through the queue like the first, but writes no
    // event.
    if (initCalled_) {
        LogLine(eng::LogLevel::Warning, "social: Init called again; the first start stands");
        if (onInitComplete) PostToMainThread(std::move(onInitComplete));
        return;
    }
    // Set at the call, not at completion, so a second Init made while the start is still queued
    // cannot queue another. It stays set after a failed start, so this object does not retry.
    initCalled_ = true;
    // The outcome is stored before done runs, so done can already ask IsInitialized.
    PostToMainThread(
        [file = file_, initialized = initialized_, platform = platform_, done = std::move(onInitComplete)] {
            *initialized = file->Start("initialize", nlohmann::json{{"platform", platform}});
            if (!*initialized) LogLine(eng::LogLevel::Error, "social: could not start: " + file->LastError());
            if (done) done();
        });
}

bool SimulatedSocial::ActivateApp() {
    if (!*initialized_) {
        LogLine(eng::LogLevel::Warning, "social: ActivateApp before the SDK started; ignored");
        return false;
    }
    return file_->Send("activateApp", nlohmann::json::object());
}

// call is the name used in the warning, name the one written to the event.
bool SimulatedSocial::Setting(const char* call, const char* name, bool on) {
    if (!*initialized_) {
        LogLine(eng::LogLevel::Warning, std::string("social: ") + call + " before the SDK started; ignored");
        return false;
    }
    return file_->Send("setting", nlohmann::json{{"name", name}, {"value", on}});
}

bool SimulatedSocial::SetAdvertiserTrackingEnabled(bool on) {
    return Setting("SetAdvertiserTrackingEnabled", "advertiserTracking", on);
}
bool SimulatedSocial::SetAutoLogAppEventsEnabled(bool on) {
    return Setting("SetAutoLogAppEventsEnabled", "autoLogAppEvents", on);
}
bool SimulatedSocial::SetAdvertiserIDCollectionEnabled(bool on) {
    return Setting("SetAdvertiserIDCollectionEnabled", "advertiserIdCollection", on);
}

bool SimulatedSocial::SetNativeAdvertiserTrackingEnabled(bool on) {
    if (platform_ != "ios") {
        LogLine(eng::LogLevel::Warning, "This method only works on real iOS device.");
        return false;
    }
    // The system flag is the phone's, not the SDK's: it needs no start, and is held until then.
    return file_->Send("setting", nlohmann::json{{"name", "nativeAdvertiserTracking"}, {"value", on}});
}

} // namespace sdk
