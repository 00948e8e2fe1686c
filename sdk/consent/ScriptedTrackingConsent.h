// The tracking-consent double for tests: records each request; the test answers the pending one
// (Answer) or sets a status settled before (SetStatus), and can make the service unsupported.
#pragma once

#include "sdk/CallLog.h"
#include "sdk/consent/TrackingConsent.h"

namespace sdk {

class ScriptedTrackingConsent final : public TrackingConsent {
  public:
    bool IsSupported() const override { return supported_; }
    TrackingStatus Status() const override { return status_; }
    void RequestAuthorization(std::function<void(TrackingStatus)> onAnswer) override;

    // [SECTION] Script
    void SetSupported(bool on) { supported_ = on; }
    void SetStatus(TrackingStatus status) { status_ = status; }
    // The player answers the pending question: allowed or not. False when none is pending.
    bool Answer(bool allowed);
    bool QuestionPending() const { return static_cast<bool>(pending_); }
    // Requests that were answered without asking (status already settled, or unsupported) wait
    // here until the test delivers them, as the real service answers on a later frame.
    bool DeliverSettled();

    const std::vector<std::string>& Calls() const { return log_.Calls(); }

  private:
    CallLog log_;
    std::function<void(TrackingStatus)> pending_;
    std::function<void()> settled_;
    TrackingStatus status_ = TrackingStatus::NotDetermined;
    bool supported_ = true;
};

} // namespace sdk
