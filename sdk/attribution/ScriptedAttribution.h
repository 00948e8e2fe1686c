// The attribution double for tests: remembers every call in order and every record whole, and
// answers by the shipped service's rules. Start callbacks arrive on the main thread at the next
// frame, as they do from the real service, so a test plays a frame before checking them.
#pragma once

#include "sdk/attribution/Attribution.h"
#include "sdk/CallLog.h"

#include <optional>
#include <vector>

namespace sdk {

class ScriptedAttribution final : public Attribution {
  public:
    void SetCustomUserId(std::string_view userId) override;
    void Initialize(StartCallback onStarted = {}) override;
    bool IsInitialized() const override { return initialized_; }
    bool LogAdRevenue(const AdRevenue& record) override;

    // [SECTION] Script
    // The next Initialize() fails with `error`: the service stays uninitialised, so the game
    // may try again.
    void FailNextInitialize(std::string error = "the attribution server cannot be reached") {
        nextInitializeError_ = std::move(error);
    }

    // [SECTION] What the game did
    const std::vector<std::string>& Calls() const { return log_.Calls(); }
    std::vector<std::string> CallsTo(std::string_view name) const { return log_.CallsTo(name); }
    // Every record sent, accepted or not.
    const std::vector<AdRevenue>& Revenues() const { return revenues_; }
    const std::string& CustomUserId() const { return userId_; }
    void ClearCalls();

  private:
    CallLog log_;
    std::vector<AdRevenue> revenues_;
    std::string userId_;
    std::optional<std::string> nextInitializeError_;
    bool initialized_ = false;
};

} // namespace sdk
