// The hand of the start menu's hint pressing down and lifting: from before its first frame its
// uniform scale goes to 0.8 over 1 s and back, sine-in-out, endlessly.
#pragma once

#include "engine/core/Object.h"

namespace Halvio {

class DragToMoveTween : public eng::Component {
  public:
    static constexpr float kPressedScale = 0.8f;
    static constexpr float kSeconds = 1.0f;

  protected:
    void Start() override;
};

} // namespace Halvio
