// A headless game for tests: the engine exactly as the executable builds it (tests/harness: every
// module, an in-memory store, scripted input, a renderer without a surface, the silent audio
// backend, the repository's content/ folder, a pinned wall clock), with the SDK services swapped
// for the scripted doubles, which record every call, and every game type registered. Each world
// is fresh.
//
//   GameWorld game;                       // or derive a gtest fixture from GameFixture
//   game.Store().SetInt("levelTotal", 3);
//   game.LoadMainScene();
//   game.RunSeconds(2.0f);                // frames of 1/60 s, no real time
//   EXPECT_EQ(game.analytics.CallsTo("NewProgressionEvent").size(), 1u);
#pragma once

#include "engine/core/Content.h"
#include "engine/core/Context.h"
#include "engine/platform/Input.h"
#include "sdk/analytics/ScriptedAnalytics.h"
#include "sdk/attribution/ScriptedAttribution.h"
#include "sdk/haptics/ScriptedHaptics.h"
#include "sdk/Services.h"
#include "src/game/GameSetup.h"
#include "tests/harness/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Halvio::test {

class GameWorld {
  public:
    static constexpr float kStep = eng::test::HeadlessEngine::kStep;

    explicit GameWorld(uint64_t seed = 1)
        : engine(Options(seed)), ctx(engine.Ctx()),
          analytics(Services().ReplaceAnalytics(std::make_unique<sdk::ScriptedAnalytics>())),
          attribution(Services().ReplaceAttribution(std::make_unique<sdk::ScriptedAttribution>())),
          haptics(Services().ReplaceHaptics(std::make_unique<sdk::ScriptedHaptics>())),
          registry(ctx.Get<eng::ComponentRegistry>()), resources(ctx.Get<eng::Resources>()),
          assets(ctx.Get<eng::Assets>()), scenes(ctx.Get<eng::SceneManager>()) {
        RegisterGame(ctx);
    }

    eng::test::HeadlessEngine engine;
    eng::Context& ctx;
    sdk::ScriptedAnalytics& analytics;
    sdk::ScriptedAttribution& attribution;
    sdk::ScriptedHaptics& haptics;
    eng::ComponentRegistry& registry;
    eng::Resources& resources;
    eng::Assets& assets;
    eng::SceneManager& scenes;

    eng::Store& Store() { return engine.Store(); }
    eng::World& World() { return ctx.GetWorld(); }
    eng::Input& Input() { return engine.Input(); }

    // [Frames] fixed steps of 1/60 s
    void Frame() { engine.RunFrames(1); }
    void RunFrames(int n) { engine.RunFrames(n); }
    // Frames covering at least `seconds` of unscaled time.
    void RunSeconds(float seconds) { engine.RunSeconds(seconds); }
    // Frames until pred() holds (true) or maxSeconds of unscaled time passed (false).
    bool RunUntil(const std::function<bool()>& pred, float maxSeconds = 30.0f) {
        return engine.RunUntil(pred, static_cast<int>(maxSeconds / kStep));
    }

    // [Content]
    void LoadScene(std::string_view name) { engine.LoadScene(name); }
    void LoadMainScene() { LoadScene("Halvio_MainScene"); }
    // A file that exists for this world only (shadows a real one of the same path).
    void AddFile(std::string_view contentPath, std::string json) {
        resources.AddVirtualFile(contentPath, std::move(json));
    }
    eng::Object& Instantiate(std::string_view templatePath, eng::Transform* parent = nullptr) {
        return engine.Instantiate(templatePath, parent);
    }

    // [Input] a key pressed in the next frame and released in the one after (run the frames).
    void PressKey(eng::Key key) { Input().Script().KeyPress(key); }

  private:
    static eng::test::HeadlessOptions Options(uint64_t seed) {
        eng::test::HeadlessOptions o;
        o.seed = seed;
        return o;
    }
    sdk::Services& Services() { return engine.Ctx().Get<sdk::Services>(); }
};

// The same world as a gtest fixture.
class GameFixture : public ::testing::Test {
  protected:
    GameWorld game;
};

} // namespace Halvio::test
