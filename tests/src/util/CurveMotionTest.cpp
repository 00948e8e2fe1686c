#include "src/util/CurveUtils.h"
#include "src/util/ObjectMover.h"
#include "src/util/TransformCurve.h"
#include "tests/harness/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <optional>

namespace Halvio {
namespace {

using eng::AnimationCurve;
using eng::Vec3;

constexpr float kStep = eng::test::HeadlessEngine::kStep;

struct Owner : eng::Component {};

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

class CurveMotion : public ::testing::Test {
  protected:
    CurveMotion() { engine.RunFrames(1); } // so the frame time is the fixed step from the start
    eng::test::HeadlessEngine engine;
    eng::Object& Make(const char* name, Vec3 at) {
        eng::Object& o = engine.World().CreateObject(name);
        o.GetTransform().SetPosition(at);
        return o;
    }
    Owner& OwnerOf(eng::Object& o) { return o.AddComponent<Owner>(); }
};

// A response curve that ends at half the way: whatever the curve says at the end, one frame after
// the step that reaches the duration the object stands exactly on the target.
TEST_F(CurveMotion, OneFrameAfterTheLastStepTheObjectIsExactlyOnTheTarget) {
    struct Row {
        const char* what;
        float duration;
        AnimationCurve curve;
        int stepsToDuration; // the first step (at the start) included
    };
    const Row rows[] = {
        {"a linear flight", 0.49f, AnimationCurve::Linear(0, 0, 1, 1), 30},
        {"a curve that stops halfway", 0.095f, AnimationCurve::Linear(0, 0, 1, 0.5f), 6},
        {"a longer one", 0.105f, AnimationCurve::Linear(0, 0, 1, 0.5f), 7},
    };
    const Vec3 start{1, 2, 3}, control{5, 4, 3}, target{-1, 3.5f, 3};
    for (const Row& row : rows) {
        eng::Object& ball = Make("Ball", start);
        bool done = false;
        Owner& owner = OwnerOf(ball);
        auto flight = [](eng::Object* o, Vec3 c, Vec3 t, float d, AnimationCurve curve,
                         bool* flag) -> eng::Routine {
            co_await TransformCurve::Curve(o, c, t, d, curve);
            *flag = true;
        };
        owner.StartRoutine(flight(&ball, control, target, row.duration, row.curve, &done));
        // The first step has already moved by one frame time.
        const float t1 = row.curve.Evaluate(kStep / row.duration);
        ExpectNear(ball.GetTransform().Position(), CurveUtils::Bezier(start, control, target, t1), row.what);
        engine.RunFrames(row.stepsToDuration - 1);
        EXPECT_FALSE(done) << row.what << ": the step that reaches the duration is not the last";
        ExpectNear(ball.GetTransform().Position(),
                   CurveUtils::Bezier(start, control, target, row.curve.Evaluate(1.0f)), row.what);
        engine.RunFrames(1);
        EXPECT_TRUE(done) << row.what;
        EXPECT_EQ(ball.GetTransform().Position(), target) << row.what;
        engine.World().Destroy(ball);
        engine.RunFrames(1);
    }
}

TEST_F(CurveMotion, ADurationOfZeroPlacesTheObjectOnTheTargetInTheFirstStep) {
    eng::Object& ball = Make("Ball", {0, 0, 0});
    eng::RoutineHandle h = OwnerOf(ball).StartRoutine(
        TransformCurve::Curve(&ball, {3, 3, 3}, {1, 2, 3}, 0.0f, AnimationCurve::Linear(0, 0, 1, 1)));
    EXPECT_EQ(ball.GetTransform().Position(), (Vec3{1, 2, 3}));
    EXPECT_FALSE(h.Running());
}

// In the parent's space the path moves with the parent; in world space it does not.
TEST_F(CurveMotion, LocalSpaceFollowsTheParent) {
    eng::Object& parent = Make("Parent", {10, 0, 0});
    for (bool worldSpace : {true, false}) {
        eng::Object& ball = Make("Ball", {0, 0, 0});
        ball.GetTransform().SetParent(&parent.GetTransform(), false);
        OwnerOf(parent).StartRoutine(CurveUtils::Curve(&ball, {0, 2, 0}, {0, 0, 4}, 0.2f,
                                                       AnimationCurve::Linear(0, 0, 1, 1), worldSpace));
        engine.RunFrames(30);
        if (worldSpace) {
            EXPECT_EQ(ball.GetTransform().Position(), (Vec3{0, 0, 4}));
        } else {
            EXPECT_EQ(ball.GetTransform().LocalPosition(), (Vec3{0, 0, 4}));
            EXPECT_EQ(ball.GetTransform().Position(), (Vec3{10, 0, 4}));
        }
        engine.World().Destroy(ball);
        engine.RunFrames(1);
    }
}

// The routine is owned by another object; the moved one going away mid-flight ends it quietly.
TEST_F(CurveMotion, AFlightEndsWhenItsObjectIsDestroyed) {
    eng::Object& host = Make("Host", {0, 0, 0});
    eng::Object& ball = Make("Ball", {0, 0, 0});
    eng::RoutineHandle h = OwnerOf(host).StartRoutine(
        TransformCurve::Curve(&ball, {0, 5, 0}, {0, 0, 5}, 1.0f, AnimationCurve::Linear(0, 0, 1, 1)));
    engine.RunFrames(5);
    engine.World().Destroy(ball);
    engine.RunFrames(2);
    EXPECT_FALSE(h.Running());
}

class ObjectMoverTest : public CurveMotion {
  protected:
    ObjectMover& Mover(Vec3 at) {
        eng::Object& o = Make("Mover", at);
        return o.AddComponent<ObjectMover>();
    }
};

// Frames of 1/60 s: a delay costs whole frames (even 0.01 s), then the move advances; a time of 0
// completes in the first frame after the delay.
TEST_F(ObjectMoverTest, DelaysCostWholeFramesAndAZeroTimeCompletesAtOnce) {
    struct Row {
        float time, delay;
        int framesToComplete;
    };
    const Row rows[] = {
        {0.0f, 0.0f, 1}, {0.0f, 0.01f, 2}, {0.0f, 0.02f, 3}, {0.1f, 0.0f, 6}, {0.1f, 0.01f, 7}};
    for (const Row& row : rows) {
        ObjectMover& m = Mover({0, 0, 0});
        int calls = 0;
        m.MoveTo({6, 0, 0}, row.time, row.delay, [&] { ++calls; });
        int frames = 0;
        while (m.IsMoving() && frames < 100) {
            engine.RunFrames(1);
            ++frames;
        }
        EXPECT_EQ(frames, row.framesToComplete) << "time " << row.time << ", delay " << row.delay;
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(m.GetTransform().Position(), (Vec3{6, 0, 0}));
        engine.World().Destroy(m.GetObject());
        engine.RunFrames(1);
    }
}

// Each axis follows its own curve; a curve below 1 at the end leaves the object short.
TEST_F(ObjectMoverTest, EachAxisFollowsItsCurveAndAShortCurveStopsShort) {
    ObjectMover& m = Mover({0, 0, 0});
    m.yCurve = AnimationCurve::Linear(0, 0, 1, 0.5f);
    m.zCurve = AnimationCurve::Linear(0, 0, 1, 0.0f);
    m.MoveTo({6, 6, 6}, 0.5f, 0.0f, nullptr);
    engine.RunFrames(15);
    ExpectNear(m.GetTransform().Position(), {3, 1.5f, 0}, "halfway");
    engine.RunFrames(15);
    EXPECT_FALSE(m.IsMoving());
    ExpectNear(m.GetTransform().Position(), {6, 3, 0}, "at the end");
}

TEST_F(ObjectMoverTest, ASecondMoveRestartsFromWhereItIsAndDropsTheFirstCallback) {
    ObjectMover& m = Mover({0, 0, 0});
    int first = 0, second = 0;
    m.MoveTo({6, 0, 0}, 0.5f, 0.0f, [&] { ++first; });
    engine.RunFrames(15);
    const Vec3 mid = m.GetTransform().Position();
    m.MoveTo({mid.x, 4, 0}, 0.5f, 0.0f, [&] { ++second; });
    EXPECT_EQ(m.startMovePosition, mid);
    engine.RunFrames(40);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    ExpectNear(m.GetTransform().Position(), {mid.x, 4, 0}, "the second target");

    // Stopped: it stays, and no callback comes.
    m.MoveTo({0, 0, 0}, 0.5f, 0.0f, [&] { ++first; });
    engine.RunFrames(5);
    m.StopMoving();
    const Vec3 stopped = m.GetTransform().Position();
    engine.RunFrames(40);
    EXPECT_EQ(m.GetTransform().Position(), stopped);
    EXPECT_EQ(first, 0);
}

} // namespace
} // namespace Halvio
