// A per-frame mover: MoveTo takes the object from where it stands to a world position in a given
// time, each axis shaped by its own response curve (progress 0..1 to fraction of the way), after
// an optional delay. The move ends once progress passes 0.99; the object is left where that frame
// put it (a curve below 1 near its end leaves it short of the target) and onComplete runs.
//
// Each frame while moving: a remaining delay is lowered by the frame time and nothing else happens
// that frame (so any delay above 0 costs at least one whole frame); otherwise the move advances.
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <functional>

namespace Halvio {

class ObjectMover : public eng::Component {
  public:
    eng::Vec3 startMovePosition{};
    eng::Vec3 targetMovePosition{};
    float currentMoveTime = 0.0f; // seconds
    float targetMoveTime = 1.0f;  // seconds
    bool moving = false;
    float moveDelay = 0.0f; // seconds
    std::function<void()> onComplete;
    eng::AnimationCurve xCurve = eng::AnimationCurve::Linear(0, 0, 1, 1);
    eng::AnimationCurve yCurve = eng::AnimationCurve::Linear(0, 0, 1, 1);
    eng::AnimationCurve zCurve = eng::AnimationCurve::Linear(0, 0, 1, 1);

    // Starts (or restarts, from the current position) a move; `time` of 0 or less completes in the
    // first frame after the delay. A move already under way is replaced and its callback dropped.
    void MoveTo(eng::Vec3 position, float time, float delay, std::function<void()> onComplete);
    bool IsMoving() const { return moving; }
    // The object stays where it is; onComplete is not called.
    void StopMoving() { moving = false; }

  protected:
    void Update() override;
};

} // namespace Halvio
