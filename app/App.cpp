#include "App.h"
#include "AdOverlay.h"

#include "FrameTimes.h"
#include "InstanceLock.h"
#include "Runtime.h"

#include "sdk/mediation/SimulatedAdMediation.h"
#include "sdk/Services.h"
#include "src/devtools/DeveloperTools.h"
#include "src/game/GameSetup.h"
#include "src/monetisation/AdDeveloperKeys.h"
#include "src/persistence/Storage.h"
#include "src/runner/AutoPlayer.h"
#include "src/runner/RunnerSetup.h"
#include "src/runner/SimplePlayer.h"
#include "src/startup/StartupSetup.h"

#include "engine/audio/Audio.h"
#include "engine/core/Content.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/store/PrefsCommand.h"
#include "engine/store/Store.h"
#include "engine/store/StoreService.h"
#include "engine/ui/DevOverlay.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

namespace app {

namespace {

constexpr float kHeadlessStep = 1.0f / 60.0f;

// How long the last save may wait for the prefs command's write at exit: no frame to keep.
constexpr int kExitFlushWaitMs = 2000;

// Store messages reach stderr at once and, from the moment the context exists, its log, which
// the developer console shows on screen. The messages of the opening, before there was a log,
// are copied into it then.
struct StoreMessages {
    std::vector<std::string> early;
    eng::Log* log = nullptr;
    bool quiet = false; // after the exit summary, which says it all

