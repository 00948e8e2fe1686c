// A handle to a timeline: tweens, nested timelines and callbacks placed at offsets in seconds.
//
// Offsets count from the timeline's start (after its own delay). A tween placed in a timeline is
// driven by it (clock, pause, loops) and reads its start value when the playhead first reaches it.
// Callbacks run when the playhead reaches their offset; those sharing an offset run in the order
// they were added. Build the timeline before it starts (its first update): later additions are
// refused with a warning, as is adding a tween that already played on its own.
#pragma once

#include "engine/tween/TweenControls.h"
#include "engine/tween/TweenHandle.h"

#include <functional>

namespace eng {

class SequenceHandle : public TweenControls<SequenceHandle> {
  public:
    // Names no timeline: every call does nothing.
    SequenceHandle() = default;

    // [SECTION] Tweens and timelines
    // At atSeconds from the start; does not move the append point unless it ends later.
    SequenceHandle& Insert(float atSeconds, const TweenHandle& tween);
    SequenceHandle& Insert(float atSeconds, const SequenceHandle& sequence);
    // At the current end of the timeline.
    SequenceHandle& Append(const TweenHandle& tween);
    SequenceHandle& Append(const SequenceHandle& sequence);
    // At the offset of the previous Insert/Append, so both play together.
    SequenceHandle& Join(const TweenHandle& tween);
    SequenceHandle& Join(const SequenceHandle& sequence);
    // Moves the end of the timeline by seconds of nothing.
    SequenceHandle& AppendInterval(float seconds);

    // [SECTION] Callbacks
    SequenceHandle& InsertCallback(float atSeconds, std::function<void()> callback);
    SequenceHandle& AppendCallback(std::function<void()> callback);

  private:
    friend class TweenManager;
    SequenceHandle(TweenManager* manager, std::shared_ptr<LifeToken> life, TweenId id)
        : TweenControls(manager, std::move(life), id) {}
};

} // namespace eng
