/*
 * Holds the preset names and the two input checks that the haptics implementations share.
 */
#include "sdk/haptics/Haptics.h"

#include <algorithm>
#include <cmath>

namespace sdk {

const char* ToString(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::Selection:
        return "Selection";
    case HapticPreset::Success:
        return "Success";
    case HapticPreset::Warning:
        return "Warning";
    case HapticPreset::Failure:
        return "Failure";
    case HapticPreset::LightImpact:
        return "LightImpact";
    case HapticPreset::MediumImpact:
        return "MediumImpact";
    case HapticPreset::HeavyImpact:
        return "HeavyImpact";
    case HapticPreset::None:
        return "None";
    }
    return "?";
}

bool Haptics::IsKnown(HapticPreset preset) {
    // Relies on None being the last enumerator: it is 7, so 8 is unknown. A preset added after
    // None would be refused.
    return static_cast<uint8_t>(preset) <= static_cast<uint8_t>(HapticPreset::None);
}

bool Haptics::ClampPulse(float& amplitude, float& frequency) {
    // Tested before either value is written, so a refused pair stays untouched. Otherwise 1.5 and
    // -0.2 become 1 and 0.
    if (std::isnan(amplitude) || std::isnan(frequency)) return false;
    amplitude = std::clamp(amplitude, 0.0f, 1.0f);
    frequency = std::clamp(frequency, 0.0f, 1.0f);
    return true;
}

} // namespace sdk
