// How a dialog enters and leaves the screen. Every dialog of the game uses SCALE.
#pragma once

#include <cstdint>

namespace Halvio {

enum class DialogAnimationType : int32_t {
    FADE = 0,           // fades in and out in place
    MOVE_BOT = 1,       // slides in from below and back down
    SCALE = 2,          // shows at once with a short size pulse; grows slightly on leaving
    MOVE_FROM_LEFT = 3, // slides in from the left, leaves to the right
    MOVE_FROM_TOP = 4,  // slides in from above, leaves downwards
};

} // namespace Halvio
