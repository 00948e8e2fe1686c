// A handle to one tween of a value (see TweenControls for what every tween can do).
#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenControls.h"

namespace eng {

class TweenHandle : public TweenControls<TweenHandle> {
  public:
    // Names no tween: every call does nothing.
    TweenHandle() = default;

    // [SECTION] Shape of the change
    // Any time, also while playing.
    TweenHandle& SetEase(Ease ease);
    // A response curve of linear progress, e.g. [curve](float t) { return curve->Evaluate(t); }.
    TweenHandle& SetEase(EaseCurve curve);
    // Rounds every component of the value to whole numbers (pixels, counters).
    TweenHandle& SetSnapping(bool snapping = true);

    // [SECTION] End values (only before the tween starts)
    // The end value is an offset from the value at start (rotations: applied after it).
    TweenHandle& SetRelative(bool relative = true);
    // Plays from the given value to the current one. The value jumps to the given one at once (not
    // after the delay) and the current one is read now, so call it last in the chain.
    TweenHandle& From(bool relative = false);

  private:
    friend class TweenManager;
    TweenHandle(TweenManager* manager, std::shared_ptr<LifeToken> life, TweenId id)
        : TweenControls(manager, std::move(life), id) {}
};

} // namespace eng
