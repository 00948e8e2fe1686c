/*
 * Checks the services behind the engine's frame loop: scaled and unscaled time, fixed steps,
 * seeded random numbers, date text, the clock, queued actions, the log and the current context.
 * Tests that need frames build their own Context and pass Frame a chosen delta, so the results
 * follow from the numbers given and not from real elapsed time. Random, DateTime and Log are also
 * exercised on their own, without a Context.
 */
#include "engine/core/Context.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

using namespace eng;

namespace {
// Records the delta that Time reports inside a fixed step, which must be the step length and not
// the frame's 1/60 s.
class StepCounter : public Component {
  public:
    int steps = 0;
    float seenDelta = 0;

  protected:
    void FixedUpdate() override {
        ++steps;
        seenDelta = Ctx().GetTime().DeltaTime();
    }
};
} // namespace

TEST(FrameLoop, FixedStepsFollowScaledTimeAndAreCapped) {
    Context ctx;
    auto& c = ctx.GetWorld().CreateObject("A").AddComponent<StepCounter>();
    // Each frame adds about 0.0167 s, less than one step, so the remainder has to carry over: 60
    // frames give 50 steps, and some frames run none.
    for (int i = 0; i < 60; ++i)
        ctx.Frame(1.0f / 60.0f);
    EXPECT_EQ(c.steps, 50) << "one second holds fifty 0.02 s steps";
    EXPECT_FLOAT_EQ(c.seenDelta, 0.02f);
    EXPECT_NEAR(ctx.GetTime().GameTime(), 1.0, 1e-4);
    EXPECT_EQ(ctx.GetTime().FrameCount(), 60);

    ctx.GetTime().SetTimeScale(0.0f);
    // These 30 frames add 0.5 s to unscaled time alone: 1.0 + 0.5 = 1.5, while game time stays at
    // 1.0.
    for (int i = 0; i < 30; ++i)
        ctx.Frame(1.0f / 60.0f);
    EXPECT_EQ(c.steps, 50) << "time scale 0 freezes physics";
    EXPECT_NEAR(ctx.GetTime().GameTime(), 1.0, 1e-4);
    EXPECT_NEAR(ctx.GetTime().UnscaledTime(), 1.5, 1e-4);
    EXPECT_FLOAT_EQ(ctx.GetTime().DeltaTime(), 0.0f);

    ctx.GetTime().SetTimeScale(1.0f);
    int before = c.steps;
    // Five seconds would ask for 250 steps of 0.02 s; the cap bounds how many one frame may run.
    ctx.Frame(5.0f); // a stall
    EXPECT_LE(c.steps - before, ctx.GetTime().MaxStepsPerFrame());
}

TEST(RandomSource, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42), c(43);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(a.NextU64(), b.NextU64());
    EXPECT_NE(a.NextU64(), c.NextU64());

    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // Integer arguments pick the overload that excludes the maximum; the float one below may
        // return it.
        int v = r.Range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5) << "the maximum is excluded";
        seen.insert(v);
        float f = r.Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
        ASSERT_LE(r.InsideUnitCircle().SqrLength(), 1.0f);
        ASSERT_LE(r.InsideUnitSphere().SqrLength(), 1.0f);
        float u = r.Value();
        ASSERT_TRUE(u >= 0.0f && u <= 1.0f);
    }
    EXPECT_EQ(seen.size(), 5u);
    // An empty integer range returns its minimum.
    EXPECT_EQ(r.Range(3, 3), 3);
}

TEST(DateTimeFormat, PatternsAndParsing) {
    // 2026-03-04 05:06:07.089 UTC
    DateTime t = DateTime::FromUnixMillis(1772600767089LL);
    struct Row {
        const char* pattern;
        const char* expected;
    } rows[] = {
        {"yyyy-MM-dd HH:mm:ss", "2026-03-04 05:06:07"},
        {"yy/M/d H:m:s.fff", "26/3/4 5:6:7.089"},
        {"'day' dd", "day 04"},
    };
    for (auto& row : rows)
        EXPECT_EQ(t.Format(row.pattern), row.expected) << row.pattern;
    auto back = DateTime::Parse("2026-03-04 05:06:07", "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(back.has_value());
    // The parsed text has no milliseconds, so it lies exactly the .089 behind t.
    EXPECT_DOUBLE_EQ(t.SecondsSince(*back), 0.089);
    // Month 13 is rejected, not carried into the next year.
    EXPECT_FALSE(DateTime::Parse("2026-13-04 05:06:07", "yyyy-MM-dd HH:mm:ss").has_value());
    EXPECT_FALSE(DateTime::Parse("garbage", "yyyy-MM-dd").has_value());
    // A local view keeps the instant but shows the offset's wall clock.
    DateTime local = DateTime::FromUnixMillis(t.UnixMillis(), 120);
    EXPECT_EQ(local.Format("HH:mm"), "07:06");
    EXPECT_DOUBLE_EQ(local.SecondsSince(t), 0.0);
}

TEST(ContextClock, CanBePinned) {
    Context ctx;
    // 86400000 ms is one day after the epoch, and the offset is in minutes: 60 turns 00:00 into
    // 01:00.
    ctx.SetClock([] { return int64_t{86400000}; }, 60);
    EXPECT_EQ(ctx.UtcNow().Format("yyyy-MM-dd HH:mm"), "1970-01-02 00:00");
    EXPECT_EQ(ctx.LocalNow().Format("HH:mm"), "01:00");
}

TEST(MainThreadDispatcher, ActionsFromOtherThreadsRunInOrderInTheNextFrame) {
    Context ctx;
    std::vector<int> order;
    std::thread t([&] {
        for (int i = 0; i < 100; ++i)
            ctx.GetDispatcher().Enqueue([&order, i] { order.push_back(i); });
    });
    // Joining first means all 100 actions are queued before the frame. They run inside Frame on
    // this thread, so the vector needs no lock.
    t.join();
    EXPECT_TRUE(order.empty());
    ctx.Frame(1.0f / 60.0f);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[static_cast<size_t>(i)], i);
}

TEST(LogOutput, SwitchSilencesTheSinkButKeepsTheRing) {
    // The ring holds three entries, so the fourth message pushes out "a" and leaves b, c, d.
    Log log(3);
    std::vector<std::string> sunk;
    log.SetSink([&](LogLevel, std::string_view s) { sunk.emplace_back(s); });
    log.Info("a");
    log.SetOutputEnabled(false);
    log.Info("b");
    log.Error("c");
    log.Info("d");
    EXPECT_EQ(sunk, (std::vector<std::string>{"a", "c"})) << "errors always reach the sink";
    auto recent = log.Recent();
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_EQ(recent[0].text, "b");
    EXPECT_EQ(recent[2].text, "d");
}

TEST(ContextScope, CurrentFollowsTheNewestLiveContext) {
    Context outer;
    EXPECT_EQ(&Context::Current(), &outer);
    {
        Context inner;
        EXPECT_EQ(&Context::Current(), &inner);
    }
    EXPECT_EQ(&Context::Current(), &outer);
}
