// Internal to engine/tween: a timeline's slot.
#pragma once

#include "engine/tween/Playback.h"

#include <functional>
#include <vector>

namespace eng::tween::detail {

struct SequenceEntry {
    double at = 0.0;     // offset in the timeline, seconds (a nested tween's delay is added at start)
    double length = 0.0; // the child's whole length with loops; 0 for callbacks
    TweenId child;       // generation as inserted; a mismatch means the child was killed on its own
    std::function<void()> callback;
    uint32_t order = 0; // insertion order, the tie-break for equal offsets
    bool isCallback = false;
    bool fired = false; // the playhead is past this callback in the current pass
};

struct SequenceSlot : Playback {
    // Kept sorted by (at, order) once started; the capacity survives reuse of the slot.
    std::vector<SequenceEntry> entries;
    double appendEnd = 0.0; // where Append puts the next piece
    double lastStart = 0.0; // where Join puts the next piece
    uint32_t nextOrder = 0;
};

} // namespace eng::tween::detail
