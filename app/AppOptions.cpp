#include "AppOptions.h"

#include <CLI/CLI.hpp>

#include <sstream>

namespace app {

std::optional<AppOptions> ParseOptions(int argc, char** argv, std::string& error, int& exitCode) {
    AppOptions o;
    CLI::App cli{"Plate Runner: steer the plate, sort the balls, grind the dust, break the castle."};
    cli.set_version_flag("--version", "1.0.0");
    cli.add_flag("--headless", o.headless, "Run without a window, audio device or GPU (fixed 1/60 s frames)");
    cli.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::Range(0, 100000000));
    cli.add_option("--seed", o.seed, "Seed of the random source");
    cli.add_option("--data-dir", o.dataDir, "Folder of the saved values (default: the user's data folder)");
    cli.add_option("--content", o.contentDir, "Content root folder")->check(CLI::ExistingDirectory);
    cli.add_option("--platform", o.platform, "Emulated platform")
        ->check(CLI::IsMember({"linux", "windows", "mac", "android", "ios"}));
    std::string window;
    cli.add_option("--window", window, "Window size WxH, e.g. 540x960");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last rendered frame at exit");
    cli.add_option("--report", o.report, "Write a JSON summary of the run at exit");
    cli.add_flag("--autoplay", o.autoplay, "Let the bot play");
    cli.add_flag("--autoplay-wrong", o.autoplayWrong,
                 "Let the bot play, steering balls into the wrong basket");
    cli.add_flag("--autoplay-simple", o.autoplaySimple,
                 "Let a bot play as a first-time player would: straight at each ball, then to its side");
    cli.add_option("--levels", o.levels, "With --autoplay: stop after N runner phases")
        ->check(CLI::Range(0, 100000000));
    cli.add_option("--scene", o.scene, "Start in this scene instead of the first one");

    auto* prefs = cli.add_subcommand("prefs", "Inspect and edit the saved values: list | get KEY | set KEY "
                                              "int|float|string VALUE | delete KEY | clear");
    prefs->add_option("args", o.prefsArgs, "Sub-command and its arguments");
    prefs->allow_extras(false);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        std::ostringstream out, err;
        exitCode = cli.exit(e, out, err);
        error = out.str() + err.str();
        return std::nullopt;
    }
    if (!window.empty()) {
        int w = 0, h = 0;
        char x = 0, extra = 0;
        std::istringstream in(window);
        if (!(in >> w >> x >> h) || x != 'x' || in >> extra || w < 64 || h < 64 || w > 8192 || h > 8192) {
            error = "--window: '" + window + "' is not a size like 540x960 (64..8192 each)\n";
            exitCode = 2;
            return std::nullopt;
        }
        o.windowWidth = w;
        o.windowHeight = h;
    }
    o.prefs = prefs->parsed();
    if (o.autoplayWrong || o.autoplaySimple) o.autoplay = true;
    return o;
}

} // namespace app
