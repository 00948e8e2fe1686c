// What the player sees and hears of a miss, in the main scene: the ball blinks, the miss cue
// sounds and taps, the HUD's lives strip empties an icon, and the failed dialog says why the
// level ended. Also the HUD coin counter counting up a coin picked up on the track.
#include "engine/audio/AudioClip.h"
#include "engine/core/Material.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/game/GMgr.h"
#include "src/runner/BallFlash.h"
#include "src/runner/Basket.h"
#include "src/runner/CoinTrigger.h"
#include "src/runner/DeathZone.h"
#include "src/runner/MissMarker.h"
#include "src/runner/MovableObject.h"
#include "src/runner/PlayerController.h"
#include "src/runner/RunnerGame.h"
#include "src/runner/RunnerShared.h"
#include "src/screens/LevelFailedDialog.h"
#include "src/screens/UIMgr.h"
#include "src/services/AudioManager.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Halvio {
namespace {

class MainSceneMisses : public ::testing::Test {
  protected:
    void SetUp() override {
        game.Store().SetInt("tutorial_done", 1);
        // A clip for the miss cue, so the audio manager queues it instead of reporting it missing.
        game.assets.Add<eng::AudioClip>(
            std::string(AudioManager::FX_FOLDER) + "WHOOSH",
            std::make_shared<eng::AudioClip>("WHOOSH", std::vector<int16_t>(800, 0), 8000, 1));
        game.LoadMainScene();
        ASSERT_TRUE(RunUntilLoaded());
        game.RunSeconds(0.3f);
    }
    bool RunUntilLoaded() {
        return game.RunUntil(
            [] {
                return GMgr::Instance() && !GMgr::Instance()->IsLoading() && GMgr::Instance()->CurrentLevel();
            },
            10.0f);
    }
    GMgr& Gm() { return *GMgr::Instance(); }
    MovableObject& BallOf(ObjectType type) {
        for (auto& m : Gm().AllObjects)
            if (m && m->objectType == type) return *m;
        throw std::runtime_error("no such ball");
    }
    static eng::Collider& ColliderOf(eng::Component& c) {
        return *c.GetObject().GetComponent<eng::Collider>();
    }
    DeathZone& Down() {
        eng::Transform* t = Gm().CurrentLevel()->GetTransform().Find("DeathZones/Down");
        if (!t || !t->GetObject().GetComponent<DeathZone>()) throw std::runtime_error("no Down zone");
        return *t->GetObject().GetComponent<DeathZone>();
    }
    // A left ball in the right basket, or a ball dropping into the zone below the road.
    void Miss(RunnerGame::Miss kind, MovableObject& ball) {
        if (kind == RunnerGame::Miss::WrongBasket)
            Gm().RightBasket->OnTriggerEnter(ColliderOf(ball));
        else
            Down().OnTriggerEnter(ColliderOf(ball));
    }
    int FullLifeIcons() {
        int full = 0;
        for (const auto& icon : UIMgr::Instance()->livesIcons) {
            eng::Image* image = icon ? icon->GetComponent<eng::Image>() : nullptr;
            if (!image) throw std::runtime_error("a lives icon without its image");
            full += image->color == UIMgr::Instance()->lifeFullColor ? 1 : 0;
        }
        return full;
    }
    int QueuedMissCues() {
        int n = 0;
        for (const FxRequest& r : AudioManager::Instance()->Queue())
            n += r.type == FxType::WHOOSH && r.volume == RunnerGame::kMissVolume ? 1 : 0;
        return n;
    }
    static eng::Color BallColor(MovableObject& ball) {
        return ball.GetObject().GetComponent<eng::MeshRenderer>()->ActiveMaterial()->GetColor();
    }
    template <class T> T* Dialog() {
        auto all = game.World().FindObjectsOfType<T>();
        return all.empty() ? nullptr : all.front();
    }

