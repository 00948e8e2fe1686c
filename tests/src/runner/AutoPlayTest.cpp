#include "RunnerRig.h"
#include "src/runner/AutoPlayer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace Halvio::testing {
namespace {

// One shipped level played by the bot from its first press to the end of its runner phase, at
// the stored level number it is met at in a fresh game (so its permanent speed is the real one).
RunRecord PlayLevel(const std::string& level, int levelTotal, AutoPlayer::Mode mode) {
    RunnerWorld w({level}, 7);
    w.Store().SetInt("levelTotal", levelTotal);
    EXPECT_TRUE(w.RunUntilArmed());
    w.ctx.Add<AutoPlayer>(w.ctx, mode);
    EXPECT_TRUE(w.RunUntil([&] { return !w.Runs().empty(); }, 240.0f)) << level << " never ended";
    return w.Runs().empty() ? RunRecord{} : w.Runs().front();
}

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, BotFinishesWithMostBallsInTheirBasket) {
    const int n = GetParam();
    char name[32];
    std::snprintf(name, sizeof name, "levels/Level_%02d", n);
    RunRecord r = PlayLevel(name, n, AutoPlayer::Mode::CorrectBasket);
    std::printf("%s: %s, %d of %d correct (%.0f%%), %d wrong, %d lost, %d coins, %d lives left, %.1f s\n", name,
                r.finished ? "finished" : "failed", r.correct, r.total, r.CorrectRate() * 100.0f, r.wrong, r.lost,
                r.coins, r.livesLeft, r.seconds);
    EXPECT_TRUE(r.finished) << name;
    EXPECT_GE(r.CorrectRate(), 0.8f) << name;
}

INSTANTIATE_TEST_SUITE_P(AutoPlay, ShippedLevel, ::testing::Range(1, 9));

} // namespace
} // namespace Halvio::testing
