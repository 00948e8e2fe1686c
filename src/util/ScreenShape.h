// The screen shapes the start-up code sorts devices into (height : width, portrait).
#pragma once

#include <string>

namespace Halvio {

enum class AspectRatio {
    RATIO_9_16 = 0,
    RATIO_3_5 = 1,
    RATIO_3_4 = 2,
    RATIO_2_3 = 3,
    RATIO_5_8 = 4,
    RATIO_2_2 = 5,
    RATIO_19x5_9 = 6,
    RATIO_IPADPRO11 = 7,
    RATIO_20_9 = 8,
};

// The value's name ("RATIO_3_4"); stored keys are built from it, so renaming a value orphans the
// saved entries. A value outside the list gives its number in decimal.
std::string ToString(AspectRatio ratio);

} // namespace Halvio
