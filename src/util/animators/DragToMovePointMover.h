// The pointer of the start menu's "drag to move" hint: from before its first frame its anchored x
// swings to the mirrored x over 1.4 s and back, quad-in-out, endlessly, as a finger steering the
// plate would.
#pragma once

#include "engine/core/Object.h"

namespace Halvio {

class DragToMovePointMover : public eng::Component {
  public:
    static constexpr float kSwingSeconds = 1.4f;

  protected:
    void Start() override;
};

} // namespace Halvio
