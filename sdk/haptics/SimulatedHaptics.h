// The haptics library the desktop game ships with. Nothing vibrates; each pulse and preset is
// logged at debug level (that a desktop feels nothing, once) and kept in a short history that the developer
// overlay shows, so a tester sees what a phone would have played and when.
#pragma once

#include "sdk/haptics/Haptics.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sdk {

class SimulatedHaptics final : public Haptics {
  public:
    static constexpr size_t kDefaultHistory = 16;

    // One entry of the history: a preset, or a pulse with its values after clamping.
    struct Played {
        bool isPreset = false;
        HapticPreset preset = HapticPreset::None;
        float amplitude = 0.0f;
        float frequency = 0.0f;
        int64_t frame = 0; // the engine frame it was played in
        // "Success", "pulse amplitude 0.5 frequency 0.25": what the overlay prints.
        std::string Describe() const;
    };

    // emulatingPhone: the run pretends to be a phone (--platform android), so the game should
    // treat haptics as available. historyCapacity: entries kept, at least one.
    explicit SimulatedHaptics(bool emulatingPhone = false, size_t historyCapacity = kDefaultHistory);

    bool PlayPreset(HapticPreset preset) override;
    bool PlayEmphasis(float amplitude, float frequency) override;
    bool DeviceSupportsHaptics() const override { return emulatingPhone_; }

    // [SECTION] The overlay's view
    // The latest entries, oldest first; the oldest go once the capacity is reached.
    std::vector<Played> History() const;
    // Everything played since construction, including what the history has let go.
    size_t PlayedCount() const { return playedCount_; }
    void ClearHistory();

  private:
    void Remember(const Played& entry);

    // A fixed ring, filled once: playing in a busy level allocates nothing here.
    std::vector<Played> ring_;
    size_t capacity_;
    size_t next_ = 0;
    size_t playedCount_ = 0;
    bool emulatingPhone_;
    bool saidNotFelt_ = false;
};

} // namespace sdk
