// A headless game for tests: an engine context with every module the game uses, in the order
// the executable adds them, an in-memory store, scripted input, a renderer without a surface, the
// silent audio backend, the SDK doubles (which record every call), the content services on the
// repository's content/ folder and every game type registered. Each fixture is a fresh world.
//
//   GameWorld game;                       // or derive a gtest fixture from GameFixture
//   game.Store().SetInt("levelTotal", 3);
//   game.LoadMainScene();
//   game.RunSeconds(2.0f);                // frames of 1/60 s, no real time
//   EXPECT_EQ(game.analytics.CallsTo("NewProgressionEvent").size(), 1u);
#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/AudioContent.h"
#include "engine/core/Content.h"
#include "engine/core/Context.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/store/StoreService.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiRegistry.h"
#include "sdk/Services.h"
#include "sdk/analytics/ScriptedAnalytics.h"
#include "sdk/attribution/ScriptedAttribution.h"
#include "sdk/haptics/ScriptedHaptics.h"
#include "src/game/GameSetup.h"
#include "support/EngineTypesForTests.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Halvio::testing {

inline std::filesystem::path SourceRoot() {
    if (const char* src = std::getenv("PR_SOURCE_DIR"); src && *src) return src;
    return std::filesystem::current_path();
}

class GameWorld {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    explicit GameWorld(uint64_t seed = 1)
        : ctx(seed), store_(ctx.Add<eng::StoreService>(eng::OpenMemoryStore()).Get()),
          content(AddServices(ctx)), doubles(sdk::Services::InstallDoubles(ctx)), analytics(doubles.analytics),
          haptics(doubles.haptics) {
        // Dates written by the game are the same on every run.
        ctx.SetClock([] { return int64_t{1767225600000}; }); // 2026-01-01 00:00 UTC
        RegisterGame(ctx);
    }

    eng::Context ctx;

private:
    eng::Store& store_;

public:
    eng::ContentServices content;
    sdk::Services::Doubles doubles;
    sdk::ScriptedAnalytics& analytics;
    sdk::ScriptedHaptics& haptics;

    eng::Store& Store() { return store_; }
    eng::World& World() { return ctx.GetWorld(); }
    eng::Input& Input() { return ctx.Get<eng::Input>(); }
    eng::Resources& Resources() { return content.resources; }

    // [Frames] fixed steps of 1/60 s
    void Frame() { ctx.Frame(kStep); }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames covering at least `seconds` of unscaled time.
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / kStep + 0.999f)); }
    // Frames until pred() holds (true) or maxSeconds of unscaled time passed (false).
    bool RunUntil(const std::function<bool()>& pred, float maxSeconds = 30.0f) {
        const int limit = static_cast<int>(maxSeconds / kStep);
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }

    // [Content]
    void LoadScene(std::string_view name) {
        auto r = content.scenes.LoadScene(name);
        if (!r) throw std::runtime_error(r.Error().ToString());
    }
    void LoadMainScene() { LoadScene("Halvio_MainScene"); }
    // A file that exists for this world only (shadows a real one of the same path).
    void AddFile(std::string_view contentPath, std::string json) {
        content.resources.AddVirtualFile(contentPath, std::move(json));
    }
    eng::Object& Instantiate(std::string_view templatePath, eng::Transform* parent = nullptr) {
        auto t = content.resources.LoadTemplate(templatePath);
        if (!t) throw std::runtime_error(t.Error().ToString());
        return (*t)->Instantiate(World(), parent);
    }

    // [Input] a key pressed in the next frame and released in the one after (run the frames).
    void PressKey(eng::Key key) { Input().Script().KeyPress(key); }

private:
    static eng::ContentServices AddServices(eng::Context& ctx) {
        const std::filesystem::path root = SourceRoot();
        ctx.Add<eng::Screen>(540, 960);
        ctx.Add<eng::Input>(ctx);
        ctx.Add<eng::PlatformInfo>(ctx, eng::PlatformKind::Linux);
        ctx.Add<eng::EventSystem>(ctx);
        eng::ContentServices content = eng::AddContentServices(ctx, root / "content");
        eng::PhysicsSettings physics;
        if (std::filesystem::exists(root / "content/settings/physics.json"))
            physics = eng::PhysicsSettings::LoadFile((root / "content/settings/physics.json").string());
        // Tweens before physics, as in the game: a body move asked for in a step lands in it.
        ctx.Add<eng::TweenManager>(ctx).SetCapacity(500, 300);
        ctx.Add<eng::PhysicsWorld>(ctx, physics);
        auto& audio = ctx.Add<eng::AudioSystem>(ctx, eng::AudioBackendKind::Null);
        eng::RegisterAudioComponents(content.registry);
        eng::InstallAudioClipLoader(content.assets, audio, root / "assets");
        ctx.Add<eng::Renderer>(ctx);
        eng::RegisterUiComponents(content.registry);
        eng::InstallFontLoader(content.assets);
        eng::UiSystem::Of(ctx);
        RegisterEngineTypesForTests(content.registry);
        return content;
    }
};

// The same world as a gtest fixture.
class GameFixture : public ::testing::Test {
protected:
    GameWorld game;
};

} // namespace Halvio::testing
