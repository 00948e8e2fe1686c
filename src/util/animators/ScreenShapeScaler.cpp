/*
 * Picks one of three scales from the device's screen class and applies it.
 */
#include "src/util/animators/ScreenShapeScaler.h"

#include "src/startup/PlatformUtils.h"

namespace Halvio {

float AspectRatioScaler::ScaleFor(AspectRatio ratio) const {
    switch (ratio) {
    case AspectRatio::RATIO_9_16:
    case AspectRatio::RATIO_3_5:
    case AspectRatio::RATIO_5_8:
        return RATIO_NORMAL;
    case AspectRatio::RATIO_3_4:
    case AspectRatio::RATIO_2_3:
    case AspectRatio::RATIO_IPADPRO11:
        return RATIO_TABLETS;
    case AspectRatio::RATIO_2_2:
    case AspectRatio::RATIO_19x5_9:
    case AspectRatio::RATIO_20_9:
        return RATIO_TALL;
    }
    // Reached only by a value outside the listed enumerators.
    return RATIO_TALL;
}

// Replaces the object's own local scale instead of multiplying it, so repeated calls do not add
// up.
void AspectRatioScaler::Scale() {
    const float s = ScaleFor(PlatformUtils::GetAspectRatio());
    GetTransform().SetLocalScale({s, s, s});
}

} // namespace Halvio
