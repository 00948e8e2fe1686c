// Building an engine context with every module, the one way both the executable and the tests do
// it: headless runs get a Screen, scripted Input, a renderer without a surface and the silent
// audio backend, so game code runs unchanged with no display, GPU or sound card.
#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Context.h"

#include <memory>
#include <string>

namespace eng {
class Store;
class Window;
} // namespace eng

namespace app {

struct RuntimeOptions {
    eng::AssetRoot root;           // content, sounds, fonts and pictures: every lookup starts here
    std::string platform;          // "" = the real one; linux|windows|mac|android|ios
    int width = 540, height = 960; // the game's resolution (and the window's size)
    bool window = false;           // a real window (or an offscreen GL surface, below)
    bool offscreen = false;        // no display at all: SDL's offscreen driver (screenshots)
    bool fullscreen = false;
    bool audio = false;                // the sound device; otherwise the silent backend
    bool fixedFrames = false;          // headless: frames of a fixed step, as fast as they run
    std::string dataDir;               // where the SDK stand-ins write their event files
    std::unique_ptr<eng::Store> store; // required
};

struct Runtime {
    eng::Window* window = nullptr; // null when headless or when no window could be made
    std::string windowError;       // why not, when one was asked for
};

// Adds every engine service and subsystem in frame order. Throws std::runtime_error naming the
// file and field of a malformed settings file.
Runtime BuildRuntime(eng::Context& ctx, RuntimeOptions options);

} // namespace app
