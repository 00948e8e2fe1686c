// The designer's response curves in the asset registry (Const::Curves()), each 0..1 to 0..1.
#pragma once

#include "engine/core/AnimationCurve.h"

namespace Halvio::Constants::Generated {

struct Curves {
    eng::AnimationCurve linear = eng::AnimationCurve::Linear(0, 0, 1, 1); // ball flights into the grinder
    eng::AnimationCurve buttonXEaseLight;                                 // shop entries
    eng::AnimationCurve buttonYEaseLight;
    eng::AnimationCurve warpX; // the warp animator
    eng::AnimationCurve warpY;
};

} // namespace Halvio::Constants::Generated
