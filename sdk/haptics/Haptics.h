// The haptics library: short vibrations the game plays on taps, hits and results.
//
// Both calls are fire-and-forget from the game's side and main-thread only. They return whether
// something was (or, on a device without haptics, would have been) played: false for the None
// preset, an unknown preset value or a NaN pulse, which are logged and dropped.
#pragma once

#include <cstdint>

namespace sdk {

enum class HapticPreset : uint8_t {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    None
};

const char* ToString(HapticPreset preset); // "Success"; "?" for a value outside the enum

class Haptics {
  public:
    virtual ~Haptics() = default;

    // [SECTION] Playing
    // None plays nothing: the game stores it where a setting means "no vibration".
    virtual bool PlayPreset(HapticPreset preset) = 0;
    // One pulse. amplitude (strength) and frequency (sharpness) are 0..1 and clamped into it;
    // a NaN in either is refused.
    virtual bool PlayEmphasis(float amplitude, float frequency) = 0;

    // [SECTION] Device
    // Whether this device can vibrate at all. A desktop cannot, unless it is emulating a phone.
    virtual bool DeviceSupportsHaptics() const = 0;

    // [SECTION] Rules every implementation applies
    static bool IsKnown(HapticPreset preset);
    // Clamps into 0..1 in place; false (values untouched) when either is NaN.
    static bool ClampPulse(float& amplitude, float& frequency);
};

} // namespace sdk
