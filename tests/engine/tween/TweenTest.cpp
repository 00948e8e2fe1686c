/*
 * Runs tweens over whole frames of 1/60 s and compares what they write with values worked out by
 * hand, so 30 frames stand for half a second. A test makes a tween through the manager, configures
 * it by chaining calls on the returned handle, steps the context, then checks both the value and
 * the state of the handle. Fixture tests share one context and manager per test, while ShakeTrace
 * and the handle lifetime test build a context of their own and reach its manager through
 * tween::Manager(). Linear easing is set where a midway value should be a plain fraction of the
 * way.
 */
#include "TweenTestFixture.h"

#include "engine/core/Material.h"

#include <cmath>
#include <string>
#include <vector>

using namespace eng;
using eng::test::ExpectVec3Near;
using eng::test::kFrame;
using eng::test::TweenTest;

namespace {

// A float the tween writes through a getter and a setter, counting the writes.
struct Value {
    // The lambdas in To capture this, so a Value has to stay alive and at the same address for as
    // long as frames run its tween.
    float v = 0.0f;
    int writes = 0;
    TweenHandle To(float end, float seconds) {
        return tween::Manager().To([this] { return v; },
                                   [this](float x) {
                                       v = x;
                                       ++writes;
                                   },
                                   end, seconds);
    }
};

// [SECTION] Values over time

TEST_F(TweenTest, LinearTweenReachesItsEndAndDies) {
    Value x;
    TweenHandle h = x.To(10.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(x.v, 5.0f, 1e-3f);
    EXPECT_TRUE(h.IsPlaying());
    Frames(30);
    // Compared exactly, unlike the midway value: the last write has to be the end value itself,
    // not a sum of frame times that comes close to it.
    EXPECT_EQ(x.v, 10.0f);
    EXPECT_FALSE(h.IsActive());
    const int writes = x.writes;
    Frames(5);
    EXPECT_EQ(x.writes, writes) << "a finished tween keeps writing";
}

TEST_F(TweenTest, TweensWithoutAnEaseUseTheProjectDefault) {
    EXPECT_EQ(tweens.GetSettings().defaultEase, Ease::OutQuad);
    // The default changes between the two calls and before any frame runs. Since a still follows
    // OutQuad, the default ease is taken when a tween is made, not when it first updates.
    Value a, b;
    a.To(10.0f, 1.0f);
    tweens.GetSettings().defaultEase = Ease::Linear;
    b.To(10.0f, 1.0f);
    Frames(30);
    EXPECT_NEAR(a.v, 7.5f, 1e-3f); // OutQuad(0.5) = 0.75
    EXPECT_NEAR(b.v, 5.0f, 1e-3f);
}

TEST_F(TweenTest, CurveEaseShapesTheTween) {
    Value x;
    // Any callable from progress to progress can serve as the ease. Halfway it gives 0.5 cubed =
    // 0.125, and 8 * 0.125 = 1.
    x.To(8.0f, 1.0f).SetEase([](float t) { return t * t * t; });
    Frames(30);
    EXPECT_NEAR(x.v, 1.0f, 1e-3f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsNotWhenMade) {
    Value x;
    x.To(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    x.v = 4.0f; // changed during the delay
    // These 30 frames use up the delay exactly, and the tween must not write during them. The next
    // 30 cover half of the way from 4 to 10: 4 + 6 * 0.5 = 7.
    Frames(30);
    EXPECT_EQ(x.v, 4.0f);
    Frames(30);
    EXPECT_NEAR(x.v, 7.0f, 1e-3f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    Object& o = MakeObject();
    o.GetTransform().SetLocalPosition({2, 1, 0});
    // The end is added to the start on each axis: (2, 1, 0) + (1, 0, -1) = (3, 1, -1).
    tweens.LocalMove(o.GetTransform(), {1, 0, -1}, 0.5f).SetRelative();
    Frames(30);
    ExpectVec3Near(o.GetTransform().LocalPosition(), {3, 1, -1});
}

TEST_F(TweenTest, FromJumpsToTheGivenValueAtOnceAndPlaysBack) {
    Value x;
    x.v = 3.0f;
    // From swaps the ends, so the tween runs from 10 back to the 3 that x held. It writes 10
    // inside this call, before any frame. After the 60 frames of delay, 30 more give 10 - 7 * 0.5
    // = 6.5.
    x.To(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(1.0f).From();
    EXPECT_EQ(x.v, 10.0f) << "the from value shows before the first frame, delay or not";
    Frames(60);
    EXPECT_EQ(x.v, 10.0f);
    Frames(30);
    EXPECT_NEAR(x.v, 6.5f, 1e-3f);
    Frames(30);
    EXPECT_EQ(x.v, 3.0f);
}

TEST_F(TweenTest, RelativeFromStartsAtAnOffset) {
    Value x;
    x.v = 1.0f;
    // With true the given value is an offset from the current one: the tween starts at 1 + 2 = 3
    // and plays back to 1.
    x.To(2.0f, 1.0f).From(true);
    EXPECT_EQ(x.v, 3.0f);
    Frames(60);
    EXPECT_EQ(x.v, 1.0f);
}

TEST_F(TweenTest, SnappingRoundsEveryValue) {
    Value x;
    x.To(10.0f, 1.0f).SetEase(Ease::Linear).SetSnapping();
    // Steps frame by frame because Frames() would only let the final value be seen, and that is
    // whole even without snapping.
    for (int i = 0; i < 60; ++i) {
        ctx.Frame(kFrame);
        EXPECT_EQ(x.v, std::round(x.v));
    }
    EXPECT_EQ(x.v, 10.0f);
}

// [SECTION] Loops

struct LoopRow {
    // A count of -1 loops without end.
    int loops;
    LoopType type;
    int frames;
    float expected;
};

// Each row runs as a test of its own with a fresh context, so no tween carries over from one row
// to the next.
class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopRow> {};

TEST_P(TweenLoops, ValueAfterFrames) {
    const LoopRow& row = GetParam();
    Value x;
    x.To(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(row.loops, row.type);
    Frames(row.frames);
    EXPECT_NEAR(x.v, row.expected, 1e-3f);
}

// One loop lasts 60 frames. At frame 75 the tween is a quarter into its second loop: Restart gives
// 0.25, while Yoyo runs backward and gives 1 - 0.25 = 0.75. Frame 555 is 9.25 loops, so the
// endless yoyo is in its tenth loop, again a backward one.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenLoops,
    ::testing::Values(LoopRow{2, LoopType::Restart, 75, 0.25f}, LoopRow{2, LoopType::Yoyo, 75, 0.75f},
                      LoopRow{2, LoopType::Yoyo, 120, 0.0f}, LoopRow{3, LoopType::Yoyo, 180, 1.0f},
                      LoopRow{3, LoopType::Restart, 180, 1.0f}, LoopRow{-1, LoopType::Restart, 615, 0.25f},
                      LoopRow{-1, LoopType::Yoyo, 555, 0.75f}));

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    Value x;
    int completes = 0, steps = 0;
    TweenHandle h =
        x.To(1.0f, 0.5f).SetLoops(-1).OnComplete([&] { ++completes; }).OnStepComplete([&] { ++steps; });
    // 600 frames are 10 s, which is 20 loops of 0.5 s. The step callback fires at the end of each
    // loop, the complete callback not at all.
    Frames(600);
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(steps, 20);
    // By default Duration counts the loops, so an endless tween is infinitely long; passing false
    // asks for a single loop.
    EXPECT_EQ(h.Duration(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(h.Duration(false), 0.5f);
}

// [SECTION] Kill and complete

TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueWhereItIs) {
    Value x;
    TweenHandle h = x.To(10.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    h.Kill();
    // The value is kept to compare exactly later: after the kill not even a tiny further write is
    // allowed.
    const float at = x.v;
    EXPECT_NEAR(at, 5.0f, 1e-3f);
    EXPECT_FALSE(h.IsActive());
    Frames(60);
    EXPECT_EQ(x.v, at);
}

struct CompleteRow {
    int loops;
    LoopType type;
    float expected;
};

class TweenKillCompleting : public TweenTest, public ::testing::WithParamInterface<CompleteRow> {};

// Completing jumps to where the last loop ends: for a yoyo with an even count, back to the start.
TEST_P(TweenKillCompleting, JumpsToWhereTheLastLoopEnds) {
    const CompleteRow& row = GetParam();
    Value x;
    x.v = 2.0f;
    int completes = 0;
    TweenHandle h = x.To(10.0f, 1.0f).SetLoops(row.loops, row.type).OnComplete([&] { ++completes; });
    // A third of the way into the first loop, so the value is far from both 2 and 10 and only the
    // jump can produce the expected result.
    Frames(20);
    // Kill(true) completes before it kills: it writes the final value and runs OnComplete once.
    // The later frames show that nothing is written after it.
    h.Kill(true);
    EXPECT_EQ(x.v, row.expected);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());
    Frames(10);
    EXPECT_EQ(x.v, row.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TweenKillCompleting,
                         ::testing::Values(CompleteRow{1, LoopType::Restart, 10.0f},
                                           CompleteRow{3, LoopType::Restart, 10.0f},
                                           CompleteRow{2, LoopType::Yoyo, 2.0f},
                                           CompleteRow{3, LoopType::Yoyo, 10.0f},
                                           CompleteRow{4, LoopType::Yoyo, 2.0f}));

TEST_F(TweenTest, CompletingAnEndlessYoyoEndsTheLoopItIsIn) {
    // An endless tween has no last loop to jump to, so the direction of the current loop decides.
    // After 30 frames a is going forward and ends at 1; after 90 frames b is on its way back and
    // ends at 0.
    Value forward, backward;
    TweenHandle a = forward.To(1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    TweenHandle b = backward.To(1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Frames(30);
    a.Complete();
    Frames(60); // b is now in its second, backward loop
    b.Complete();
    EXPECT_EQ(forward.v, 1.0f);
    EXPECT_EQ(backward.v, 0.0f);
}

TEST_F(TweenTest, CompleteBeforeTheFirstFrameStillReadsTheStart) {
    Object& o = MakeObject();
    o.GetTransform().SetLocalPosition({1, 1, 1});
    // The delay keeps the tween from having started when Complete is called. Only x is tweened, so
    // y and z must keep the 1 they had.
    TweenHandle h = tweens.LocalMoveX(o.GetTransform(), 5.0f, 1.0f).SetDelay(3.0f);
    h.Complete();
    ExpectVec3Near(o.GetTransform().LocalPosition(), {5, 1, 1});
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, CallbacksRunInOrderAndOnce) {
    Value x;
    std::vector<std::string> log;
    int updates = 0;
    x.To(1.0f, 0.1f).OnUpdate([&] { ++updates; }).OnComplete([&] { log.push_back("complete"); }).OnKill([&] {
        log.push_back("kill");
    });
    Frames(20);
    // The count includes the update that finishes the tween, and the 14 frames after it add none.
    EXPECT_EQ(updates, 6); // 0.1 s at 60 fps
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, AutoKillOffKeepsAFinishedTweenForRestart) {
    Value x;
    int completes = 0;
    TweenHandle h =
        x.To(1.0f, 0.5f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completes; });
    // The tween ends after 30 of these 40 frames. Without auto kill it stays active and complete
    // but no longer plays, so the handle can still restart it.
    Frames(40);
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    EXPECT_FALSE(h.IsPlaying());
    h.Restart();
    EXPECT_EQ(x.v, 0.0f) << "restart shows the start at once";
    // 15 frames are half of the 0.5 s. The 30 after them carry the second run past its end, which
    // makes the second completion.
    Frames(15);
    EXPECT_NEAR(x.v, 0.5f, 1e-3f);
    Frames(30);
    EXPECT_EQ(completes, 2);
    // With auto kill off, finishing does not free the tween; it stays active until it is killed
    // explicitly.
    h.Kill();
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, PauseHoldsTheValueAndPlayResumes) {
    Value x;
    TweenHandle h = x.To(1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(15);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    // Paused frames must not count towards progress: 15 frames before and 15 after the pause give
    // 0.5, as if these 30 had never passed.
    Frames(30);
    EXPECT_NEAR(x.v, 0.25f, 1e-3f);
    h.Play();
    Frames(15);
    EXPECT_NEAR(x.v, 0.5f, 1e-3f);
}

// [SECTION] Handles

TEST_F(TweenTest, DeadHandleDoesNothing) {
    Value x;
    TweenHandle h = x.To(1.0f, 0.1f);
    Frames(10);
    ASSERT_FALSE(h.IsActive());
    const float at = x.v;
    // Each setter still returns a handle when the tween is dead, so a chain can run to its end
    // without a check. The FAIL in the callback catches a Complete or Kill(true) that gets through
    // after all.
    h.SetEase(Ease::InBack).SetLoops(3).SetDelay(1).OnComplete([] { FAIL(); }).Restart();
    h.Complete();
    h.Kill(true);
    Frames(10);
    EXPECT_EQ(x.v, at);
    EXPECT_EQ(h.Duration(), 0.0f);
    // A handle that never had a tween behaves like one whose tween has died.
    TweenHandle none;
    none.Kill(true);
    EXPECT_FALSE(none.IsActive());
}

// The slot of a dead tween is reused; its old handle must not reach the new tween.
TEST_F(TweenTest, OldHandleDoesNotReachATweenInTheReusedSlot) {
    Value a, b;
    TweenHandle old = a.To(1.0f, 0.05f);
    Frames(5);
    ASSERT_FALSE(old.IsActive());
    Frames(1);
    TweenHandle fresh = b.To(1.0f, 1.0f);
    EXPECT_EQ(fresh.Id().index, old.Id().index) << "the pool reuses freed slots first";
    // Both handles now hold the same index, so the index alone cannot tell them apart. If it were
    // the only check, these calls would stop the new tween.
    old.Kill();
    old.Pause();
    EXPECT_TRUE(fresh.IsPlaying());
}

TEST_F(TweenTest, HandleOutlivingItsContextIsSafe) {
    // Both handles are declared outside the inner block so that they outlive the context and the
    // manager they point to.
    TweenHandle h;
    SequenceHandle s;
    {
        // Creating a context makes it the current one, so tween::Manager() below returns its
        // manager and not the one of the fixture.
        Context other;
        other.Add<TweenManager>();
        h = tween::Manager().To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
        s = tween::Manager().Sequence();
        EXPECT_TRUE(h.IsActive());
    }
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(h.Owner(), nullptr);
    h.Kill(true);
    // Appending a dead tween to a dead sequence, and completing that, must also do nothing.
    s.Append(h).Complete();
    EXPECT_EQ(&tween::Manager(), &tweens) << "the outer context is current again";
}

// [SECTION] Clocks

TEST_F(TweenTest, IndependentTweenRunsWhileTimeScaleIsZero) {
    ctx.GetTime().SetTimeScale(0.0f);
    Value scaled, independent;
    scaled.To(1.0f, 1.0f).SetEase(Ease::Linear);
    // SetUpdate(true) puts the tween on unscaled time, so it gets half way in 30 frames while the
    // other one stands still.
    independent.To(1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Frames(30);
    EXPECT_EQ(scaled.v, 0.0f);
    EXPECT_NEAR(independent.v, 0.5f, 1e-3f);
}

TEST_F(TweenTest, TimeScaleSpeedsUpScaledTweens) {
    ctx.GetTime().SetTimeScale(2.0f);
    Value x;
    x.To(1.0f, 1.0f).SetEase(Ease::Linear);
    // 15 frames are 0.25 s of real time, doubled by the scale to 0.5 s of tween time.
    Frames(15);
    EXPECT_NEAR(x.v, 0.5f, 1e-3f);
}

TEST_F(TweenTest, DelayedCallIgnoresTheTimeScaleUnlessAsked) {
    ctx.GetTime().SetTimeScale(0.0f);
    int real = 0, scaled = 0;
    tweens.DelayedCall(0.5f, [&] { ++real; });
    // The last argument turns off the default of ignoring the time scale. At scale 0 this call
    // never comes due.
    tweens.DelayedCall(
        0.5f, [&] { ++scaled; }, false);
    // The call is due after 30 frames. Checking at 29 and at 30 pins the exact frame, and the 60
    // after that show that it does not repeat.
    Frames(29);
    EXPECT_EQ(real, 0);
    Frames(1);
    EXPECT_EQ(real, 1);
    Frames(60);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
}

// A setter that moves a rigid body must run inside the physics step, once per step.
TEST_F(TweenTest, PhysicsTweenAdvancesOnThePhysicsStep) {
    // Only the address of body matters: it is the target by which Kill finds the tween.
    int body = 0;
    Vec3 position{0, 0, 0};
    std::vector<float> stepTimes;
    int outsideStep = 0;
    TweenHandle h = tweens.MoveBody(
        &body, [&] { return position; },
        [&](Vec3 p) {
            position = p;
            if (!ctx.GetTime().InFixedStep()) ++outsideStep;
            stepTimes.push_back(ctx.GetTime().TimeF());
        },
        {1, 0, 0}, 0.2f);
    h.SetEase(Ease::Linear);
    Frames(3); // 0.05 s: two steps of 0.02
    EXPECT_EQ(stepTimes.size(), 2u);
    // Two steps of 0.02 s out of 0.2 s are a fifth of the way, even though 0.05 s of frame time
    // has passed.
    EXPECT_NEAR(position.x, 0.2f, 1e-4f);
    Frames(20);
    EXPECT_EQ(outsideStep, 0);
    // 0.2 s divided into steps of 0.02 s gives ten writes, and the steps after the end add none.
    EXPECT_EQ(stepTimes.size(), 10u);
    EXPECT_EQ(position.x, 1.0f);
    EXPECT_FALSE(h.IsActive());
    // Kill by target returns how many tweens it killed; 0 shows that the finished one is no longer
    // found under its target.
    EXPECT_EQ(tweens.Kill(&body), 0);
}

// [SECTION] Shortcuts

TEST_F(TweenTest, TransformShortcutsWriteTheirChannel) {
    Object& parent = MakeObject("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    Object& o = ctx.GetWorld().CreateObject("Child", &parent.GetTransform());
    Transform& t = o.GetTransform();
    t.SetLocalPosition({1, 2, 3});

    // Move works in world space. With the parent at x = 10, reaching world x = 0 takes a local x
    // of -10. The 31 frames are the 30 of the tween and one to spare.
    tweens.Move(t, {0, 5, 0}, 0.5f);
    Frames(31);
    ExpectVec3Near(t.Position(), {0, 5, 0});
    ExpectVec3Near(t.LocalPosition(), {-10, 5, 0});

    tweens.MoveZ(t, 7.0f, 0.5f);
    Frames(31);
    ExpectVec3Near(t.Position(), {0, 5, 7});

    // Two axes of one transform at once: each keeps the other's progress.
    tweens.LocalMoveX(t, 1.0f, 0.5f);
    tweens.LocalMoveY(t, -1.0f, 0.25f);
    Frames(31);
    ExpectVec3Near(t.LocalPosition(), {1, -1, 7});

    // A single number scales all three axes; ScaleY below must then leave x and z at 2.
    tweens.Scale(t, 2.0f, 0.5f);
    Frames(31);
    ExpectVec3Near(t.LocalScale(), {2, 2, 2});
    tweens.ScaleY(t, 0.5f, 0.5f);
    Frames(31);
    ExpectVec3Near(t.LocalScale(), {2, 0.5f, 2});

    Quat target = Quat::Euler(0, 90, 0);
    tweens.LocalRotate(t, target, 0.5f);
    Frames(31);
    EXPECT_LT(Angle(t.LocalRotation(), target), 0.01f);

    // Turning the parent makes world and local rotation differ, so the check fails if Rotate
    // writes the local one.
    parent.GetTransform().SetRotation(Quat::Euler(0, 0, 45));
    tweens.Rotate(t, Quat::Identity(), 0.5f);
    Frames(31);
    EXPECT_LT(Angle(t.Rotation(), Quat::Identity()), 0.01f);
}

TEST_F(TweenTest, EulerRotationBeyond360TurnsTheWholeWay) {
    Transform& t = MakeObject().GetTransform();
    tweens.LocalRotate(t, Vec3{0, 720, 0}, 1.0f, RotateMode::Beyond360).SetEase(Ease::Linear);
    Frames(15); // a quarter: 180 degrees
    EXPECT_LT(Angle(t.LocalRotation(), Quat::Euler(0, 180, 0)), 0.05f);
    Frames(15); // half: a full turn
    EXPECT_LT(Angle(t.LocalRotation(), Quat::Identity()), 0.05f);

    // Without Beyond360 the same kind of call takes the shortest way, so 270 degrees become a turn
    // of -90.
    Transform& fast = MakeObject().GetTransform();
    tweens.LocalRotate(fast, Vec3{0, 270, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(30); // shortest way: -90 degrees, half of it
    EXPECT_LT(Angle(fast.LocalRotation(), Quat::Euler(0, -45, 0)), 0.05f);
}

TEST_F(TweenTest, OvershootingEaseOvershootsRotationsToo) {
    Transform& t = MakeObject().GetTransform();
    tweens.LocalRotate(t, Quat::Euler(0, 90, 0), 1.0f).SetEase(Ease::OutBack);
    // A rotation blend that clamps its factor to 1 would stop at 90 degrees, and this test would
    // fail.
    Frames(42); // OutBack peaks past 1 around t = 0.7
    Vec3 e = t.LocalEulerAngles();
    EXPECT_GT(e.y, 90.5f);
}

TEST_F(TweenTest, MaterialTintAndFade) {
    auto shared = std::make_shared<Material>("Ball");
    shared->SetColor(Color{1, 1, 1, 1});
    shared->SetColor("_EmissionColor", Color{0, 0, 0, 1});
    // Two tweens run on one material at once, each on its own colour property. After 15 frames the
    // tint is half done, with red at 0.5, and the shorter fade has just ended.
    tweens.Tint(shared, Color{0, 0.5f, 1, 1}, 0.5f).SetEase(Ease::Linear);
    tweens.Fade(shared, 0.0f, 0.25f, "_EmissionColor").SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(shared->GetColor().r, 0.5f, 1e-3f);
    EXPECT_NEAR(shared->GetColor("_EmissionColor").a, 0.0f, 1e-3f);
    Frames(20);
    Color c = shared->GetColor();
    EXPECT_NEAR(c.r, 0.0f, 1e-4f);
    EXPECT_NEAR(c.g, 0.5f, 1e-4f);
    EXPECT_NEAR(c.b, 1.0f, 1e-4f);
    EXPECT_EQ(shared->GetColor("_EmissionColor").r, 0.0f) << "Fade changes alpha only";
    EXPECT_EQ(tweens.Kill(shared), 0);
}

TEST_F(TweenTest, GenericVectorColorAndQuatTweens) {
    Vec2 v2{};
    Vec3 v3{};
    Color c{0, 0, 0, 0};
    Quat q = Quat::Identity();
    // The type the getter returns selects the overload. Only the quaternion is checked midway, so
    // only it needs the linear ease: half of 90 degrees is 45.
    tweens.To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{2, 4}, 0.5f);
    tweens.To([&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3{1, 2, 3}, 0.5f);
    tweens.To([&] { return c; }, [&](Color v) { c = v; }, Color{1, 1, 1, 1}, 0.5f);
    tween::Manager()
        .To([&] { return q; }, [&](Quat v) { q = v; }, Quat::Euler(90, 0, 0), 0.5f)
        .SetEase(Ease::Linear);
    Frames(15);
    EXPECT_LT(std::fabs(Angle(q, Quat::Identity()) - 45.0f), 0.05f);
    Frames(20);
    EXPECT_EQ(v2, (Vec2{2, 4}));
    EXPECT_EQ(v3, (Vec3{1, 2, 3}));
    EXPECT_EQ(c, (Color{1, 1, 1, 1}));
    EXPECT_LT(Angle(q, Quat::Euler(90, 0, 0)), 0.01f);
}

TEST_F(TweenTest, MissingGetterOrSetterGivesADeadHandleAndAWarning) {
    TweenHandle h = tweens.To(
        std::function<float()>{}, [](float) {}, 1.0f, 1.0f);
    EXPECT_FALSE(h.IsActive());
    // Read before the null material is tried, so the count covers only the empty getter.
    EXPECT_EQ(Warnings(), 1);
    EXPECT_FALSE(tweens.Tint(nullptr, Color::Black(), 1.0f).IsActive());
}

// [SECTION] Shakes

std::vector<Vec3> ShakeTrace(uint64_t seed) {
    // The context takes the seed and the shake draws its random numbers from it, so one seed
    // stands for one trace. The last of the 31 samples lies after the 0.5 s shake has ended.
    Context c(seed);
    c.Add<TweenManager>();
    Transform& t = c.GetWorld().CreateObject("Cam").GetTransform();
    t.SetLocalPosition({1, 2, 3});
    tween::Manager().ShakePosition(t, 0.5f, Vec3{1, 0.5f, 0}, 20, 90);
    std::vector<Vec3> trace;
    for (int i = 0; i < 31; ++i) {
        c.Frame(kFrame);
        trace.push_back(t.LocalPosition());
    }
    return trace;
}

TEST(TweenShake, PositionShakeStaysInsideItsStrengthAndReturnsToStart) {
    std::vector<Vec3> trace = ShakeTrace(7);
    float widest = 0.0f;
    for (Vec3 p : trace) {
        Vec3 off = p - Vec3{1, 2, 3};
        EXPECT_LE(std::fabs(off.x), 1.0f + 1e-4f);
        EXPECT_LE(std::fabs(off.y), 0.5f + 1e-4f);
        EXPECT_EQ(off.z, 0.0f) << "a zero strength axis stays still";
        widest = std::max(widest, off.Length());
    }
    // Without this lower bound a shake that never moves would pass all the limits above.
    EXPECT_GT(widest, 0.2f) << "it shook";
    EXPECT_EQ(trace.back(), (Vec3{1, 2, 3}));
}

TEST(TweenShake, SameSeedSameShake) {
    EXPECT_EQ(ShakeTrace(7), ShakeTrace(7));
    EXPECT_NE(ShakeTrace(7), ShakeTrace(8));
}

TEST_F(TweenTest, RotationShakeReturnsToItsStart) {
    Transform& t = MakeObject().GetTransform();
    Quat start = Quat::Euler(10, 20, 30);
    t.SetLocalRotation(start);
    TweenHandle h = tweens.ShakeRotation(t, 0.3f, Vec3{0, 0, 25}, 10, 90, false);
    float widest = 0.0f;
    // 18 frames are exactly the 0.3 s of the shake, so the tween must be dead and the start
    // rotation restored with no frame to spare.
    for (int i = 0; i < 18; ++i) {
        ctx.Frame(kFrame);
        widest = std::max(widest, Angle(t.LocalRotation(), start));
    }
    EXPECT_GT(widest, 2.0f);
    EXPECT_LE(widest, 25.0f + 0.1f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_LT(Angle(t.LocalRotation(), start), 1e-3f);
}

TEST_F(TweenTest, SnappedShakeMovesInWholeUnits) {
    Transform& t = MakeObject().GetTransform();
    tweens.ShakePosition(t, 1.0f, 3.0f, 10, 90, true);
    for (int i = 0; i < 61; ++i) {
        ctx.Frame(kFrame);
        Vec3 p = t.LocalPosition();
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
    }
    // Snapping must not leave a rounded offset behind: the position ends exactly where it began.
    EXPECT_EQ(t.LocalPosition(), Vec3::Zero());
}

// [SECTION] Capacity

TEST_F(TweenTest, CapacityPreSizesButNeverRefuses) {
    tweens.SetCapacity(500, 300);
    EXPECT_GE(tweens.TweenCapacity(), 500);
    EXPECT_GE(tweens.SequenceCapacity(), 300);
    // Sized once and never grown, because the lambdas below hold references to its elements. 700
    // is more than the 500 reserved, so the pool has to grow.
    std::vector<float> values(700, 0.0f);
    for (float& v : values)
        tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.5f);
    // Tweens count as active from the moment they are made, before any frame has run.
    EXPECT_EQ(tweens.ActiveTweens(), 700);
    Frames(31);
    for (float v : values)
        ASSERT_EQ(v, 1.0f);
    EXPECT_EQ(tweens.ActiveTweens(), 0);
}

} // namespace