    test::GameWorld game;
};

const RunnerGame::Miss kBothKinds[] = {RunnerGame::Miss::WrongBasket, RunnerGame::Miss::FellOff};

// One miss of either kind: a life gone, the ball blinks and comes back in its own colour, a red
// splash opens around it where it went wrong and fades, the miss cue is asked for once with a
// light tap, and the strip shows four lives.
TEST_F(MainSceneMisses, EachMissCostsALifeAndIsSeenAndHeard) {
    ASSERT_EQ(UIMgr::Instance()->livesIcons.size(), static_cast<size_t>(GMgr::kLivesPerLevel));
    EXPECT_EQ(FullLifeIcons(), 5);
    int lives = GMgr::kLivesPerLevel;
    for (RunnerGame::Miss kind : kBothKinds) {
        SCOPED_TRACE(kind == RunnerGame::Miss::WrongBasket ? "wrong basket" : "fell off");
        MovableObject& ball = BallOf(ObjectType::Left);
        const eng::Color own = BallColor(ball);
        const size_t presets = game.haptics.CallsTo("PlayPreset").size();

        Miss(kind, ball);
        --lives;
        EXPECT_EQ(Gm().Lives, lives);
        EXPECT_FALSE(Gm().Fail);
        EXPECT_EQ(QueuedMissCues(), 1);
        const auto calls = game.haptics.CallsTo("PlayPreset");
        ASSERT_EQ(calls.size(), presets + 1);
        EXPECT_EQ(calls.back(), "PlayPreset(LightImpact)");
        EXPECT_EQ(FullLifeIcons(), lives);

        const auto markers = game.World().FindObjectsOfType<MissMarker>();
        ASSERT_EQ(markers.size(), 1u) << "one splash per miss";
        const eng::Vec3 spot = markers.front()->GetTransform().Position();
        const eng::Vec3 at = ball.GetTransform().Position();
        EXPECT_NEAR(spot.x, at.x, 1e-3f);
        EXPECT_NEAR(spot.z, at.z, 1e-3f);
        EXPECT_GE(spot.y, MissMarker::kLowestY);

        ASSERT_NE(ball.GetObject().GetComponent<BallFlash>(), nullptr);
        EXPECT_TRUE(ball.GetObject().GetComponent<BallFlash>()->Flashing());
        game.RunSeconds(BallFlash::kDuration / 6.0f); // the top of the first blink
        EXPECT_GT(BallColor(ball).g, own.g + 0.3f) << "the ball blinks toward white";
        ASSERT_EQ(game.World().FindObjectsOfType<MissMarker>().size(), 1u);
        const MissMarker& open = *game.World().FindObjectsOfType<MissMarker>().front();
        const eng::MeshRenderer* splash = open.GetObject().GetComponent<eng::MeshRenderer>();
        ASSERT_NE(splash, nullptr);
        const float ballWidth = ball.GetObject().GetComponent<eng::MeshRenderer>()->WorldBounds().Size().x;
        EXPECT_GT(splash->WorldBounds().Size().x, 2.0f * ballWidth) << "the splash opens wider than the ball";
        EXPECT_GT(open.Opacity(), 0.7f);
        game.RunSeconds(BallFlash::kDuration);
        EXPECT_TRUE(game.World().FindObjectsOfType<MissMarker>().empty()) << "the splash fades and goes";
        EXPECT_FALSE(ball.GetObject().GetComponent<BallFlash>()->Flashing());
        EXPECT_EQ(BallColor(ball), own);
        EXPECT_EQ(QueuedMissCues(), 0) << "the queue was played at the frame's end";
    }
}

// Over the finish line the runner phase is decided: a ball that still rolls wrong is not a miss.
TEST_F(MainSceneMisses, AfterTheFinishAMissIsNeitherSeenNorHeard) {
    Gm().Finished = true;
    const size_t presets = game.haptics.CallsTo("PlayPreset").size();
    for (RunnerGame::Miss kind : kBothKinds) {
        MovableObject& ball = BallOf(ObjectType::Left);
        Miss(kind, ball);
        EXPECT_EQ(ball.GetObject().GetComponent<BallFlash>(), nullptr);
    }
    EXPECT_TRUE(game.World().FindObjectsOfType<MissMarker>().empty());
    EXPECT_EQ(Gm().Lives, GMgr::kLivesPerLevel);
    EXPECT_EQ(QueuedMissCues(), 0);
    EXPECT_EQ(game.haptics.CallsTo("PlayPreset").size(), presets);
    EXPECT_EQ(FullLifeIcons(), 5);
}

// The level lost to misses of one kind: the dialog names the cause and the count; the reload
// brings the strip back to five and forgets the misses.
TEST_F(MainSceneMisses, TheFailedDialogSaysWhyTheLevelEnded) {
    const struct {
        RunnerGame::Miss kind;
        const char* reason;
    } rows[] = {{RunnerGame::Miss::WrongBasket, "6 balls in the wrong basket\nGive it another go!"},
                {RunnerGame::Miss::FellOff, "6 balls fell off the track\nGive it another go!"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reason);
        MovableObject& ball = BallOf(ObjectType::Left);
        for (int i = 0; i <= GMgr::kLivesPerLevel; ++i)
            Miss(row.kind, ball);
        ASSERT_TRUE(Gm().Fail);
        EXPECT_EQ(FullLifeIcons(), 0);
        EXPECT_EQ(game.haptics.CallsTo("PlayPreset").back(), "PlayPreset(HeavyImpact)")
            << "the failing miss jolts like a lost level";
        EXPECT_TRUE(ball.GetObject().GetComponent<BallFlash>()->Flashing());
        game.RunSeconds(0.5f);
        LevelFailedDialog* failed = Dialog<LevelFailedDialog>();
        ASSERT_NE(failed, nullptr);
        ASSERT_NE(failed->reasonText.Get(), nullptr);
        EXPECT_EQ(failed->reasonText->text, row.reason);

        failed->ContinueClicked();
        game.RunSeconds(0.5f);
        ASSERT_TRUE(RunUntilLoaded());
        game.RunSeconds(0.5f);
        EXPECT_EQ(FullLifeIcons(), 5);
        const RunnerShared::MissTally misses = RunnerShared::Of(game.ctx).Misses(Gm().CurrentLevel());
        EXPECT_EQ(misses.wrongBasket + misses.fellOff, 0);
    }
}

TEST(LevelFailedReason, OneLinePerCauseWithItsCount) {
    const struct {
        int wrongBasket, fellOff;
        const char* text;
    } rows[] = {
        {1, 0, "1 ball in the wrong basket\nGive it another go!"},
        {0, 1, "1 ball fell off the track\nGive it another go!"},
        {2, 4, "2 balls in the wrong basket\n4 balls fell off the track"},
        {0, 0, ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(LevelFailedDialog::ReasonText(r.wrongBasket, r.fellOff), r.text)
            << r.wrongBasket << "/" << r.fellOff;
}

// A coin picked up shows in the HUD counter at once, counting up rather than jumping.
TEST_F(MainSceneMisses, ACoinPickupTicksTheHudCounterUp) {
    eng::Text* counter = UIMgr::Instance()->coinsValue.Get();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->text, "0");
    std::vector<CoinTrigger*> coins = Gm().CurrentLevel()->GetComponentsInChildren<CoinTrigger>();
    ASSERT_FALSE(coins.empty());
    eng::Collider& plate = *Gm().Player->GetObject().GetComponentInChildren<eng::Collider>();
    coins[0]->OnTriggerEnter(plate);
    game.RunSeconds(UIMgr::kCoinCountSeconds / 2.0f);
    const int halfway = std::stoi(counter->text);
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, CoinTrigger::kCoinValue);
    game.RunSeconds(UIMgr::kCoinCountSeconds);
    EXPECT_EQ(counter->text, std::to_string(CoinTrigger::kCoinValue));
}

} // namespace
} // namespace Halvio
