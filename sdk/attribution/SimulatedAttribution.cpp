/*
 * Turns attribution calls into events in a file. Initialize() starts the file and keeps the
 * outcome, which Answer() posts to whoever asked, while LogAdRevenue() hands over only records
 * that pass the shared check.
 */
#include "sdk/attribution/SimulatedAttribution.h"

#include "sdk/SdkRuntime.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace sdk {

SimulatedAttribution::SimulatedAttribution(const std::string& dataDir)
    : file_("attribution", (std::filesystem::path(dataDir) / kFileName).string()) {}

void SimulatedAttribution::Initialize(StartCallback onStarted) {
    if (IsInitialized()) {
        LogLine(eng::LogLevel::Warning, "attribution: Initialize() called again; the second call is ignored");
        // Nothing is started here; the caller still hears the outcome stored by the earlier start.
        Answer(std::move(onStarted));
        return;
    }
    // Kept in members because a repeated Initialize() has to report the same result and error
    // text.
    startWritten_ = file_.Start("initialize", {{"userId", userId_}});
    startError_ = startWritten_ ? std::string() : "cannot write " + file_.Path() + ": " + file_.LastError();
    if (startWritten_) LogLine(eng::LogLevel::Info, "attribution: initialised; writing " + file_.Path());
    Answer(std::move(onStarted));
}

void SimulatedAttribution::Answer(StartCallback onStarted) const {
    if (!onStarted) return;
    // The outcome is captured by value, so the posted callback does not need this object when it
    // runs.
    PostToMainThread([cb = std::move(onStarted), ok = startWritten_, error = startError_] { cb(ok, error); });
}

bool SimulatedAttribution::LogAdRevenue(const AdRevenue& r) {
    if (std::string why = CheckAdRevenue(r); !why.empty()) {
        LogLine(eng::LogLevel::Warning,
                "attribution: LogAdRevenue refused: " + why + "; the record is dropped");
        return false;
    }
    // The user id is read at this moment: changing it later affects later records, not this one.
    return file_.Send("adRevenue", {{"userId", userId_},
                                    {"adPlatform", r.adPlatform},
                                    {"currency", r.currency},
                                    {"revenue", r.revenue},
                                    {"adUnitId", r.adUnitId},
                                    {"adUnitName", r.adUnitName},
                                    {"impressionId", r.impressionId},
                                    {"networkName", r.networkName},
                                    {"placementName", r.placementName},
                                    {"adType", r.adType}});
}

} // namespace sdk
