/*
 * Checks how separate pause reasons combine into one paused state, and how the frame clock turns a
 * target rate and a time source into a sleep and a delta. The lifecycle tests record listener
 * calls, so a repeated notification shows up as well as a wrong state. The clock tests do not wait
 * in real time: FrameClock gets a reading function and a sleeping function that share one counter,
 * so a sleep is visible in the next reading.
 */
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/FrameClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

TEST(AppLifecycleTest, ResumesOnlyWhenEveryReasonToPauseIsGone) {
    Context ctx;
    AppLifecycle life(ctx);
    std::vector<bool> calls;
    life.AddListener([&](bool paused) { calls.push_back(paused); });

    life.Pause(PauseReason::Minimized);
    life.Pause(PauseReason::Minimized); // repeated: no second call
    life.Pause(PauseReason::Hidden);
    EXPECT_TRUE(life.Paused());
    // One Resume undoes both Minimized pauses, because a reason is either set or not and is not
    // counted. Hidden alone now holds the pause.
    life.Resume(PauseReason::Minimized);
    EXPECT_TRUE(life.Paused()); // still hidden
    life.Resume(PauseReason::Hidden);
    EXPECT_FALSE(life.Paused());
    life.Resume(PauseReason::Background); // was never paused for it
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

TEST(AppLifecycleTest, RemovedListenerHearsNothingMore) {
    Context ctx;
    AppLifecycle life(ctx);
    int a = 0, b = 0;
    int idA = life.AddListener([&](bool) { ++a; });
    life.AddListener([&](bool) { ++b; });
    life.Pause(PauseReason::Background);
    life.RemoveListener(idA);
    life.Resume(PauseReason::Background);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

// A clock the test moves by hand: sleeping advances it.
struct FakeTime {
    double now = 100.0;
    std::vector<double> sleeps;
    // The returned clock calls lambdas that capture this, so the FakeTime must outlive it and stay
    // at the same address.
    FrameClock Clock() {
        return FrameClock([this] { return now; },
                          [this](double s) {
                              sleeps.push_back(s);
                              now += s;
                          });
    }
};

TEST(FrameClockTest, SleepsOutTheRestOfTheFrameAtTheTargetRate) {
    FakeTime t;
    FrameClock clock = t.Clock();
    // The first tick has no earlier reading to subtract, so it reports zero.
    EXPECT_EQ(clock.Tick(50, false), 0.0f);
    t.now += 0.005; // 5 ms of work in a 20 ms frame
    // The delta includes the sleep: 5 ms of work plus 15 ms slept gives 20 ms.
    EXPECT_NEAR(clock.Tick(50, false), 0.02f, 1e-6f);
    ASSERT_EQ(t.sleeps.size(), 1u);
    EXPECT_NEAR(t.sleeps[0], 0.015, 1e-9);
    t.now += 0.030; // a slow frame: no sleep, the real time is reported
    EXPECT_NEAR(clock.Tick(50, false), 0.03f, 1e-6f);
    EXPECT_EQ(t.sleeps.size(), 1u);
}

TEST(FrameClockTest, NoSleepWithoutATargetOrWhenVsyncPaces) {
    FakeTime t;
    FrameClock clock = t.Clock();
    clock.Tick(60, false);
    t.now += 0.001;
    EXPECT_NEAR(clock.Tick(0, false), 0.001f, 1e-6f);
    t.now += 0.001;
    EXPECT_NEAR(clock.Tick(60, true), 0.001f, 1e-6f);
    EXPECT_TRUE(t.sleeps.empty());
}

TEST(FrameClockTest, LongStallIsCappedToOneBoundedStep) {
    FakeTime t;
    FrameClock clock = t.Clock();
    clock.Tick(60, false);
    t.now += 5.0;
    EXPECT_EQ(clock.Tick(60, false), FrameClock::MaxDelta());
}

} // namespace
} // namespace eng
