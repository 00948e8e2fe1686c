#include "App.h"

#include "FrameTimes.h"
#include "Runtime.h"

#include "src/game/GameSetup.h"
#include "src/runner/AutoPlayer.h"
#include "src/runner/RunnerSetup.h"

#include "engine/audio/Audio.h"
#include "engine/core/Content.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/store/PrefsCommand.h"
#include "engine/store/Store.h"
#include "engine/store/StoreService.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace app {

namespace {

constexpr float kHeadlessStep = 1.0f / 60.0f;

std::string StorePath(const AppOptions& o) {
    return o.dataDir.empty() ? eng::DefaultStorePath() : eng::DefaultStorePath(o.dataDir);
}

// The content folder: --content, else the one beside the source tree the executable was built
// from, else ./content.
std::string ContentRoot(const AppOptions& o) {
    if (!o.contentDir.empty()) return o.contentDir;
#ifdef PR_SOURCE_CONTENT
    if (std::filesystem::is_directory(PR_SOURCE_CONTENT)) return PR_SOURCE_CONTENT;
#endif
    return "content";
}

nlohmann::json StoreToJson(const eng::Store& store) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& e : store.Entries())
        std::visit([&](const auto& v) { out[e.key] = v; }, e.value);
    return out;
}

bool WriteReport(const std::string& path, const nlohmann::json& report) {
    std::ofstream f(path);
    if (!f) return false;
    // Keys and texts of the store are outside input and need not be valid UTF-8.
    f << report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return static_cast<bool>(f);
}

std::string FirstScene(const AppOptions& o, const std::string& contentRoot) {
    if (!o.scene.empty()) return o.scene;
    for (const char* name : {"Halvio_MainScene", "Test"})
        if (std::filesystem::exists(std::filesystem::path(contentRoot) / "scenes" /
                                    (std::string(name) + ".json")))
            return name;
    return "Test";
}

} // namespace

int Run(const AppOptions& o) {
    auto warn = [](std::string_view m) { std::fprintf(stderr, "warning: %.*s\n", int(m.size()), m.data()); };
    std::string storePath = StorePath(o);
    if (storePath.empty()) {
        std::fputs("plate-runner: no data folder (set HOME or XDG_DATA_HOME, or pass --data-dir)\n", stderr);
        return 2;
    }
    auto store = eng::OpenFileStore(storePath, warn);

    if (o.prefs) {
        if (!store->Persists()) {
            std::fprintf(stderr, "plate-runner: the saved values at %s cannot be opened for writing\n",
                         storePath.c_str());
            return 1;
        }
        return eng::RunPrefsCommand(*store, o.prefsArgs, std::cout, std::cerr);
    }

    std::string contentRoot = ContentRoot(o);
    eng::Context ctx(o.seed);
    RuntimeOptions ro;
    ro.contentRoot = contentRoot;
    ro.platform = o.platform;
    ro.width = o.windowWidth;
    ro.height = o.windowHeight;
    ro.fullscreen = o.fullscreen;
    // Headless runs open no window, unless a screenshot is wanted: then an offscreen GL surface.
    const bool wantWindow = !o.headless || !o.screenshot.empty();
    ro.window = wantWindow;
    ro.offscreen = o.headless;
    ro.audio = !o.headless;
    ro.dataDir = std::filesystem::path(storePath).parent_path().string();
    ro.store = std::move(store);
    Runtime rt = BuildRuntime(ctx, std::move(ro));
    if (wantWindow && !rt.window) {
        std::fprintf(stderr, "plate-runner: cannot open a window: %s\n", rt.windowError.c_str());
        return 1;
    }

    Halvio::RegisterGame(ctx);
    if (o.autoplay)
        ctx.Add<Halvio::AutoPlayer>(ctx, o.autoplayWrong ? Halvio::AutoPlayer::Mode::WrongBasket
                                                         : Halvio::AutoPlayer::Mode::CorrectBasket);

    std::string scene = FirstScene(o, contentRoot);
    if (auto loaded = ctx.Get<eng::SceneManager>().LoadScene(scene); !loaded) {
        std::fprintf(stderr, "plate-runner: %s\n", loaded.Error().ToString().c_str());
        return 1;
    }

    int frames = 0;
    FrameTimes frameTimes;
    eng::FrameClock clock;
    auto& screen = ctx.Get<eng::Screen>();
    auto* lifecycle = ctx.Find<eng::AppLifecycle>();
    auto& audio = ctx.Get<eng::AudioSystem>();
    if (lifecycle) lifecycle->AddListener([&audio](bool paused) { audio.SetPaused(paused); });
    while (!ctx.QuitRequested() && (o.frames == 0 || frames < o.frames)) {
        if (rt.window && !o.headless) {
            if (rt.window->Paused()) {
                // Minimised or in the background: no frames, no game time, until it returns.
                rt.window->PumpWhilePaused(100);
                clock.Tick(0, false);
                continue;
            }
            float delta = clock.Tick(screen.targetFrameRate, screen.vSync);
            frameTimes.BeginFrame();
            ctx.Frame(delta);
            frameTimes.EndFrame();
        } else {
            frameTimes.BeginFrame();
            ctx.Frame(kHeadlessStep);
            frameTimes.EndFrame();
        }
        ++frames;
        if (o.levels > 0 && Halvio::RunnerPhasesPlayed(ctx) >= o.levels) break;
    }

    int rc = 0;
    if (!o.screenshot.empty()) {
        std::string error;
        if (!ctx.Get<eng::Renderer>().CaptureToPng(o.screenshot, &error)) {
            std::fprintf(stderr, "plate-runner: cannot write the screenshot %s: %s\n", o.screenshot.c_str(),
                         error.c_str());
            rc = 1;
        }
    }
    if (!o.report.empty()) {
        nlohmann::json report;
        report["frames"] = ctx.GetTime().FrameCount();
        report["gameTime"] = ctx.GetTime().GameTime();
        report["scene"] = ctx.Get<eng::SceneManager>().ActiveSceneName();
        report["objects"] = ctx.GetWorld().ObjectCount();
        report["game"] = nlohmann::json::object();
        Halvio::ReportGame(ctx, report["game"]);
        Halvio::ReportRunner(ctx, report);
        report["store"] = StoreToJson(ctx.Get<eng::StoreService>().Get());
        report["frameTimes"] = frameTimes.ToJson();
        if (!WriteReport(o.report, report)) {
            std::fprintf(stderr, "plate-runner: cannot write the report to %s\n", o.report.c_str());
            rc = 1;
        }
    }
    return rc;
}

} // namespace app
