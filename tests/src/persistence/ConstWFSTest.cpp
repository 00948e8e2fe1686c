/*
 * Checks that the shared wait constants measure game time separately for each routine that awaits
 * them. A Waiter starts routines that await a constant and then record the game time in a numbered
 * slot; RunUntil steps the context frame by frame, and the tests compare the slots with the
 * expected spans. Routines resume only as frames run, so a result may be up to one frame late but
 * not early.
 */
#include "src/persistence/ConstWFS.h"

#include "engine/core/Context.h"

#include <gtest/gtest.h>

#include <vector>

namespace Halvio::Constants {
namespace {

constexpr float kFrame = 1 / 60.f;

class Waiter : public eng::Component {
  public:
    std::vector<double> resumedAt;

    void Wait(const eng::Seconds& wait, int slot) {
        // The slot must exist before the routine starts, because the routine indexes it unchecked.
        // The -1 filler marks a wait that has not finished, which the tests read as "less than
        // zero".
        if (resumedAt.size() <= static_cast<size_t>(slot))
            resumedAt.resize(static_cast<size_t>(slot) + 1, -1.0);
        StartRoutine(WaitThenRecord(wait, slot));
    }

  private:
    // The wait is taken by value so that the coroutine frame owns its copy; a reference could
    // dangle once Wait has returned.
    eng::Routine WaitThenRecord(eng::Seconds wait, int slot) {
        co_await wait;
        resumedAt[static_cast<size_t>(slot)] = Ctx().GetTime().GameTime();
    }
};

// Stops at the first frame at or past gameTime, so the clock can overshoot by up to one frame.
void RunUntil(eng::Context& ctx, double gameTime) {
    while (ctx.GetTime().GameTime() < gameTime)
        ctx.Frame(kFrame);
}

TEST(ConstWFS, TwoRoutinesWaitingOnSecondBothResumeAfterOneSecond) {
    eng::Context ctx;
    auto& a = ctx.GetWorld().CreateObject("A").AddComponent<Waiter>();
    auto& b = ctx.GetWorld().CreateObject("B").AddComponent<Waiter>();
    a.Wait(ConstWFS::SECOND, 0);
    b.Wait(ConstWFS::SECOND, 0);

    RunUntil(ctx, 0.9);
    EXPECT_LT(a.resumedAt[0], 0.0);
    EXPECT_LT(b.resumedAt[0], 0.0);

    // A third routine starting half-way through gets its own second, not the rest of theirs.
    auto& late = ctx.GetWorld().CreateObject("Late").AddComponent<Waiter>();
    late.Wait(ConstWFS::SECOND, 0);
    const double lateStart = ctx.GetTime().GameTime();

    RunUntil(ctx, 1.0 + kFrame);
    EXPECT_NEAR(a.resumedAt[0], 1.0, kFrame + 1e-6);
    EXPECT_NEAR(b.resumedAt[0], 1.0, kFrame + 1e-6);
    EXPECT_GE(a.resumedAt[0], 1.0 - 1e-6);
    // The late routine began at about 0.9, so it is due at about 1.9 and must still be waiting
    // here.
    EXPECT_LT(late.resumedAt[0], 0.0);

    RunUntil(ctx, lateStart + 1.0 + kFrame);
    EXPECT_NEAR(late.resumedAt[0], lateStart + 1.0, kFrame + 1e-6);
}

TEST(ConstWFS, EveryWaitLastsItsSpanOfGameTime) {
    const std::pair<const eng::Seconds*, double> rows[] = {
        {&ConstWFS::POINT_ONE_SECOND, 0.1},   {&ConstWFS::POINT_TWO_SECOND, 0.2},
        {&ConstWFS::POINT_THREE_SECOND, 0.3}, {&ConstWFS::POINT_FOUR_SECOND, 0.4},
        {&ConstWFS::POINT_FIVE_SECOND, 0.5},  {&ConstWFS::POINT_SIX_SECOND, 0.6},
        {&ConstWFS::POINT_SEVEN_SECOND, 0.7}, {&ConstWFS::POINT_EIGHT_SECOND, 0.8},
        {&ConstWFS::POINT_NINE_SECOND, 0.9},  {&ConstWFS::SECOND, 1.0},
        {&ConstWFS::SECONDS_2, 2.0},
    };
    eng::Context ctx;
    // Half speed: the waits are game time, so each takes twice as many frames.
    ctx.GetTime().SetTimeScale(0.5f);
    auto& waiter = ctx.GetWorld().CreateObject("Waiter").AddComponent<Waiter>();
    int slot = 0;
    for (const auto& [wait, seconds] : rows)
        waiter.Wait(*wait, slot++);
    RunUntil(ctx, 2.1);
    // At half speed a frame of 1/60 s moves game time by 1/120 s, so that is the most a resumption
    // may lag.
    const double step = kFrame * 0.5;
    slot = 0;
    for (const auto& [wait, seconds] : rows) {
        const double at = waiter.resumedAt[static_cast<size_t>(slot++)];
        EXPECT_GE(at, seconds - 1e-6) << seconds;
        EXPECT_LE(at, seconds + step + 1e-6) << seconds;
    }
}

} // namespace
} // namespace Halvio::Constants
