/*
 * Runs the tracking question through to its answer and records both ends in a file. A settled
 * status is answered by a posted callback; an undecided one goes to askPlayer_, whose choice
 * updates the status that later requests read.
 */
#include "sdk/consent/SimulatedTrackingConsent.h"

#include "sdk/SdkRuntime.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace sdk {

SimulatedTrackingConsent::SimulatedTrackingConsent(const std::string& dataDir, bool ios, AskPlayer askPlayer)
    : file_(std::make_shared<EventFile>("consent", (std::filesystem::path(dataDir) / kFileName).string())),
      askPlayer_(std::move(askPlayer)), ios_(ios) {
    // A settled status from the outset means the player is never asked on these platforms.
    if (!ios_) *status_ = TrackingStatus::Restricted;
}

void SimulatedTrackingConsent::RequestAuthorization(std::function<void(TrackingStatus)> onAnswer) {
    if (!file_->Started()) file_->Start("start", nlohmann::json{{"supported", ios_}});
    file_->Send("request", nlohmann::json{{"status", ToString(*status_)}});
    auto answerLater = [onAnswer](TrackingStatus s) {
        if (onAnswer) PostToMainThread([onAnswer, s] { onAnswer(s); });
    };
    if (*status_ != TrackingStatus::NotDetermined || *asking_) {
        // Settled before (or a question already on screen): no second alert.
        if (!*asking_)
            answerLater(*status_);
        else
            LogLine(eng::LogLevel::Warning,
                    "consent: a tracking question is already on screen; request ignored");
        return;
    }
    *asking_ = true;
    // Holds shared state instead of this object, because the choice may come after the object is
    // gone. Status and flag change before onAnswer runs, so a request made inside it finds a
    // settled answer.
    auto onChoice = [asking = asking_, file = file_, status = status_, onAnswer](bool allowed) {
        *status = allowed ? TrackingStatus::Authorized : TrackingStatus::Denied;
        *asking = false;
        file->Send("answer", nlohmann::json{{"status", ToString(*status)}});
        if (onAnswer) onAnswer(*status);
    };
    if (!askPlayer_) {
        LogLine(eng::LogLevel::Warning, "consent: no way to ask the player; taken as a refusal");
        // Posted so that the refusal, too, arrives after this call has returned.
        PostToMainThread([onChoice] { onChoice(false); });
        return;
    }
    askPlayer_(kTitle, kMessage, "Allow", "Ask App Not to Track", std::move(onChoice));
}

} // namespace sdk
