// Opening links in the system browser. Only http and https links leave the game, and the opener
// is started directly with the link as one argument (fork and exec, never a shell), so a link
// cannot smuggle in a command or an option.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class UrlLauncher {
  public:
    // True for an absolute http:// or https:// link with a host and no spaces or control
    // characters; otherwise false with the reason in `why`.
    static bool IsOpenable(std::string_view url, std::string* why = nullptr);
    // The command that opens `url` on this desktop: {"xdg-open", url} on Linux, {"open", url} on
    // macOS. The link is always the last element, untouched.
    static std::vector<std::string> BrowserArgv(std::string_view url);
    // Starts argv[0] (looked up in PATH) with argv as its arguments, detached so it never becomes
    // a zombie of the game. False, with the reason in `error`, when it could not be started.
    static bool Spawn(const std::vector<std::string>& argv, std::string* error = nullptr);
};

} // namespace eng
