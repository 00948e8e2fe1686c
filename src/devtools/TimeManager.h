// Wall-clock time for the game: the device's local date and time, through the engine context so a
// test can set the clock.
#pragma once

#include "engine/core/DateTime.h"

namespace Halvio {

class TimeManager {
  public:
    TimeManager() = delete;
    static eng::DateTime TimeNow();
};

} // namespace Halvio
