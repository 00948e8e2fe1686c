// The vibrations the game asks for, one haptics preset each.
#pragma once

namespace Halvio {

enum class VibrationType {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7, // plays nothing
};

} // namespace Halvio
