/*
 * Logs each haptics call, then answers through the shared checks.
 */
#include "sdk/haptics/ScriptedHaptics.h"

namespace sdk {

bool ScriptedHaptics::PlayPreset(HapticPreset preset) {
    // Unknown presets are logged by number, since ToString() gives them all the same "?".
    log_.Add("PlayPreset", {IsKnown(preset) ? ToString(preset) : std::to_string(static_cast<int>(preset))});
    return IsKnown(preset) && preset != HapticPreset::None;
}

bool ScriptedHaptics::PlayEmphasis(float amplitude, float frequency) {
    log_.Add("PlayEmphasis", {CallLog::Number(amplitude), CallLog::Number(frequency)});
    return ClampPulse(amplitude, frequency);
}

} // namespace sdk
