// One swipe: where the press started and ended, in screen pixels, and its direction. Controls
// keeps one instance and hands the same object to every listener of every swipe.
#pragma once

#include "engine/math/Math.h"
#include "src/runner/SwipeDirection.h"

namespace Halvio {

class Swipe {
  public:
    eng::Vec2 start{};
    eng::Vec2 end{};

    SwipeDirection Direction() const { return direction_; }
    void SetDirection(SwipeDirection d) { direction_ = d; }

  private:
    SwipeDirection direction_ = SwipeDirection::LEFT;
};

} // namespace Halvio
