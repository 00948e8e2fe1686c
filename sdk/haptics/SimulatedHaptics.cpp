/*
 * Validates presets and pulses, then passes accepted ones to Remember(), which stamps the frame,
 * counts, stores and logs them. The store is a ring whose next_ marks the slot to write, and
 * History() unrolls it into time order.
 */
#include "sdk/haptics/SimulatedHaptics.h"

#include "sdk/CallLog.h"
#include "sdk/SdkRuntime.h"

#include <algorithm>

namespace sdk {

std::string SimulatedHaptics::Played::Describe() const {
    if (isPreset) return ToString(preset);
    return "pulse amplitude " + CallLog::Number(amplitude) + " frequency " + CallLog::Number(frequency);
}

// At least one slot is needed because Remember() divides by the capacity to wrap its index.
SimulatedHaptics::SimulatedHaptics(bool emulatingPhone, size_t historyCapacity)
    : capacity_(std::max<size_t>(historyCapacity, 1)), emulatingPhone_(emulatingPhone) {
    ring_.reserve(capacity_);
}

bool SimulatedHaptics::PlayPreset(HapticPreset preset) {
    if (!IsKnown(preset)) {
        LogLine(eng::LogLevel::Warning, "haptics: PlayPreset refused: the preset " +
                                            std::to_string(static_cast<int>(preset)) + " is unknown");
        return false;
    }
    if (preset == HapticPreset::None) return false;
    Played entry;
    entry.isPreset = true;
    entry.preset = preset;
    Remember(entry);
    return true;
}

bool SimulatedHaptics::PlayEmphasis(float amplitude, float frequency) {
    Played entry;
    entry.amplitude = amplitude;
    entry.frequency = frequency;
    // Only the entry is clamped, so the warning can still print the values as passed.
    if (!ClampPulse(entry.amplitude, entry.frequency)) {
        LogLine(eng::LogLevel::Warning,
                "haptics: PlayEmphasis refused: amplitude " + CallLog::Number(amplitude) + " frequency " +
                    CallLog::Number(frequency) + ": a NaN cannot be clamped into 0..1");
        return false;
    }
    Remember(entry);
    return true;
}

void SimulatedHaptics::Remember(const Played& played) {
    Played entry = played;
    entry.frame = FrameNumber();
    ++playedCount_;
    if (ring_.size() < capacity_) {
        ring_.push_back(entry);
    } else {
        ring_[next_] = entry;
    }
    // Once the ring is full, next_ is also the oldest entry. With capacity 3, the third entry
    // brings it back to 0, and the fourth overwrites slot 0 and moves it to 1.
    next_ = (next_ + 1) % capacity_;
    // A busy level plays hundreds of pulses: each is a developer's line, and that nothing is felt
    // is said once.
    if (!emulatingPhone_ && !saidNotFelt_) {
        LogLine(eng::LogLevel::Debug, "haptics: not felt: this device has no haptics");
        saidNotFelt_ = true;
    }
    LogLine(eng::LogLevel::Debug, "haptics: " + entry.Describe());
}

std::vector<SimulatedHaptics::Played> SimulatedHaptics::History() const {
    // Until the ring is full nothing has been overwritten, so storage order is already oldest
    // first.
    if (ring_.size() < capacity_) return ring_;
    std::vector<Played> out;
    out.reserve(capacity_);
    // Starts at the oldest: capacity 3 with next_ at 1 reads slots 1, 2, 0.
    for (size_t i = 0; i < capacity_; ++i)
        out.push_back(ring_[(next_ + i) % capacity_]);
    return out;
}

void SimulatedHaptics::ClearHistory() {
    ring_.clear();
    // Must return to 0 with the emptied ring, since refilling appends from slot 0 and the order in
    // History() depends on the two agreeing. The total played is kept.
    next_ = 0;
}

} // namespace sdk
