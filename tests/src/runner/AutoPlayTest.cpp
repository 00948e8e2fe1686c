#include "RunnerRig.h"
#include "src/runner/AutoPlayer.h"
#include "src/runner/RunnerSetup.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace Halvio::test {
namespace {

// One shipped level played by the bot in the game's own main scene, from its first press to the
// end of its runner phase, at the stored level number it is met at in a fresh game (so its
// permanent speed is the real one).
RunRecord PlayLevel(int n, AutoPlayer::Mode mode) {
    GameWorld w(7);
    w.Store().SetInt("tutorial_done", 1);
    w.Store().SetInt("levelTotal", n);
    w.Store().SetInt("realLevel", n - 1);
    w.LoadMainScene();
    w.ctx.Add<AutoPlayer>(w.ctx, mode);
    EXPECT_TRUE(w.RunUntil([&] { return RunnerPhasesPlayed(w.ctx) >= 1; }, 240.0f))
        << "level " << n << " never ended";
    const auto& runs = RunRecorder::Of(w.ctx).Runs();
    return runs.empty() ? RunRecord{} : runs.front();
}

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, BotFinishesWithMostBallsInTheirBasket) {
    const int n = GetParam();
    char name[32];
    std::snprintf(name, sizeof name, "levels/Level_%02d", n);
    RunRecord r = PlayLevel(n, AutoPlayer::Mode::CorrectBasket);
    EXPECT_EQ(r.level, name);
    std::printf("%s: %s, %d of %d correct (%.0f%%), %d wrong, %d lost, %d coins, %d lives left, %.1f s\n",
                name, r.finished ? "finished" : "failed", r.correct, r.total, r.CorrectRate() * 100.0f,
                r.wrong, r.lost, r.coins, r.livesLeft, r.seconds);
    EXPECT_TRUE(r.finished) << name;
    EXPECT_GE(r.CorrectRate(), 0.8f) << name;
}

INSTANTIATE_TEST_SUITE_P(AutoPlay, ShippedLevel, ::testing::Range(1, 9));

// Sweeping every ball into the other colour's basket fails the first level through the life
// rule: five wrong balls cost the five lives, the sixth fails it.
TEST(AutoPlay, WrongBasketBotFailsThroughTheLifeRule) {
    RunRecord r = PlayLevel(1, AutoPlayer::Mode::WrongBasket);
    EXPECT_FALSE(r.finished);
    EXPECT_EQ(r.livesLeft, 0);
    EXPECT_GE(r.wrong, 1);
    EXPECT_LT(r.correct, r.total / 2);
}

// The report's "runs" entry carries what the recorder saw, one per runner phase.
TEST(AutoPlay, ReportListsEachRunnerPhase) {
    RunnerWorld w({"levels/Level_Test"}, 3);
    ASSERT_TRUE(w.RunUntilArmed());
    w.ctx.Add<AutoPlayer>(w.ctx);
    ASSERT_TRUE(w.RunUntil([&] { return RunnerPhasesPlayed(w.ctx) == 1; }, 200.0f));
    nlohmann::json report;
    ReportRunner(w.ctx, report);
    ASSERT_EQ(report["runs"].size(), 1u);
    const nlohmann::json& run = report["runs"][0];
    const RunRecord& r = w.Runs().front();
    EXPECT_EQ(run["level"], "levels/Level_Test");
    EXPECT_EQ(run["title"], "Test Track");
    EXPECT_EQ(run["levelTotal"], 1);
    EXPECT_EQ(run["result"], r.finished ? "finished" : "failed");
    EXPECT_EQ(run["total"], static_cast<int>(w.Manager().AllObjects.size()));
    EXPECT_EQ(run["correct"].get<int>() + run["wrong"].get<int>() + run["lost"].get<int>(),
              run["total"].get<int>());
    EXPECT_EQ(run["correct"], static_cast<int>(w.Manager().LeftBalls.size() + w.Manager().RightBalls.size()));
    EXPECT_EQ(run["coins"], w.Manager().CollectedCoins);
}

} // namespace
} // namespace Halvio::test
