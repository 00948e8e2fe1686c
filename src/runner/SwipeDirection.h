// Which way a swipe went, by its dominant axis on the screen (y grows up the screen).
#pragma once

namespace Halvio {

enum class SwipeDirection { LEFT = 0, UP = 1, RIGHT = 2, DOWN = 3 };

} // namespace Halvio
