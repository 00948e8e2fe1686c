// The camera of the grinder and cannon phases: each frame after all updates it covers the fraction
// smoothSpeed (0..1, not scaled by frame time) of the way to Target + Offset.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/TransformRef.h"

namespace Halvio {

class GrindCameraFollow : public eng::Component {
  public:
    eng::TransformRef Target;
    eng::Vec3 Offset{};
    float smoothSpeed = 0.1f;

    // At Target + Offset at once.
    void LerpImmediately();

  protected:
    void LateUpdate() override;
};

} // namespace Halvio
