// The social SDK double for tests: records every call; Init completes when the test says so
// (CompleteInit), well or, after FailNextInit, not.
#pragma once

#include "sdk/CallLog.h"
#include "sdk/social/Social.h"

namespace sdk {

class ScriptedSocial final : public Social {
  public:
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) override;
    bool ActivateApp() override;
    bool SetAdvertiserTrackingEnabled(bool on) override;
    bool SetAutoLogAppEventsEnabled(bool on) override;
    bool SetAdvertiserIDCollectionEnabled(bool on) override;
    bool SetNativeAdvertiserTrackingEnabled(bool on) override;

    // [SECTION] Script
    void FailNextInit() { failNextInit_ = true; }
    // Ends the pending Init: runs its completion. False when none is pending.
    bool CompleteInit();
    bool InitPending() const { return static_cast<bool>(pending_); }
    // The next Init completes inside the call's next CompleteInit only (default); with this set,
    // the service counts as already started before any Init.
    void SetAlreadyInitialized() { initialized_ = true; }

    const std::vector<std::string>& Calls() const { return log_.Calls(); }
    std::vector<std::string> CallsTo(std::string_view name) const { return log_.CallsTo(name); }

  private:
    bool Started(const char* call, bool on);

    CallLog log_;
    std::function<void()> pending_;
    bool initialized_ = false;
    bool failNextInit_ = false;
};

} // namespace sdk
