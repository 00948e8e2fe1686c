/*
 * Turns the command line into an AppOptions with CLI11 and explains bad input in words that quote
 * it. ParseOptions binds the flags to fields, and CLI11 runs the number checks while parsing. Only
 * after a successful parse are the window size split, the prefs sub-command noted and autoplay
 * derived from its variants. Nothing is printed here: messages and the exit code go back to the
 * caller.
 */
#include "AppOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <sstream>

namespace app {

namespace {

// A whole number in lo..hi. CLI11's own range check calls a word "not in range", which sends the
// player looking at the bounds when the mistake is the word itself.
template <class T> CLI::Validator WholeNumberIn(T lo, T hi) {
    // CLI11 takes an empty string from the check as acceptance and any other as the error message.
    return CLI::Validator(
        [lo, hi](std::string& text) -> std::string {
            T value{};
            const char* last = text.data() + text.size();
            auto [ptr, ec] = std::from_chars(text.data(), last, value);
            const bool looksNegative = !text.empty() && text[0] == '-';
            if (ec == std::errc::invalid_argument && looksNegative && lo == 0) {
                // Unsigned parsing stops at the sign: the word may still be a number.
                long long s = 0;
                // For "-5" as an unsigned seed the first parse reads nothing; this one reads it
                // whole, so the message becomes "not in range". "-5x" stops before the end and
                // stays "not a number".
                auto [sp, se] = std::from_chars(text.data(), last, s);
                if (se == std::errc() && sp == last) ec = std::errc::result_out_of_range, ptr = last;
            }
            // This test comes first so that "12abc" is called not a number although 12 was read.
            // An overlong row of digits is consumed to its end with an overflow error, so it
            // passes on to the range message.
            if (ptr != last || ec == std::errc::invalid_argument) return "'" + text + "' is not a number";
            if (ec == std::errc::result_out_of_range || value < lo || value > hi)
                return "'" + text + "' is not in range " + std::to_string(lo) + ".." + std::to_string(hi);
            return {};
        },
        "INT");
}

} // namespace

// Splits at the first x, so "1x2x3" fails on "2x3". The sides are written only when both are good,
// and why is phrased to follow the quoted text in the caller's message.
bool ParseWindowSize(const std::string& text, int& width, int& height, std::string& why) {
    constexpr int kMin = 64, kMax = 8192;
    const auto x = text.find('x');
    if (x == std::string::npos) {
        why = "is not a size like 540x960";
        return false;
    }
    int sides[2] = {0, 0};
    const std::string_view parts[2] = {std::string_view(text).substr(0, x),
                                       std::string_view(text).substr(x + 1)};
    bool inRange = true;
    for (int i = 0; i < 2; ++i) {
        const char* last = parts[i].data() + parts[i].size();
        auto [ptr, ec] = std::from_chars(parts[i].data(), last, sides[i]);
        if (parts[i].empty() || ptr != last || ec == std::errc::invalid_argument) {
            why = "is not a size like 540x960: '" + std::string(parts[i]) + "' is not a number";
            return false;
        }
        // A range failure is only remembered, so a later part that is no number is reported first:
        // "10xabc" complains about "abc", not about 10.
        inRange = inRange && ec != std::errc::result_out_of_range && sides[i] >= kMin && sides[i] <= kMax;
    }
    if (!inRange) {
        why = "is not in range: each side is " + std::to_string(kMin) + ".." + std::to_string(kMax);
        return false;
    }
    width = sides[0];
    height = sides[1];
    return true;
}

std::optional<AppOptions> ParseOptions(int argc, char** argv, std::string& error, int& exitCode) {
    AppOptions o;
    CLI::App cli{"Plate Runner: steer the plate, sort the balls, grind the dust, break the castle."};
    cli.set_version_flag("--version", "1.0.0");
    cli.add_flag("--headless", o.headless, "Run without a window, audio device or GPU (fixed 1/60 s frames)");
    cli.add_option("--frames", o.frames, "Stop after N frames")->check(WholeNumberIn(0, 100000000));
    // The type is spelled out because 0 and UINT64_MAX would deduce two different types for T.
    cli.add_option("--seed", o.seed, "Seed of the random source")
        ->check(WholeNumberIn<uint64_t>(0, UINT64_MAX));
    // Not checked here: Run tests the folder, and the optional lets it tell an empty name from a
    // flag not given.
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
        ->check(WholeNumberIn(0, 100000000));
    cli.add_flag("--verbose", o.verbose,
                 "Print the debug lines too (they always reach the developer console)");
    cli.add_option("--scene", o.scene, "Start in this scene instead of the first one");

    auto* prefs = cli.add_subcommand("prefs", "Inspect and edit the saved values: list | get KEY | set KEY "
                                              "int|float|string VALUE | delete KEY | clear");
    // The words are kept raw; Run passes them to RunPrefsCommand, which interprets them.
    prefs->add_option("args", o.prefsArgs, "Sub-command and its arguments");
    prefs->allow_extras(false);
    // Global flags may come after the sub-command too: `prefs list --data-dir D`.
    prefs->fallthrough();

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        std::ostringstream out, err;
        // Help and version requests arrive as exceptions too. For those, exit writes to out and
        // returns 0; for real errors it writes to err and returns another code. So error may hold
        // plain help text.
        exitCode = cli.exit(e, out, err);
        error = out.str() + err.str();
        return std::nullopt;
    }
    // Without a size the defaults of 540 by 960 stay.
    if (!window.empty()) {
        int w = 0, h = 0;
        std::string why;
        if (!ParseWindowSize(window, w, h, why)) {
            error = "--window: '" + window + "' " + why + "\n";
            exitCode = 2;
            return std::nullopt;
        }
        o.windowWidth = w;
        o.windowHeight = h;
    }
    o.prefs = prefs->parsed();
    // Run tests autoplay alone when it scripts the prompt answers and keeps the log, so each
    // variant must switch it on. If both variants are given, Run picks the simple player.
    if (o.autoplayWrong || o.autoplaySimple) o.autoplay = true;
    return o;
}

} // namespace app
