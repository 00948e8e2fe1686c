// The failing-miss flash and the camera shake, on game time.
#include "engine/ui/CanvasGroup.h"
#include "src/runner/CameraShake.h"
#include "src/runner/FlashEffect.h"
#include "tests/harness/HeadlessEngine.h"

#include <gtest/gtest.h>

namespace Halvio::test {
namespace {

// Checks the miss flash and the camera shake in a small headless world holding one camera with the
// shake and one canvas group with the flash. The flash gets its group by hand, and one frame runs
// before a test touches anything. Waits for the flash are counted in game time, which the flash
// itself slows.
struct FlashWorld {
    FlashWorld() {
        eng::Object& camera = engine.World().CreateObject("Camera");
        camera.GetTransform().SetLocalPosition({0, 2, -3});
        shake = &camera.AddComponent<CameraShake>();
        eng::Object& flashObject = engine.World().CreateObject("Flash");
        group = &flashObject.AddComponent<eng::CanvasGroup>();
        group->alpha = 0.0f;
        flash = &flashObject.AddComponent<FlashEffect>();
        flash->cg = eng::Ref<eng::CanvasGroup>(group);
        engine.RunFrames(1);
    }
    // Frames until `seconds` more of game time have passed (the flash slows game time down).
    void RunGameSeconds(double seconds) {
        const double until = engine.Ctx().GetTime().GameTime() + seconds;
        while (engine.Ctx().GetTime().GameTime() < until)
            engine.RunFrames(1);
    }
    eng::test::HeadlessEngine engine;
    CameraShake* shake = nullptr;
    eng::CanvasGroup* group = nullptr;
    FlashEffect* flash = nullptr;
};

TEST(Flash, SlowsTheGameAndFlashesForFourTenthsOfGameTime) {
    FlashWorld w;
    eng::Time& time = w.engine.Ctx().GetTime();
    w.flash->MineHit();
    // Halfway through the 0.4 s flash. The waits end on whole frames, so they can overshoot
    // slightly and the values get a tolerance.
    w.RunGameSeconds(0.2);
    EXPECT_NEAR(time.TimeScale(), 0.6f, 0.05f);
    EXPECT_NEAR(w.group->alpha, 0.3f, 0.03f);
    EXPECT_TRUE(w.shake->IsShakingOnce());
    // 0.2 + 0.25 = 0.45 s is past the end, so the speed and alpha must be back exactly.
    w.RunGameSeconds(0.25);
    EXPECT_EQ(time.TimeScale(), 1.0f);
    EXPECT_EQ(w.group->alpha, 0.0f);
}

TEST(Flash, CutShortItLeavesTheGameAtFullSpeed) {
    FlashWorld w;
    w.flash->MineHit();
    w.RunGameSeconds(0.1);
    // Proves the flash is still slowing time; otherwise the last check would pass without testing
    // the cut.
    ASSERT_LT(w.engine.Ctx().GetTime().TimeScale(), 1.0f);
    w.engine.World().Destroy(w.flash->GetObject());
    w.engine.RunFrames(2);
    EXPECT_EQ(w.engine.Ctx().GetTime().TimeScale(), 1.0f);
}

TEST(CameraShake, OneShakeMovesTheCameraAndSettlesAtRest) {
    FlashWorld w;
    const eng::Vec3 rest = w.shake->GetTransform().LocalPosition();
    w.shake->ShakeOnce(5, 5, 0.5f, 0.5f);
    float furthest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        w.engine.RunFrames(1);
        const eng::Vec3 d = w.shake->GetTransform().LocalPosition() - rest;
        // Keeps the peak over 60 frames, since the offset in a single frame may be close to zero.
        furthest = std::max(furthest, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
    }
    EXPECT_GT(furthest, 0.05f);
    w.engine.RunFrames(10);
    EXPECT_FALSE(w.shake->IsShakingOnce());
    const eng::Vec3 end = w.shake->GetTransform().LocalPosition();
    EXPECT_EQ(end.x, rest.x);
    EXPECT_EQ(end.y, rest.y);
    EXPECT_EQ(end.z, rest.z);
}

TEST(CameraShake, SceneDurationRunsOutAtDecreaseFactorSpeed) {
    FlashWorld w;
    w.shake->shakeDuration = 0.5f;
    w.shake->decreaseFactor = 2.0f;
    // At factor 2 the 0.5 s lasts 0.25 s: about 0.1 is left here, and after 0.3 s it must stop at
    // exactly 0, not run on to -0.1.
    w.engine.RunSeconds(0.2f);
    EXPECT_GT(w.shake->shakeDuration, 0.0f);
    w.engine.RunSeconds(0.1f);
    EXPECT_EQ(w.shake->shakeDuration, 0.0f);
}

} // namespace
} // namespace Halvio::test
