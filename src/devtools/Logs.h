// The game's logging switch. D lines are for developers and are written only while DEBUG is on
// (the game manager turns it on in editor-like runs); I lines are always written. The switch lives
// with the engine context, so every run and test starts with it off.
#pragma once

#include <string_view>

namespace eng {
class Context;
}

namespace Halvio {

class Logs {
  public:
    Logs() = delete;

    // The switch of the current context (false without one).
    static bool DEBUG();
    static void SetDEBUG(bool on);

    // Written to the log only while DEBUG is on.
    static void D(std::string_view message);
    // Always written.
    static void I(std::string_view message);
};

} // namespace Halvio