    void Say(std::string_view m) {
        if (quiet) return;
        if (log) {
            log->Warning("store: " + std::string(m));
            // Outside developer mode the log prints nothing, but the player must still hear this.
            if (log->OutputEnabled()) return;
        }
        std::fprintf(stderr, "warning: %.*s\n", int(m.size()), m.data());
        if (!log) early.emplace_back(m);
    }
    void Attach(eng::Log& target) {
        const bool output = target.OutputEnabled();
        target.SetOutputEnabled(false); // already on stderr
        for (const std::string& m : early)
            target.Warning("store: " + m);
        target.SetOutputEnabled(output);
        early.clear();
        log = &target;
    }
};

// Detaches the messages from the context's log before the context goes (its store's last words
// then go to stderr).
struct LogDetach {
    StoreMessages& messages;
    ~LogDetach() { messages.log = nullptr; }
};

// Where the game's data lives: --content, else the installed layout beside the executable
// (<exe dir>/../share/plate-runner), else the checkout this build tree was built from.
eng::Result<eng::AssetRoot> FindAssetRoot(const AppOptions& o) {
    if (!o.contentDir.empty()) return eng::AssetRoot::ForContent(o.contentDir);
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::filesystem::path sourceTree;
#ifdef PR_SOURCE_CONTENT
    sourceTree = std::filesystem::path(PR_SOURCE_CONTENT).parent_path();
#endif
    return eng::AssetRoot::Locate(ec ? std::filesystem::path() : exe.parent_path(), "plate-runner",
                                  sourceTree);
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
    // A full disk shows only when the buffer goes out, so the close is part of the write.
    f.close();
    return !f.fail();
}

bool SceneExists(const std::string& contentRoot, std::string_view name) {
    return std::filesystem::exists(std::filesystem::path(contentRoot) / "scenes" /
                                   (std::string(name) + ".json"));
}

// The start-up scenes when the content has them (a run then passes through all three), else the
// main scene alone, else the test scene.
std::string FirstScene(const AppOptions& o, const std::string& contentRoot) {
    if (!o.scene.empty()) return o.scene;
    for (std::string_view name : {Halvio::kFirstSceneName, std::string_view("Halvio_MainScene")})
        if (SceneExists(contentRoot, name)) return std::string(name);
    return "Test";
}

} // namespace

int Run(const AppOptions& o) {
    const auto launched = std::chrono::steady_clock::now();
    std::string storePath;
    if (o.dataDir) {
        // An empty or unusable folder is a mistake to report, never a reason to write into the
        // user's real profile instead.
        if (o.dataDir->empty()) {
            std::fputs("plate-runner: --data-dir: the folder name is empty\n", stderr);
            return 2;
        }
        storePath = eng::DefaultStorePath(*o.dataDir);
        if (storePath.empty()) {
            std::fprintf(stderr, "plate-runner: --data-dir: '%s' is not a folder and cannot be made one\n",
                         o.dataDir->c_str());
            return 2;
        }
    } else {
        storePath = eng::DefaultStorePath();
        if (storePath.empty()) {
            std::fputs("plate-runner: no data folder (set HOME or XDG_DATA_HOME, or pass --data-dir)\n",
                       stderr);
            return 2;
        }
    }
    const std::string dataDir = std::filesystem::path(storePath).parent_path().string();

    std::optional<InstanceLock> lock;
    if (!o.prefs) {
        std::string lockError;
        switch (InstanceLock::Acquire(dataDir, lock, lockError)) {
        case InstanceLock::Result::Taken:
            break;
        case InstanceLock::Result::HeldElsewhere:
            std::fprintf(stderr, "plate-runner: %s; one game per data folder (use --data-dir for another)\n",
                         lockError.c_str());
            return 3;
        case InstanceLock::Result::Unavailable:
            std::fprintf(stderr,
                         "warning: cannot take the lock of the data folder (%s); playing on unguarded\n",
                         lockError.c_str());
            break;
        }
    }

    auto messages = std::make_shared<StoreMessages>();
    eng::FileStoreOptions storeOptions;
    // The prefs command has no frame to keep: it may wait for the game's write.
    if (o.prefs) storeOptions.busyTimeoutMs = kExitFlushWaitMs;
    // Damage is the running game's to handle: moved aside now, the game would write on into the
    // moved file and every later change would be lost with it.
    if (o.prefs && InstanceLock::HeldByAnother(dataDir)) storeOptions.setAsideDamage = false;
    auto store = eng::OpenFileStore(
        storePath, [messages](std::string_view m) { messages->Say(m); }, storeOptions);

    if (o.prefs) {
        if (!store->Persists()) {
            std::fprintf(stderr, "plate-runner: the saved values at %s cannot be opened for writing\n",
                         storePath.c_str());
            return 1;
        }
        int code =
            eng::RunPrefsCommand(*store, o.prefsArgs, std::cout, std::cerr, Halvio::Storage::DeclaredKeys());
        if (!store->Flush(kExitFlushWaitMs)) {
            std::fprintf(stderr, "plate-runner: prefs: the change could not be saved to %s\n",
                         storePath.c_str());
            messages->quiet = true;
            code = 1;
        }
        return code;
    }

    auto root = FindAssetRoot(o);
    if (!root) {
        std::fprintf(stderr, "plate-runner: %s\n", root.Error().ToString().c_str());
        return 1;
    }
    const std::string contentRoot = root->content.string();
    eng::Context ctx(o.seed);
    ctx.GetLog().SetDebugOutput(o.verbose);
    messages->Attach(ctx.GetLog());
    LogDetach detach{*messages};
    RuntimeOptions ro;
    ro.root = *root;
    ro.platform = o.platform;
    ro.width = o.windowWidth;
    ro.height = o.windowHeight;
    ro.fullscreen = o.fullscreen;
    // Headless runs open no window, unless a screenshot is wanted: then an offscreen GL surface.
    const bool wantWindow = !o.headless || !o.screenshot.empty();
    ro.window = wantWindow;
    ro.offscreen = o.headless;
    ro.audio = !o.headless;
    ro.fixedFrames = o.headless;
    ro.dataDir = dataDir;
    ro.store = std::move(store);
    Runtime rt = BuildRuntime(ctx, std::move(ro));
    if (wantWindow && !rt.window) {
        std::fprintf(stderr, "plate-runner: cannot open a window: %s\n", rt.windowError.c_str());
        return 1;
    }

    Halvio::RegisterGame(ctx);
    // Adverts on screen need someone to close them; headless they close themselves.
    if (rt.window && !o.headless) InstallAdOverlay(ctx);
    ctx.Add<Halvio::AdDeveloperKeys>(ctx);
    // The bot's runs are read by tools (the kill loop counts the recorder's lines), and --verbose
    // asks for every line: neither loses the log when start-up switches it off.
    Halvio::DeveloperTools::SetLogOutputKept(o.verbose || o.autoplay);
    if (auto* overlay = ctx.Find<eng::DevOverlay>())
        Halvio::DeveloperTools::SetConsole([overlay] {
            overlay->showConsole = true;
            overlay->SetVisible(true);
        });
    // A bot answers the native prompts as a player would, with their first button; otherwise a
    // windowed bot run would wait on the terms box for ever.
    if (o.autoplay)
        if (auto* platform = ctx.Find<eng::PlatformInfo>())
            platform->ScriptAlertAnswer(eng::AlertButton::Positive);
    if (o.autoplaySimple)
        ctx.Add<Halvio::SimplePlayer>(ctx);
    else if (o.autoplay)
        ctx.Add<Halvio::AutoPlayer>(ctx, o.autoplayWrong ? Halvio::AutoPlayer::Mode::WrongBasket
                                                         : Halvio::AutoPlayer::Mode::CorrectBasket);

    std::string scene = FirstScene(o, contentRoot);
    if (auto loaded = ctx.Get<eng::SceneManager>().LoadScene(scene); !loaded) {
        std::fprintf(stderr, "plate-runner: %s\n", loaded.Error().ToString().c_str());
        return 1;
    }
    // The later start-up scenes are checked across the first frames; a broken one stops the run
    // as soon as it is found, before the player gets to it.
    auto laterScenes = Halvio::CheckLaterStartupScenes(ctx, scene);
    auto laterSceneError = [&laterScenes]() -> const eng::ContentError* {
        for (const auto& check : laterScenes)
            if (const eng::ContentError* e = check->Error()) return e;
        return nullptr;
    };

    int frames = 0;
    // Cold start: the first frame the main scene ran, counted from the launch. Headless frames
    // take no real time of their own, so there it is the start-up's work without its waits.
    int mainSceneFrame = -1;
    double mainSceneSeconds = 0.0;
    // The frame each scene first ran in, so a profile of the run can be cut into its stages.
    nlohmann::json sceneFrames = nlohmann::json::object();
    double firstFrameSeconds = 0.0;
    auto& sceneManager = ctx.Get<eng::SceneManager>();
    sdk::SimulatedAdMediation* headlessAds = nullptr;
    if (o.headless)
        if (auto* services = ctx.Find<sdk::Services>())
            headlessAds = dynamic_cast<sdk::SimulatedAdMediation*>(&services->AdMediation());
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
            // Headless frames run as fast as they can: the advert network's clock moves with them,
            // so an advert lasts the same frames on any machine.
            if (headlessAds) headlessAds->AdvanceClock(kHeadlessStep);
            ctx.Frame(kHeadlessStep);
            frameTimes.EndFrame();
        }
        ++frames;
        if (frames == 1) {
            firstFrameSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - launched).count();
        }
        if (const eng::ContentError* e = laterSceneError()) {
            std::fprintf(stderr, "plate-runner: %s\n", e->ToString().c_str());
            return 1;
        }
        if (!sceneFrames.contains(sceneManager.ActiveSceneName()))
            sceneFrames[sceneManager.ActiveSceneName()] = frames;
        if (mainSceneFrame < 0 && sceneManager.ActiveSceneName() == "Halvio_MainScene") {
            mainSceneFrame = frames;
            mainSceneSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - launched).count();
        }
        if (o.levels > 0 && Halvio::RunnerPhasesPlayed(ctx) >= o.levels) break;
    }

    // A run shorter than the checks still says whether its later scenes were sound.
    if (std::any_of(laterScenes.begin(), laterScenes.end(), [](const auto& c) { return !c->IsChecked(); })) {
        sceneManager.CompleteChecks();
        if (const eng::ContentError* e = laterSceneError()) {
            std::fprintf(stderr, "plate-runner: %s\n", e->ToString().c_str());
            return 1;
        }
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
        report["startup"] = {{"firstFrameSeconds", firstFrameSeconds}, {"sceneFrames", sceneFrames}};
        if (mainSceneFrame >= 0) {
            report["startup"]["mainSceneFrame"] = mainSceneFrame;
            report["startup"]["mainSceneSeconds"] = mainSceneSeconds;
        }
        if (!WriteReport(o.report, report)) {
            std::fprintf(stderr, "plate-runner: cannot write the report to %s\n", o.report.c_str());
            rc = 1;
        }
    }
    // The run could not keep what it was asked to keep: say it once and fail, so no script takes
    // a run that lost progress for a good one.
    eng::Store& saved = ctx.Get<eng::StoreService>().Get();
    if (!saved.Flush(kExitFlushWaitMs)) {
        std::fprintf(stderr, "plate-runner: %zu changes could not be saved to %s and are lost\n",
                     saved.Unsaved(), storePath.c_str());
        messages->quiet = true;
        rc = 1;
    }
    return rc;
}

} // namespace app
