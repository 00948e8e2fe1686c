// spine-run: the game from its main scene until the executable does it itself. Headless by
// default; --screenshot draws on an offscreen surface and saves the last frame; --window shows it.
//
//   spine-run --frames 240 --report r.json [--data-dir DIR] [--screenshot shot.png] [--window]
//             [--set KEY=INT]... [--autoplay] [--shots SECONDS] [--shots-from SECONDS]
//             [--scene NAME] [--press-at SECONDS] [--finish-at SECONDS] [--grind-at SECONDS]
//
// --press-at starts the level (a tap), --finish-at ends its runner phase, --grind-at taps the
// grind button: enough to look at every phase of a level from a script.
#include "app/Runtime.h"
#include "engine/core/Content.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/store/Store.h"
#include "engine/store/StoreService.h"
#include "src/game/GMgr.h"
#include "src/game/GameSetup.h"
#include "src/runner/AutoPlayer.h"
#include "src/runner/RunnerSetup.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    int frames = 240;
    std::string report, screenshot, dataDir, scene = "Halvio_MainScene";
    bool window = false, autoplay = false;
    float shotsEvery = 0; // seconds between numbered screenshots (screenshot path + "_<frame>.png")
    float shotsFrom = 0;  // from this many seconds on
    std::vector<std::string> sets; // KEY=INT, written to the store before the scene loads
    float pressAt = -1, finishAt = -1, grindAt = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "spine-run: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--frames") frames = std::atoi(next().c_str());
        else if (a == "--report") report = next();
        else if (a == "--screenshot") screenshot = next();
        else if (a == "--data-dir") dataDir = next();
        else if (a == "--scene") scene = next();
        else if (a == "--window") window = true;
        else if (a == "--set") sets.push_back(next());
        else if (a == "--autoplay") autoplay = true;
        else if (a == "--shots") shotsEvery = std::strtof(next().c_str(), nullptr);
        else if (a == "--shots-from") shotsFrom = std::strtof(next().c_str(), nullptr);
        else if (a == "--press-at") pressAt = std::strtof(next().c_str(), nullptr);
        else if (a == "--finish-at") finishAt = std::strtof(next().c_str(), nullptr);
        else if (a == "--grind-at") grindAt = std::strtof(next().c_str(), nullptr);
        else {
            std::fprintf(stderr, "spine-run: unknown flag %s\n", a.c_str());
            return 2;
        }
    }
    const std::string root = std::getenv("PR_SOURCE_DIR") ? std::getenv("PR_SOURCE_DIR") : ".";
    eng::Context ctx(1);
    app::RuntimeOptions ro;
    ro.contentRoot = root + "/content";
    ro.window = window || !screenshot.empty();
    ro.offscreen = !window;
    ro.store = dataDir.empty() ? eng::OpenMemoryStore() : eng::OpenFileStore(eng::DefaultStorePath(dataDir));
    ro.dataDir = dataDir.empty() ? std::filesystem::temp_directory_path().string() : dataDir;
    app::Runtime rt = app::BuildRuntime(ctx, std::move(ro));
    if (ro.window && !rt.window) std::fprintf(stderr, "spine-run: no window: %s\n", rt.windowError.c_str());
    for (const std::string& kv : sets) {
        const size_t eq = kv.find('=');
        if (eq == std::string::npos) continue;
        ctx.Get<eng::StoreService>().Get().SetInt(kv.substr(0, eq), std::atoi(kv.c_str() + eq + 1));
    }
    Halvio::RegisterGame(ctx);
    if (autoplay) ctx.Add<Halvio::AutoPlayer>(ctx);
    if (auto r = ctx.Get<eng::SceneManager>().LoadScene(scene); !r) {
        std::fprintf(stderr, "spine-run: %s\n", r.Error().ToString().c_str());
        return 1;
    }
    auto& input = ctx.Get<eng::Input>();
    for (int f = 0; f < frames && !ctx.QuitRequested(); ++f) {
        const float t = static_cast<float>(f) / 60.0f;
        auto at = [&](float when) { return when >= 0 && static_cast<int>(when * 60) == f; };
        if (at(pressAt)) input.Script().Click({270, 300});
        if (Halvio::GMgr* gm = Halvio::GMgr::Instance()) {
            if (at(finishAt)) gm->FinishRunnerPhase();
            if (at(grindAt)) gm->GrindClicked();
        }
        ctx.Frame(1.0f / 60.0f);
        if (shotsEvery > 0 && !screenshot.empty() && t >= shotsFrom && f % static_cast<int>(shotsEvery * 60) == 0) {
            const std::string name = screenshot + "_" + std::to_string(f) + ".png";
            ctx.Get<eng::Renderer>().CaptureToPng(name);
        }
    }
    int rc = 0;
    if (!screenshot.empty()) {
        std::string error;
        if (!ctx.Get<eng::Renderer>().CaptureToPng(screenshot, &error)) {
            std::fprintf(stderr, "spine-run: screenshot: %s\n", error.c_str());
            rc = 1;
        }
    }
    if (!report.empty()) {
        nlohmann::json j;
        j["frames"] = ctx.GetTime().FrameCount();
        j["scene"] = ctx.Get<eng::SceneManager>().ActiveSceneName();
        Halvio::ReportGame(ctx, j["game"]);
        Halvio::ReportRunner(ctx, j);
        nlohmann::json store = nlohmann::json::object();
        for (const auto& e : ctx.Get<eng::StoreService>().Get().Entries())
            std::visit([&](const auto& v) { store[e.key] = v; }, e.value);
        j["store"] = store;
        std::ofstream(report) << j.dump(2) << "\n";
    }
    return rc;
}
