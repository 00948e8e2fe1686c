// The shine that sweeps across a button: from before its first frame the glow (a child of a
// masking element) moves from its local x (leftX) to the mirrored x (rightX) over 1.5 s, then
// jumps back and sweeps again, endlessly, with the project's default easing.
#pragma once

#include "engine/core/Object.h"

namespace Halvio {

class MaskButtonGlow : public eng::Component {
  public:
    static constexpr float kSweepSeconds = 1.5f;
    float leftX = 0.0f; // set before the first frame from the local x
    float rightX = 0.0f;

  protected:
    void Start() override;
};

} // namespace Halvio
