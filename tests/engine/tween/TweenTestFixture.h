// A fresh context with the tween subsystem for each test, driven at 60 frames a second.
#pragma once

#include "engine/core/Context.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

namespace eng::test {

inline constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
  protected:
    // The fixed seed makes random results repeat between runs. ctx must stay declared before
    // tweens, whose initialiser calls it.
    eng::Context ctx{42};
    eng::TweenManager& tweens = ctx.Add<eng::TweenManager>();

    // Silences the output only; warnings still reach Recent(), where Warnings() counts them.
    TweenTest() { ctx.GetLog().SetOutputEnabled(false); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            ctx.Frame(kFrame);
    }
    eng::Object& MakeObject(const char* name = "Ball") { return ctx.GetWorld().CreateObject(name); }
    int Warnings() {
        // Counts over the whole life of the context, so a test expecting one warning must not
        // cause others earlier.
        int n = 0;
        for (const auto& line : ctx.GetLog().Recent())
            n += line.level == eng::LogLevel::Warning ? 1 : 0;
        return n;
    }
};

inline void ExpectVec3Near(eng::Vec3 actual, eng::Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace eng::test
