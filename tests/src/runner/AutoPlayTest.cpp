#include "RunnerRig.h"
#include "src/game/GMgr.h"
#include "src/runner/AutoPlayer.h"
#include "src/runner/PlayerController.h"
#include "src/runner/RunnerSetup.h"
#include "src/runner/SimplePlayer.h"
#include "src/screens/UIMgr.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace Halvio::test {
namespace {

// One shipped level played by the bot in the game's own main scene, from its first press to the
// end of its runner phase, at the stored level number it is met at in a fresh game (so its
// permanent speed is the real one).
RunRecord PlayLevel(int n, AutoPlayer::Mode mode, int levelTotal = 0) {
    GameWorld w(7);
    w.Store().SetInt("tutorial_done", 1);
    w.Store().SetInt("levelTotal", levelTotal > 0 ? levelTotal : n);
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

// The plate gains 1 % of speed per level without end; at level 77 the hardest template runs at
// 1.77 times its first speed, and the bot still has to keep up with it.
TEST(AutoPlay, BotKeepsUpWithThePlateOfLaterLevels) {
    RunRecord r = PlayLevel(7, AutoPlayer::Mode::CorrectBasket, 77);
    EXPECT_EQ(r.levelTotal, 77);
    EXPECT_TRUE(r.finished);
    EXPECT_GE(r.CorrectRate(), 0.8f);
}

// A dialog is answered in the dialog: a button of the screen behind it (here the cannon's
// full-screen drag-to-shoot panel, which the bot also presses in its turn) must not take the tap.
TEST(AutoPlay, BotAnswersTheDialogOnScreen) {
    GameWorld w(7);
    w.Store().SetInt("tutorial_done", 1);
    w.Store().SetInt("levelTotal", 3);
    w.Store().SetInt("realLevel", 2);
    w.LoadMainScene();
    ASSERT_TRUE(w.RunUntil([] { return GMgr::Instance() && GMgr::Instance()->CurrentLevel(); }, 10.0f));
    w.RunSeconds(1.0f);
    GMgr& gm = *GMgr::Instance();
    UIMgr::Instance()->ShowCannonDragToShootPanel();
    gm.Lives = 0;
    gm.OnFail();
    w.ctx.Add<AutoPlayer>(w.ctx);
    EXPECT_TRUE(w.RunUntil([&] { return !gm.Fail; }, 10.0f)) << "the level-failed dialog was never answered";
}

// Sweeping every ball into the other colour's basket fails the first level through the life
// rule: five wrong balls cost the five lives, the sixth fails it.
TEST(AutoPlay, WrongBasketBotFailsThroughTheLifeRule) {
    RunRecord r = PlayLevel(1, AutoPlayer::Mode::WrongBasket);
    EXPECT_FALSE(r.finished);
    EXPECT_EQ(r.livesLeft, 0);
    EXPECT_GE(r.wrong, 1);
    EXPECT_LT(r.correct, r.total / 2);
}

// A first-time player who only drives into each ball and then towards its colour's side wins the
// first level, tutorial dialog and all, from a fresh store.
TEST(AutoPlay, SimpleBotWinsTheFirstLevelFromAFreshStore) {
    GameWorld w(7);
    w.LoadMainScene();
    auto& bot = w.ctx.Add<SimplePlayer>(w.ctx);
    bool carried = false;
    ASSERT_TRUE(w.RunUntil(
        [&] {
            carried = carried || bot.OnItsWay();
            return RunnerPhasesPlayed(w.ctx) >= 1;
        },
        240.0f));
    const RunRecord r = RunRecorder::Of(w.ctx).Runs().front();
    std::printf("simple bot, %s: %s, %d of %d correct, %d wrong, %d lost, %d lives left\n", r.level.c_str(),
                r.finished ? "finished" : "failed", r.correct, r.total, r.wrong, r.lost, r.livesLeft);
    EXPECT_EQ(r.level, "levels/Level_01");
    EXPECT_EQ(r.levelTotal, 1);
    EXPECT_TRUE(r.finished);
    EXPECT_GT(r.correct, r.total / 2);
    EXPECT_TRUE(carried) << "it never had a ball on the plate's face";
}

// The simple bot acts on what it saw a quarter of a second earlier: until then the finger it
// pressed to start stays where it was pressed.
TEST(AutoPlay, SimpleBotWaitsOutItsReactionTime) {
    RunnerWorld w({"levels/Level_Test"}, 3);
    ASSERT_TRUE(w.RunUntilArmed());
    w.ctx.Add<SimplePlayer>(w.ctx);
    // It presses once the balls have settled.
    ASSERT_TRUE(w.RunUntil([&] { return w.Plate().enableMovement; }, 6.0f));
    const eng::Vec2 cursor = w.Plate().cursorPos;
    w.RunSeconds(SimplePlayer::kReactionSeconds - 0.05f);
    EXPECT_EQ(w.Plate().cursorPos.x, cursor.x);
    EXPECT_EQ(w.Plate().cursorPos.y, cursor.y);
    w.RunSeconds(0.3f);
    EXPECT_NE(w.Plate().cursorPos.x, cursor.x) << "the first ball is off to one side; it steers towards it";
}

// The bots steer on physics steps, so the frame rate a run is drawn at changes nothing: the same
// level and seed give the same balls in the same baskets and leave the plate on the same spot,
// whether each frame holds at most one step (headless), two or three (a slow display) or none to
// three at an uneven rate (a software-rendered window).
struct Paced {
    const char* name;
    std::vector<float> frames; // frame lengths, repeated
};
struct PacedRun {
    RunRecord record;
    eng::Vec3 plate{};
    float runnerZ = 0.0f;
};

template <class Bot> PacedRun PlayPaced(int n, const Paced& pacing) {
    GameWorld w(7);
    w.Store().SetInt("tutorial_done", 1);
    w.Store().SetInt("levelTotal", n);
    w.Store().SetInt("realLevel", n - 1);
    w.LoadMainScene();
    w.ctx.Add<Bot>(w.ctx);
    double t = 0.0;
    for (size_t i = 0; RunnerPhasesPlayed(w.ctx) < 1 && t < 240.0; ++i) {
        const float d = pacing.frames[i % pacing.frames.size()];
        w.ctx.Frame(d);
        t += d;
    }
    PacedRun out;
    const auto& runs = RunRecorder::Of(w.ctx).Runs();
    EXPECT_FALSE(runs.empty()) << "level " << n << " never ended at " << pacing.name;
    if (!runs.empty()) out.record = runs.front();
    if (PlayerController* p = GMgr::Instance()->Player.Get()) {
        out.plate = p->GetTransform().Position();
        out.runnerZ = p->PlayerRealPosition.z;
    }
    return out;
}

const std::vector<Paced>& Pacings() {
    static const std::vector<Paced> all = {
        {"headless 60 Hz", {1.0f / 60.0f}},
        {"steady 30 Hz", {1.0f / 30.0f}},
        {"slow 20 Hz", {1.0f / 20.0f}},
        {"uneven window", {0.021f, 0.045f, 0.028f, 0.037f, 0.016f, 0.052f, 0.031f}},
    };
    return all;
}

template <class Bot> void ExpectSameAtEveryPacing(int level) {
    const PacedRun first = PlayPaced<Bot>(level, Pacings().front());
    const RunRecord& a = first.record;
    std::printf("level %d at %s: %d of %d correct, %d wrong, %d lost, plate at (%.4f, %.4f)\n", level,
                Pacings().front().name, a.correct, a.total, a.wrong, a.lost, first.plate.x, first.plate.z);
    EXPECT_GT(a.total, 0);
    for (size_t k = 1; k < Pacings().size(); ++k) {
        const Paced& pacing = Pacings()[k];
        const PacedRun other = PlayPaced<Bot>(level, pacing);
        const RunRecord& b = other.record;
        EXPECT_EQ(b.finished, a.finished) << pacing.name;
        EXPECT_EQ(b.correct, a.correct) << pacing.name;
        EXPECT_EQ(b.wrong, a.wrong) << pacing.name;
        EXPECT_EQ(b.lost, a.lost) << pacing.name;
        EXPECT_EQ(b.coins, a.coins) << pacing.name;
        EXPECT_EQ(b.livesLeft, a.livesLeft) << pacing.name;
        // The steps themselves match bit for bit for most of a run; late on, the physics module's
        // bookkeeping of bodies between frames can leave a last-digit difference in a ball at
        // rest in a basket, which reaches the plate as a hair's breadth.
        EXPECT_NEAR(other.plate.x, first.plate.x, 0.01f) << pacing.name;
        EXPECT_NEAR(other.plate.z, first.plate.z, 0.01f) << pacing.name;
        EXPECT_NEAR(other.runnerZ, first.runnerZ, 0.01f) << pacing.name;
    }
}

TEST(AutoPlayPacing, BotPlaysTheSameAtAnyFrameRate) {
    ExpectSameAtEveryPacing<AutoPlayer>(2);
}

TEST(AutoPlayPacing, SimpleBotPlaysTheSameAtAnyFrameRate) {
    ExpectSameAtEveryPacing<SimplePlayer>(1);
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
