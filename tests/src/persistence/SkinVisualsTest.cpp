// The small visuals around the plate's skin: the colour pulser's ping-pong and the preview's spin.
#include "src/persistence/CubesHelpMaterialTweener.h"
#include "src/persistence/PlayerShopRotator.h"

#include "engine/core/Context.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>

namespace Halvio {
namespace {

// Compares channel by channel with a small tolerance and prints the time, which identifies the
// failing row of a table.
void ExpectColor(eng::Color got, eng::Color want, double at) {
    EXPECT_NEAR(got.r, want.r, 1e-4f) << "at " << at;
    EXPECT_NEAR(got.g, want.g, 1e-4f) << "at " << at;
    EXPECT_NEAR(got.b, want.b, 1e-4f) << "at " << at;
    EXPECT_NEAR(got.a, want.a, 1e-4f) << "at " << at;
}

TEST(CubesHelpMaterialTweener, PingPongsLinearlyBetweenItsColours) {
    CubesHelpMaterialTweener pulse;
    pulse.colorStart = {1, 1, 1, 1};
    pulse.colorEnd = {0, 0, 0, 1};
    struct Row {
        float duration;
        double time;
        float towardsEnd; // 0 at colorStart, 1 at colorEnd
    };
    // One full cycle lasts twice the duration. At time 7.25 with duration 1, 7.25 modulo 2 is
    // 1.25, which is on the way back, so the position is 2 - 1.25 = 0.75. With duration 2, time 3
    // is 1.5 durations and gives 0.5.
    for (Row r : {Row{1, 0, 0}, Row{1, 0.5, 0.5f}, Row{1, 1, 1}, Row{1, 1.5, 0.5f}, Row{1, 2, 0},
                  Row{1, 7.25, 0.75f}, Row{2, 1, 0.5f}, Row{2, 3, 0.5f}, Row{0.5f, 0.25, 0.5f}}) {
        pulse.duration = r.duration;
        ExpectColor(pulse.ColorAt(r.time), eng::Lerp(pulse.colorStart, pulse.colorEnd, r.towardsEnd), r.time);
    }
    pulse.duration = 0;
    ExpectColor(pulse.ColorAt(3.3), pulse.colorStart, 3.3); // no division by zero
}

TEST(CubesHelpMaterialTweener, WritesTheBaseColourOfItsMaterialEachFrame) {
    eng::Context ctx;
    auto material = std::make_shared<eng::Material>("Help");
    auto& pulse = ctx.GetWorld().CreateObject("Pulse").AddComponent<CubesHelpMaterialTweener>();
    pulse.colorStart = {1, 0, 0, 1};
    pulse.colorEnd = {0, 0, 1, 1};
    pulse.material = material;
    // Thirty frames come to about half a second. If the duration is left at its default, the test
    // relies on the pulse having moved well towards blue by then, which the last check confirms.
    for (int i = 0; i < 30; ++i)
        ctx.Frame(1.0f / 60.0f);
    const double t = ctx.GetTime().GameTime();
    ExpectColor(material->GetColor("_BaseColor"), pulse.ColorAt(t), t);
    EXPECT_GT(material->GetColor("_BaseColor").b, 0.3f);
}

TEST(PlayerShopRotator, TurnsBySpeedTimesFrameTime) {
    eng::Context ctx;
    eng::Object& o = ctx.GetWorld().CreateObject("Preview");
    // The speed is in degrees per second for each axis, and 60 frames of 1/60 s turn the object by
    // 90 degrees.
    o.AddComponent<PlayerShopRotator>().speed = {0, 90, 0};
    for (int i = 0; i < 60; ++i)
        ctx.Frame(1.0f / 60.0f);
    // A second at 90 degrees per second about the local Y axis: +X now points along -Z.
    const eng::Vec3 right = o.GetTransform().Rotation() * eng::Vec3{1, 0, 0};
    EXPECT_NEAR(right.x, 0.0f, 1e-3f);
    // The sign matters: a turn in the opposite direction would give +1 here while x would still be
    // zero.
    EXPECT_NEAR(right.z, -1.0f, 1e-3f);
}

} // namespace
} // namespace Halvio
