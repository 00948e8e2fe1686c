// Kinds of throttled pulses (VibrationMgr::VibrateThrottle); each has its own clock.
#pragma once

namespace Halvio {

enum class VibrationThrottleType {
    SOME_VIBRATION = 0,
    EXPLOSION_VIBRATION = 1,
    CAR_COLLISION = 2,
};

} // namespace Halvio
