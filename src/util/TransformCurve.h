// The world-space twin of CurveUtils::Curve, for callers that always move in world space (the
// grinder's ball flights). Same timing: one frame time in the first step, and one further frame
// after the step that reaches `duration` to place the object exactly on the target.
#pragma once

#include "src/util/CurveUtils.h"

#include <utility>

namespace Halvio {

class TransformCurve {
  public:
    TransformCurve() = delete;

    static eng::Routine Curve(eng::TransformRef transform, eng::Vec3 cPoint, eng::Vec3 targetPos,
                              float duration, eng::AnimationCurve curve) {
        return CurveUtils::Curve(std::move(transform), cPoint, targetPos, duration, std::move(curve), true);
    }
};

} // namespace Halvio
