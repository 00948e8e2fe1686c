/*
 * Checks the math library's interpolation, angle, quaternion and matrix functions against tables
 * of inputs with results worked out beforehand. The clamped and unclamped forms are fed the same
 * rows, so the two can differ only where t leaves 0..1. Rotations are compared through
 * ExpectQuatSame, which ignores the sign of the whole quaternion, and the matrix test compares a
 * built matrix with the same scale, turn and shift done step by step.
 */
#include "engine/math/Math.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// One blend from a to b, with the result expected from each form. From 0 to 10 at t = 1.5, the
// clamped form stops at 10 and the unclamped one goes on to 15.
struct LerpRow {
    float a, b, t;
    float clamped, unclamped;
};

void ExpectQuatSame(Quat actual, Quat expected, float tolerance = 1e-4f) {
    // q and -q are one rotation.
    EXPECT_NEAR(std::fabs(Dot(actual, expected)), 1.0f, tolerance)
        << actual.x << " " << actual.y << " " << actual.z << " " << actual.w;
}

} // namespace

TEST(MathLerp, ClampsTOnlyWhereTheNameSaysSo) {
    // The rows include falling ranges and equal ends: from 10 to 0 at 1.2 the unclamped result is
    // 10 - 12 = -2.
    const LerpRow rows[] = {
        {0, 10, 0.25f, 2.5f, 2.5f}, {0, 10, 0, 0, 0},      {0, 10, 1, 10, 10},
        {0, 10, 1.5f, 10, 15},      {0, 10, -0.5f, 0, -5}, {10, 0, 1.2f, 0, -2},
        {-4, 4, 0.5f, 0, 0},        {3, 3, 7, 3, 3},       {10, 0, -1, 10, 20},
    };
    for (const LerpRow& r : rows) {
        SCOPED_TRACE(testing::Message() << r.a << " -> " << r.b << " at " << r.t);
        EXPECT_FLOAT_EQ(Lerp(r.a, r.b, r.t), r.clamped);
        EXPECT_FLOAT_EQ(LerpUnclamped(r.a, r.b, r.t), r.unclamped);
        // Every vector and colour form agrees with the scalar one, component by component.
        Vec2 v2 = Lerp(Vec2{r.a, -r.a}, Vec2{r.b, -r.b}, r.t);
        // The negated last component runs the opposite way, so mixed-up components would show.
        Vec3 v3 = LerpUnclamped(Vec3{r.a, 0, -r.a}, Vec3{r.b, 0, -r.b}, r.t);
        // Alpha runs from b to a while red runs from a to b. For 0 to 10 at 0.25, red is 2.5 and
        // alpha 7.5, which is why alpha is checked against Lerp with its ends swapped.
        Color c = Lerp(Color{r.a, 0, 0, r.b}, Color{r.b, 0, 0, r.a}, r.t);
        EXPECT_FLOAT_EQ(v2.x, r.clamped);
        EXPECT_FLOAT_EQ(v2.y, -r.clamped);
        EXPECT_FLOAT_EQ(LerpUnclamped(Vec2{r.a, 0}, Vec2{r.b, 0}, r.t).x, r.unclamped);
        EXPECT_FLOAT_EQ(Lerp(Vec3{r.a, 0, 0}, Vec3{r.b, 0, 0}, r.t).x, r.clamped);
        EXPECT_FLOAT_EQ(v3.x, r.unclamped);
        EXPECT_FLOAT_EQ(v3.z, -r.unclamped);
        EXPECT_FLOAT_EQ(c.r, r.clamped);
        EXPECT_FLOAT_EQ(c.a, Lerp(r.b, r.a, r.t));
        EXPECT_FLOAT_EQ(LerpUnclamped(Color{r.a, 0, 0, 0}, Color{r.b, 0, 0, 0}, r.t).r, r.unclamped);
    }
}

TEST(MathLerp, InverseLerpIsClampedAndSafeOnAnEmptyRange) {
    // The result is (v - a) / (b - a), limited to 0..1. A falling range works too: (2.5 - 10) / (0
    // - 10) = 0.75. With a equal to b that would divide by zero, and the answer has to be 0
    // whatever v is.
    struct Row {
        float a, b, v, expected;
    } rows[] = {
        {0, 10, 2.5f, 0.25f}, {0, 10, -5, 0}, {0, 10, 15, 1},
        {10, 0, 2.5f, 0.75f}, {4, 4, 4, 0},   {4, 4, 9, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.v << " in " << r.a << ".." << r.b);
        EXPECT_FLOAT_EQ(InverseLerp(r.a, r.b, r.v), r.expected);
    }
}

