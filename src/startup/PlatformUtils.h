// The platform tests the game asks instead of the engine's platform info. A desktop is what the
// game treats like a computer (mouse input, rewarded videos granted at once); Linux counts as one.
// With no engine context or platform info they answer for the platform the binary was built for.
#pragma once

#include "src/util/ScreenShape.h"

namespace Halvio {

class PlatformUtils {
  public:
    PlatformUtils() = delete;

    static bool isAndroid();
    static bool isApple();
    static bool isWindows(); // also Linux: the desktop builds behave alike
    static bool isMac();
    static bool IsEditorPlatform();
    static bool isDesktopPlatform();

    // How close height / width must come to a shape's value to count as that shape.
    static constexpr float EPSILON = 0.03f;
    // The shape of the game's screen (height / width), first match in a fixed order; RATIO_2_2
    // when none matches. Without an engine screen: RATIO_9_16.
    static AspectRatio GetAspectRatio();
    // The same rule for a given size in pixels.
    static AspectRatio AspectRatioOf(int width, int height);
};

} // namespace Halvio
