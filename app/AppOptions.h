// Command-line options of plate-runner.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    bool headless = false;
    int frames = 0; // 0 = run until quit
    uint64_t seed = 1;
    std::optional<std::string> dataDir; // absent = the user's data folder; given, it must be usable
    std::string contentDir;             // empty = the content folder next to the executable's source tree
    std::string platform;               // empty = the real one
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    std::string screenshot;
    std::string report;
    bool autoplay = false;
    bool autoplayWrong = false;  // the bot steers balls into the wrong basket (to check the life rule)
    bool autoplaySimple = false; // the bot plays as a first-time player would
    int levels = 0;
    std::string scene;    // first scene override (developers)
    bool verbose = false; // debug lines on stderr too

    // prefs sub-command
    bool prefs = false;
    std::vector<std::string> prefsArgs;
};

// Parses argv. On a bad flag or value returns nullopt after writing a message that names it to
// `error`; `exitCode` tells main what to return (0 for --help).
std::optional<AppOptions> ParseOptions(int argc, char** argv, std::string& error, int& exitCode);

// "540x960" into its sides (64..8192 each); on failure `why` says what is wrong with the text.
bool ParseWindowSize(const std::string& text, int& width, int& height, std::string& why);

} // namespace app
