// A quadratic-curve mover run as a routine: the object leaves where it stands, bends towards a
// control point and ends exactly on the target. Start it on any component (its owner) or await it
// from another routine:
//
//   StartRoutine(CurveUtils::Curve(&ball, {x, 4, z}, {0, 3.5f, z}, 0.5f, Const::Curves().linear));
//   co_await CurveUtils::Curve(...);   // continues in the frame the object reaches the target
//
// Timing: the first step (run at once when started) already moves by one frame time; elapsed time
// grows by the scaled frame time and is capped at `duration`; after the step that reaches
// `duration` one further frame places the object exactly on the target and the routine ends. A
// duration of 0 or less places it on the target in the first step. The routine ends early, without
// touching anything, if the object is destroyed.
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Routine.h"
#include "engine/core/TransformRef.h"
#include "engine/math/Math.h"

namespace Halvio {

class CurveUtils {
  public:
    CurveUtils() = delete;

    // `curve` maps progress 0..1 to the fraction of the way 0..1. With worldSpace false the start,
    // cPoint and targetPos are positions in the parent's space (the local position).
    static eng::Routine Curve(eng::TransformRef transform, eng::Vec3 cPoint, eng::Vec3 targetPos,
                              float duration, eng::AnimationCurve curve, bool worldSpace);

    // The quadratic Bezier point at t: (1 - t)^2 start + 2 (1 - t) t control + t^2 target.
    static eng::Vec3 Bezier(eng::Vec3 start, eng::Vec3 control, eng::Vec3 target, float t);
};

} // namespace Halvio
