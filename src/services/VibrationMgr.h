// Vibrations through the haptics service: a preset, one transient pulse, a throttled pulse and a
// timed series of presets. Every call obeys the player's switch of GameSettings, read from the
// store ("vibration_enabled") at the call. Nothing is kept between calls but the throttle clocks,
// which live with the engine context.
#pragma once

#include "engine/core/Routine.h"
#include "sdk/haptics/Haptics.h"
#include "src/services/VibrationThrottleType.h"
#include "src/services/VibrationType.h"

namespace Halvio {

class VibrationMgr {
  public:
    VibrationMgr() = delete;

    static constexpr float kThrottleSeconds = 0.2f; // minimum gap of every throttle type

    // The preset of `type`, if the switch is on.
    static void Vibrate(VibrationType type);
    // One pulse, amplitude `intensity` and frequency `sharpness` (0..1), if the switch is on.
    static void VibrateTransient(float intensity, float sharpness);
    // A pulse of `intensity`, at most once per kThrottleSeconds of game time per type; the first
    // of a type only after kThrottleSeconds of game time. Moves its clock even with the switch off.
    static void VibrateThrottle(VibrationThrottleType type, float intensity);
    // A routine for the caller to start on its own component: waits initialDelay, then plays the
    // preset `count` times, `delay` seconds apart. Ends at once when the switch is off at its start.
    static eng::Routine VibrateContinously(VibrationType type, int count, float delay, float initialDelay);

    // One to one by name; a value outside the enum plays the failure preset.
    static sdk::HapticPreset ToType(VibrationType type);
    static bool Enabled();
};

} // namespace Halvio
