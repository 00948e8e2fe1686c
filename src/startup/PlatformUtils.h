// The platform tests the game asks instead of the engine's platform info. A desktop is what the
// game treats like a computer (mouse input, rewarded videos granted at once); Linux counts as one.
// With no engine context or platform info they answer for the platform the binary was built for.
#pragma once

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
};

} // namespace Halvio