TEST(MathSlerp, ClampedStopsAtTheEndsUnclampedKeepsTurning) {
    struct Row {
        float degrees; // from identity about Y
        float t;
        float clampedDeg, unclampedDeg;
    } rows[] = {
        {90, 0.5f, 45, 45},
        {90, 1.5f, 90, 135},
        {90, -0.5f, 0, -45},
        {90, 1, 90, 90},
        // Nearly equal rotations take the normalised-lerp path; it must extrapolate too.
        {1, 2, 1, 2},
        {1, -1, 0, -1},
        // The shorter way: 270 degrees one way is 90 the other.
        {270, 0.5f, -45, -45},
    };
    const Vec3 up = Vec3::Up();
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.degrees << " deg at t " << r.t);
        Quat b = Quat::AngleAxis(r.degrees, up);
        // Starting from identity keeps the expected rotation simple: the shorter angle times t,
        // about the same axis.
        ExpectQuatSame(Slerp(Quat::Identity(), b, r.t), Quat::AngleAxis(r.clampedDeg, up));
        ExpectQuatSame(SlerpUnclamped(Quat::Identity(), b, r.t), Quat::AngleAxis(r.unclampedDeg, up), 2e-4f);
    }
}

TEST(MathAngles, DeltaAngleWrapsAndMoveTowardsStopsOnTheTarget) {
    struct Row {
        // The delta is the shorter signed turn: 350 to 10 is +20, not -340. An exact half turn
        // comes out as -180, so 0 to -540 gives -180 after one full turn is added.
        float current, target, delta;
    } deltas[] = {{0, 90, 90}, {350, 10, 20}, {10, 350, -20}, {0, 180, -180}, {0, -540, -180}, {720, 45, 45}};
    for (const auto& r : deltas)
        EXPECT_FLOAT_EQ(DeltaAngle(r.current, r.target), r.delta) << r.current << " -> " << r.target;

    struct MoveRow {
        // A step is at most maxDelta in either direction and does not overshoot: 10 towards 0 by 4
        // gives 6, while 0 towards 10 by 30 stops at 10.
        float current, target, maxDelta, expected;
    } moves[] = {{0, 10, 3, 3}, {0, 10, 30, 10}, {10, 0, 4, 6}, {5, 5, 1, 5}};
    for (const auto& r : moves)
        EXPECT_FLOAT_EQ(MoveTowards(r.current, r.target, r.maxDelta), r.expected);
}

// Content angles are written Z first, then X, then Y; a different order turns objects wrongly
// only for combined rotations, so every row mixes axes.
TEST(MathQuat, EulerAppliesZThenXThenYAndRoundTrips) {
    const Vec3 rows[] = {{30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {30, 45, 60}, {-20, 170, 5}, {80, 270, 350}};
    for (Vec3 e : rows) {
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
        Quat q = Quat::Euler(e);
        // A product applies its rightmost factor first, so this turns about Z, then X, then Y.
        Quat composed = Quat::AngleAxis(e.y, Vec3::Up()) * Quat::AngleAxis(e.x, Vec3::Right()) *
                        Quat::AngleAxis(e.z, Vec3::Forward());
        ExpectQuatSame(q, composed);
        ExpectQuatSame(Quat::Euler(q.EulerAngles()), q);
    }
    // Positive Y turns +Z towards +X.
    Vec3 turned = Quat::Euler(0, 90, 0) * Vec3::Forward();
    EXPECT_NEAR(turned.x, 1, 1e-5f);
    EXPECT_NEAR(turned.z, 0, 1e-5f);
}

TEST(MathMat4, TrsInverseUndoesThePoseAndPointsMapAsTheTransformSays) {
    const Vec3 t{1, -2, 3};
    const Quat r = Quat::Euler(10, 20, 30);
    const Vec3 s{2, 0.5f, 3};
    const Mat4 m = Mat4::TRS(t, r, s);
    const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {-3, 4, 0.25f}};
    for (Vec3 p : points) {
        Vec3 world = m.MultiplyPoint3x4(p);
        // Scale comes first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0) before
        // it is turned. The uneven scale makes a swapped order visible.
        Vec3 expected = t + r * Scale(p, s);
        EXPECT_NEAR(world.x, expected.x, 1e-4f);
        EXPECT_NEAR(world.y, expected.y, 1e-4f);
        EXPECT_NEAR(world.z, expected.z, 1e-4f);
        // The inverse is applied to the matrix's own output, so this checks that the two undo each
        // other.
        Vec3 back = m.Inverse().MultiplyPoint3x4(world);
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
        EXPECT_NEAR(back.z, p.z, 1e-4f);
    }
}
