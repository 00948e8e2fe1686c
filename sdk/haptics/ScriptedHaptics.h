// The haptics double for tests: remembers every call in order, with the values the game passed
// (before clamping), and answers by the shipped library's rules. Device support is scripted.
#pragma once

#include "sdk/CallLog.h"
#include "sdk/haptics/Haptics.h"

#include <vector>

namespace sdk {

class ScriptedHaptics final : public Haptics {
  public:
    bool PlayPreset(HapticPreset preset) override;
    bool PlayEmphasis(float amplitude, float frequency) override;
    bool DeviceSupportsHaptics() const override { return supported_; }

    // [SECTION] Script
    // A phone with haptics by default; false plays the game on one without.
    void SetDeviceSupportsHaptics(bool supported) { supported_ = supported; }

    // [SECTION] What the game did
    const std::vector<std::string>& Calls() const { return log_.Calls(); }
    std::vector<std::string> CallsTo(std::string_view name) const { return log_.CallsTo(name); }
    void ClearCalls() { log_.Clear(); }

  private:
    CallLog log_;
    bool supported_ = true;
};

} // namespace sdk
