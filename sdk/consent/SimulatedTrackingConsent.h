// The tracking-consent service the desktop game ships with. Only an emulated iPhone has one: the
// question is put to the player as a native-looking alert through the platform's message box
// (headless, the platform answers with its scripted button), and the answer is kept for the run.
// Elsewhere requests answer Restricted. Each question and answer goes to "consent.jsonl":
//   request   status      (the status when asked)
//   answer    status
#pragma once

#include "sdk/consent/TrackingConsent.h"
#include "sdk/EventFile.h"

#include <functional>
#include <memory>
#include <string>

namespace sdk {

class SimulatedTrackingConsent final : public TrackingConsent {
  public:
    static constexpr const char* kFileName = "consent.jsonl";
    static constexpr const char* kTitle =
        "Allow \"Plate Runner\" to track your activity across other companies' "
        "apps and websites?";
    static constexpr const char* kMessage = "Your data will be used to deliver personalized ads to you.";

    // Puts the question; calls answer(allowed) on the main thread once the player chose.
    using AskPlayer = std::function<void(const std::string& title, const std::string& message,
                                         const std::string& allowLabel, const std::string& denyLabel,
                                         std::function<void(bool allowed)> answer)>;

    // ios: the platform has the service. askPlayer: how to put the question (the app binds the
    // platform's alert); without one the player is taken to refuse.
    SimulatedTrackingConsent(const std::string& dataDir, bool ios, AskPlayer askPlayer);

    bool IsSupported() const override { return ios_; }
    TrackingStatus Status() const override { return *status_; }
    void RequestAuthorization(std::function<void(TrackingStatus)> onAnswer) override;

  private:
    std::shared_ptr<EventFile> file_;
    std::shared_ptr<TrackingStatus> status_ = std::make_shared<TrackingStatus>(TrackingStatus::NotDetermined);
    AskPlayer askPlayer_;
    bool ios_;
    std::shared_ptr<bool> asking_ = std::make_shared<bool>(false);
};

} // namespace sdk
