/*
 * Gives each aspect ratio its enumerator's name as text.
 */
#include "src/util/ScreenShape.h"

namespace Halvio {

std::string ToString(AspectRatio ratio) {
    switch (ratio) {
    case AspectRatio::RATIO_9_16:
        return "RATIO_9_16";
    case AspectRatio::RATIO_3_5:
        return "RATIO_3_5";
    case AspectRatio::RATIO_3_4:
        return "RATIO_3_4";
    case AspectRatio::RATIO_2_3:
        return "RATIO_2_3";
    case AspectRatio::RATIO_5_8:
        return "RATIO_5_8";
    case AspectRatio::RATIO_2_2:
        return "RATIO_2_2";
    case AspectRatio::RATIO_19x5_9:
        return "RATIO_19x5_9";
    case AspectRatio::RATIO_IPADPRO11:
        return "RATIO_IPADPRO11";
    case AspectRatio::RATIO_20_9:
        return "RATIO_20_9";
    }
    // Reached only by a value outside the listed cases, which comes back as its number. Without a
    // default label, compilers can warn when a new enumerator lacks a case.
    return std::to_string(static_cast<int>(ratio));
}

} // namespace Halvio
