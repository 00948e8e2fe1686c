/*
 * Steps a Context frame by frame and checks in which frame a suspended routine resumes. A test
 * passes a coroutine made by a Runner method to StartRoutine, advances time, then reads the log or
 * counter that the coroutine left on the component. The later tests cover how routines end: by a
 * stop call, by their owner being deactivated or destroyed, or by an exception.
 */
#include "engine/core/Context.h"

#include <gtest/gtest.h>

#include <vector>

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Runner : public Component {
  public:
    std::vector<std::string> log;
    int counter = 0;

    Routine WaitScaled(float s) {
        log.push_back("before");
        co_await Seconds(s);
        log.push_back("after");
    }
    // The wait is held by reference, so the caller's Seconds must outlive the suspended routine;
    // the name is by value and is kept in the coroutine's own frame.
    Routine WaitShared(const Seconds& wait, std::string name) {
        co_await wait;
        log.push_back(name);
    }
    Routine WaitReal(float s) {
        co_await RealSeconds(s);
        log.push_back("real");
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame{};
            // Raised only after a wait has finished, so a routine stopped before its first frame
            // leaves the counter at 0.
            ++counter;
        }
    }
    Routine Child() {
        co_await NextFrame{};
        log.push_back("child");
    }
    Routine Parent() {
        co_await Child();
        log.push_back("parent");
    }
    Routine UntilFlag(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("flag");
    }
    Routine EndOfFrameThenStep() {
        co_await EndOfFrame{};
        log.push_back("eof");
        co_await NextPhysicsStep{};
        log.push_back("step");
    }
    Routine Thrower() {
        // Waiting first moves the throw out of StartRoutine and into a later ctx.Frame.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

struct RoutineTest : ::testing::Test {
    // Must stay declared before r, whose initialiser creates its object in this context's world.
    Context ctx;
    Runner& r = ctx.GetWorld().CreateObject("R").AddComponent<Runner>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            ctx.Frame(kFrame);
    }
};

} // namespace

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitAndATinyWaitStillCostsAFrame) {
    r.StartRoutine(r.WaitScaled(0.01f));
    EXPECT_EQ(r.log, (std::vector<std::string>{"before"}));
    Frames(1);
    EXPECT_EQ(r.log.size(), 2u);
    r.log.clear();
    r.StartRoutine(r.WaitScaled(0.0f));
    EXPECT_EQ(r.log.size(), 1u) << "even a zero wait yields until the next frame";
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    r.StartRoutine(r.WaitScaled(0.5f));
    r.StartRoutine(r.WaitReal(0.5f));
    ctx.GetTime().SetTimeScale(0.0f);
    // 40 frames are about 0.67 s of real time, past the 0.5 s wait, while scaled time stands
    // still.
    Frames(40);
    EXPECT_EQ(r.log, (std::vector<std::string>{"before", "real"}));
    ctx.GetTime().SetTimeScale(1.0f);
    // 29 frames give about 0.483 s of scaled time, just short of 0.5; two more reach about 0.517,
    // so the check does not hang on rounding at exactly 30.
    Frames(29);
    EXPECT_EQ(r.log.size(), 2u);
    Frames(2);
    EXPECT_EQ(r.log.back(), "after");
}

TEST_F(RoutineTest, TwoRoutinesSharingOneWaitObjectBothResume) {
    const Seconds shared(0.1f);
    r.StartRoutine(r.WaitShared(shared, "a"));
    // "b" starts 3 frames after "a". At frame 7 "a" has waited about 0.117 s and "b" only 0.067 s;
    // at frame 11 "b" has reached 0.133 s.
    Frames(3);
    r.StartRoutine(r.WaitShared(shared, "b"));
    Frames(4);
    EXPECT_EQ(r.log, (std::vector<std::string>{"a"})) << "each await times itself from its own start";
    Frames(4);
    EXPECT_EQ(r.log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(RoutineTest, NestedRoutineIsAwaited) {
    r.StartRoutine(r.Parent());
    Frames(1);
    EXPECT_EQ(r.log, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(RoutineTest, ConditionEndOfFrameAndPhysicsStepWaits) {
    bool flag = false;
    r.StartRoutine(r.UntilFlag(&flag));
    Frames(5);
    EXPECT_TRUE(r.log.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(r.log, (std::vector<std::string>{"flag"}));

    r.log.clear();
    r.StartRoutine(r.EndOfFrameThenStep());
    ctx.Frame(0.001f); // no physics step in this frame
    EXPECT_EQ(r.log, (std::vector<std::string>{"eof"}));
    ctx.Frame(0.001f);
    EXPECT_EQ(r.log.size(), 1u);
    ctx.Frame(0.02f);
    EXPECT_EQ(r.log.back(), "step");
}

TEST_F(RoutineTest, StopsWhenOwnerIsDeactivatedOrDestroyed) {
    r.StartRoutine(r.Frames(100));
    Frames(3);
    EXPECT_EQ(r.counter, 3);
    r.GetObject().SetActive(false);
    // No frame passes between the two calls, so the routine must be stopped by the deactivation
    // itself, not by a later frame noticing it.
    r.GetObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(r.counter, 3) << "deactivation stops routines for good";

    RoutineHandle h = r.StartRoutine(r.Frames(100));
    Frames(2);
    EXPECT_TRUE(h.Running());
    ctx.GetWorld().Destroy(r.GetObject());
    // The object is gone after these frames and r dangles, so only the handle and the context are
    // used from here on.
    Frames(2);
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(ctx.Routines().RunningCount(), 0);
}

TEST_F(RoutineTest, StartingOnAnInactiveOwnerDoesNothingAndStopAllStopsEverything) {
    r.StartRoutine(r.Frames(100));
    r.StartRoutine(r.Frames(100));
    r.StopAllRoutines();
    Frames(2);
    EXPECT_EQ(r.counter, 0);
    r.GetObject().SetActive(false);
    EXPECT_FALSE(r.StartRoutine(r.Frames(1)).Running());
}

TEST_F(RoutineTest, AnExceptionInARoutineReachesTheFrameLoopAndEndsTheRoutine) {
    r.StartRoutine(r.Thrower());
    EXPECT_THROW(ctx.Frame(kFrame), std::runtime_error);
    EXPECT_EQ(ctx.Routines().RunningCount(), 0);
    EXPECT_NO_THROW(ctx.Frame(kFrame));
}
