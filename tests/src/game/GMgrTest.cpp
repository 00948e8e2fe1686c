#include "src/game/GMgr.h"
#include "engine/core/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "src/dialogs/DialogMgr.h"
#include "src/finish/CannonController.h"
#include "src/finish/Dust.h"
#include "src/finish/FinishDiamond.h"
#include "src/finish/FinishDiamondCollider.h"
#include "src/finish/FinishLine.h"
#include "src/game/GameMeshes.h"
#include "src/persistence/Storage.h"
#include "src/persistence/ThemeChanger.h"
#include "src/runner/Basket.h"
#include "src/runner/CameraFollow.h"
#include "src/runner/DeathZone.h"
#include "src/runner/MovableObject.h"
#include "src/runner/PlayerController.h"
#include "src/screens/LevelCompletedDialog.h"
#include "src/screens/LevelFailedDialog.h"
#include "src/screens/ScreenLoadTransition.h"
#include "src/screens/TutorialDialog.h"
#include "src/services/GamePool.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Halvio {
namespace {

using test::GameWorld;

// Triangles of one merged grain: the dust grain mesh's faces survive merging and welding.
constexpr size_t kGrainTriangles = 20;

TEST(GMgrReward, DiamondHitsPayByTheTable) {
    struct Row {
        int hits, coins;
    };
    for (Row r : {Row{0, 1}, Row{1, 1}, Row{2, 2}, Row{7, 7}, Row{8, 8}, Row{9, 11}, Row{10, 15}, Row{12, 22},
                  Row{20, 56}, Row{30, 106}, Row{50, 229}, Row{100, 620}})
        EXPECT_EQ(GMgr::GenerateDiamondCountFromFinish(r.hits), r.coins) << r.hits << " hits";
}

// The main scene with a given stored state, loaded and played frame by frame.
class MainScene {
  public:
    explicit MainScene(int levelTotal = 1, int realLevel = 0, int theme = -1, bool tutorialDone = true) {
        eng::Store& s = game.Store();
        if (levelTotal != 1) s.SetInt("levelTotal", levelTotal);
        if (realLevel != 0) s.SetInt("realLevel", realLevel);
        if (theme >= 0) s.SetInt("theme", theme);
        if (tutorialDone) s.SetInt("tutorial_done", 1);
    }
    GameWorld game;

    void Load() {
        game.LoadMainScene();
        ASSERT_TRUE(RunUntilLoaded());
    }
    bool RunUntilLoaded(float maxSeconds = 10.0f) {
        return game.RunUntil(
            [] {
                return GMgr::Instance() && !GMgr::Instance()->IsLoading() && GMgr::Instance()->CurrentLevel();
            },
            maxSeconds);
    }
    GMgr& Gm() { return *GMgr::Instance(); }
    std::string LevelName() { return Gm().CurrentLevel() ? Gm().CurrentLevel()->Name() : ""; }
    nlohmann::json Report() {
        nlohmann::json j;
        ReportGame(game.ctx, j);
        return j;
    }
    std::vector<std::string> Progression() { return game.analytics.CallsTo("NewProgressionEvent"); }

    // What the runner would have judged: n balls of each colour in their own basket.
    void CollectBalls(int perSide) {
        int left = 0, right = 0;
        for (auto& m : Gm().AllObjects) {
            if (!m) continue;
            if (m->objectType == ObjectType::Left && left < perSide) {
                Gm().LeftBalls.push_back(m);
                ++left;
            } else if (m->objectType == ObjectType::Right && right < perSide) {
                Gm().RightBalls.push_back(m);
                ++right;
            }
        }
        ASSERT_EQ(left, perSide);
        ASSERT_EQ(right, perSide);
    }
    // The runner phase ends at the finish line and the player taps the grind button.
    void FinishAndGrind(int ballsPerSide) {
        CollectBalls(ballsPerSide);
        Gm().FinishRunnerPhase();
        game.RunSeconds(1.0f);
        Gm().GrindClicked();
    }
    template <class T> T* Dialog() {
        auto all = game.World().FindObjectsOfType<T>();
        return all.empty() ? nullptr : all.front();
    }
    // Grinds, waits for the level-completed dialog and continues into the next level.
    void WinLevel(int ballsPerSide) {
        FinishAndGrind(ballsPerSide);
        ASSERT_TRUE(game.RunUntil([this] { return Dialog<LevelCompletedDialog>() != nullptr; }, 8.0f));
        game.RunSeconds(0.5f);
        Dialog<LevelCompletedDialog>()->ContinueClicked();
        game.RunSeconds(0.5f);
        ASSERT_TRUE(RunUntilLoaded());
        game.RunSeconds(0.6f);
    }
    eng::MeshRenderer& DustMesh(const eng::Ref<eng::MeshRenderer>& r) { return *r.Get(); }
    size_t Triangles(const eng::Ref<eng::MeshRenderer>& r) {
        const eng::MeshRenderer* m = r.Get();
        return m && m->GetMesh() ? m->GetMesh()->TriangleCount() : 0;
    }
};

class MainSceneTest : public ::testing::Test {};

TEST_F(MainSceneTest, AFreshInstallStartsOnTheFirstTemplateCovered) {
    MainScene s(1, 0, -1, false);
    s.game.LoadMainScene();
    ScreenLoadTransition* cover = ScreenLoadTransition::Instance();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->IsShown()) << "the screen is covered until the first level is built";
    ASSERT_TRUE(s.RunUntilLoaded());

    EXPECT_EQ(s.LevelName(), "Level_01");
    nlohmann::json r = s.Report();
    EXPECT_EQ(r["levelIndex"], 0);
    EXPECT_EQ(r["levelCounter"], 0);
    EXPECT_EQ(r["ThemeIndex"], 1);
    EXPECT_EQ(r["dustLevelMod"], 0);
    EXPECT_EQ(r["Lives"], 5);
    EXPECT_EQ(r["castleActive"], false);
    EXPECT_GT(r["AllObjects"].get<int>(), 0);
    EXPECT_TRUE(Storage::SkinUnlockedPlate[0]);
    // The store records where the player stands from the first load on.
    EXPECT_EQ(s.game.Store().Find("levelTotal"), std::optional<eng::StoreValue>(int64_t{1}));
    EXPECT_EQ(s.game.Store().Find("realLevel"), std::optional<eng::StoreValue>(int64_t{0}));
    EXPECT_EQ(Storage::USInstallationDate.Value(), "2026-01-01 12:00:00") << "UTC, 12-hour clock";

    // Theme 1 is on the shared materials.
    ThemeChanger* themes = ThemeChanger::Instance();
    ASSERT_NE(themes, nullptr);
    ASSERT_GE(themes->MaterialSetCount(), 2);
    EXPECT_EQ(themes->LeftObjects->GetColor(), themes->materialSets[1]->Materials[0]->GetColor());

    // The tutorial comes 0.5 s after the load; the cover lifts.
    s.game.RunSeconds(0.3f);
    EXPECT_EQ(s.Dialog<TutorialDialog>(), nullptr);
    s.game.RunSeconds(0.4f);
    TutorialDialog* tutorial = s.Dialog<TutorialDialog>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(DialogMgr::Instance()->AreThereActiveDialogs);
    EXPECT_FALSE(cover->IsShown());
    tutorial->ContinueClicked();
    EXPECT_TRUE(Storage::TutorialDone.Value());
}

// A saved position past the end of the list (a shorter list in a later version of the content) goes
// on in the repeating part instead of reading past the end.
TEST_F(MainSceneTest, AStoredPositionPastTheEndGoesOnInTheRepeatingPart) {
    MainScene s(20, 12, 20);
    s.Load();
    EXPECT_EQ(s.LevelName(), "Level_08") << "3 + (12 - 3) mod 5";
    EXPECT_EQ(Storage::RealLevel.Value(), 7);
    MainScene negative(2, -4, 2);
    negative.Load();
    EXPECT_EQ(negative.LevelName(), "Level_01");
}

// Levels 3, 6, 9 show the castle (and end in the cannon phase); the others hide it.
TEST_F(MainSceneTest, EveryThirdLevelShowsTheCastle) {
    for (int level : {1, 2, 3, 4, 5, 6, 9}) {
        SCOPED_TRACE("levelTotal " + std::to_string(level));
        MainScene s(level, (level - 1) % 8, level);
        s.Load();
        const bool cannonLevel = level % 3 == 0;
        EXPECT_EQ(s.Report()["castleActive"], cannonLevel);
        EXPECT_EQ(s.Report()["dustLevelMod"], (level - 1) % 3);
        const FinishLine* f = s.Gm().finishLine.Get();
        ASSERT_NE(f, nullptr);
        ASSERT_NE(f->castle.Get(), nullptr);
        EXPECT_GT(f->CastlePartsRequired, 3);
        // The castle changes every three levels: (LevelTotal / 3) mod 3.
        EXPECT_EQ(f->castle->Name(), "Castle_0" + std::to_string(level / 3 % 3 + 1));
    }
}

TEST_F(MainSceneTest, AFailedLevelReloadsTheSameTemplateWithFreshLivesAndNoCoins) {
    MainScene s(4, 3, 4);
    s.Load();
    ASSERT_EQ(s.LevelName(), "Level_04");
    s.Gm().CollectedCoins = 30;
    s.Gm().Lives = 0;
    s.Gm().OnFail();
    EXPECT_TRUE(s.Gm().Fail);
    s.game.RunSeconds(0.5f);
    LevelFailedDialog* failed = s.Dialog<LevelFailedDialog>();
    ASSERT_NE(failed, nullptr);
    failed->ContinueClicked();
    failed->ContinueClicked(); // a second press changes nothing
    EXPECT_TRUE(ScreenLoadTransition::Instance()->IsShown()) << "the cover blocks touches at once";
    s.game.RunSeconds(0.5f);
    ASSERT_TRUE(s.RunUntilLoaded());

    EXPECT_EQ(s.LevelName(), "Level_04");
    EXPECT_EQ(s.Gm().Lives, 5);
    EXPECT_EQ(s.Gm().CollectedCoins, 0);
    EXPECT_FALSE(s.Gm().Fail);
    EXPECT_EQ(Storage::LevelTotal.Value(), 4) << "nothing is stored on a failure";
    EXPECT_EQ(Storage::RealLevel.Value(), 3);
    EXPECT_EQ(Storage::Coins.Value(), 0);
    s.game.RunSeconds(1.0f);
    EXPECT_EQ(s.Dialog<LevelFailedDialog>(), nullptr) << "the dialog closed";
}

// The start and fail of level N carry N; its win carries N + 1 (LevelTotal is raised first).
TEST_F(MainSceneTest, ProgressionEventsCarryTheLevelNumbers) {
    MainScene s(4, 3, 4);
    s.Load();
    s.game.RunSeconds(0.5f);
    s.game.Input().Script().Click({270, 300});
    s.game.RunSeconds(0.2f);
    s.Gm().Lives = 0;
    s.Gm().OnFail();
    s.game.RunSeconds(0.5f);
    s.Dialog<LevelFailedDialog>()->ContinueClicked();
    s.game.RunSeconds(0.5f);
    ASSERT_TRUE(s.RunUntilLoaded());
    s.game.RunSeconds(0.5f);
    s.game.Input().Script().Click({270, 300});
    s.game.RunSeconds(0.2f);
    s.WinLevel(2);
    EXPECT_EQ(s.Progression(), (std::vector<std::string>{
                                   "NewProgressionEvent(Start, world1, stage1, 4)",
                                   "NewProgressionEvent(Fail, world1, stage1, 4)",
                                   "NewProgressionEvent(Start, world1, stage1, 4)",
                                   "NewProgressionEvent(Complete, world1, stage1, 5)",
                               }));
}

TEST_F(MainSceneTest, WinningTheLastTemplateGoesOnAtTheFourth) {
    MainScene s(8, 7, 8);
    s.Load();
    ASSERT_EQ(s.LevelName(), "Level_08");
    s.FinishAndGrind(2);
    // The stored progress moves at the start of the win routine, before its delay and the dialog.
    ASSERT_TRUE(s.game.RunUntil([] { return Storage::LevelTotal.Value() == 9; }, 2.0f));
    EXPECT_EQ(Storage::RealLevel.Value(), 3);
    EXPECT_EQ(Storage::Theme.Value(), 9);
    EXPECT_EQ(s.Dialog<LevelCompletedDialog>(), nullptr);
    ASSERT_TRUE(s.game.RunUntil([&] { return s.Dialog<LevelCompletedDialog>() != nullptr; }, 8.0f));
    s.game.RunSeconds(0.5f);
    s.Dialog<LevelCompletedDialog>()->ContinueClicked();
    s.game.RunSeconds(0.5f);
    ASSERT_TRUE(s.RunUntilLoaded());
    EXPECT_EQ(s.LevelName(), "Level_04");
    EXPECT_EQ(s.Report()["levelIndex"], 3);
    EXPECT_EQ(s.Report()["levelCounter"], 8);
    EXPECT_EQ(s.Report()["ThemeIndex"], 3 % ThemeChanger::Instance()->MaterialSetCount()) << "levels 7 to 9";
}

// Grinding stores the cycle's dust; the next loads carry it as merged meshes, and the next cycle
// clears it.
TEST_F(MainSceneTest, TheThreeLevelDustCycle) {
    MainScene s(1, 0, 1);
    s.Load();
    GMgr& gm = s.Gm();
    GamePool& pool = *GamePool::Instance();
    const int poolFree = pool.FreeCount("Dust");

    // Level 1: 3 + 3 balls, three grains each on the first levels; fewer than half are left.
    s.FinishAndGrind(3);
    EXPECT_EQ(gm.SandCount(), 18);
    EXPECT_EQ(Storage::DustStoredPhase1.Value(), 18);
    ASSERT_TRUE(s.game.RunUntil([&] { return s.Dialog<LevelCompletedDialog>() != nullptr; }, 8.0f));
    // The bowl fill counted up to the first level's band.
    EXPECT_GE(Storage::BowlPreviousProgressValue.Value(), 25);
    EXPECT_LE(Storage::BowlPreviousProgressValue.Value(), 44);
    EXPECT_EQ(gm.AllDust.size(), 18u);
    s.game.RunSeconds(0.5f);
    s.Dialog<LevelCompletedDialog>()->ContinueClicked();
    s.game.RunSeconds(0.5f);
    ASSERT_TRUE(s.RunUntilLoaded());

    // Level 2: the grains of level 1 are merged into the first pair of meshes and given back.
    EXPECT_EQ(gm.dustLevelMod, 1);
    EXPECT_TRUE(gm.AllDust.empty());
    EXPECT_EQ(pool.FreeCount("Dust"), poolFree) << "every grain is back in the pool";
    EXPECT_EQ(s.Triangles(gm.dustMeshCombinedLeft1), 8 * kGrainTriangles);
    EXPECT_EQ(s.Triangles(gm.dustMeshCombinedRight1), 10 * kGrainTriangles);
    EXPECT_EQ(s.Triangles(gm.dustMeshCombinedLeft2), 0u);
    ASSERT_NE(gm.dustMeshCombinedLeft1->GetComponent<eng::BoxCollider>(), nullptr);
    // The merged dust lies in the new level's bowls.
    const FinishLine& f2 = *gm.finishLine;
    const eng::Vec3 bowls = f2.bowlsWrapper->Position();
    EXPECT_EQ(gm.dustMeshCombinedLeft1->GetTransform().Parent(), f2.bowlsWrapper.Get());
    const eng::Bounds b = gm.dustMeshCombinedLeft1->WorldBounds();
    EXPECT_NEAR(b.center.x, bowls.x, 3.5f);
    EXPECT_NEAR(b.center.z, bowls.z, 3.0f);
    EXPECT_GT(b.center.y, bowls.y - 0.5f);
    EXPECT_LT(b.center.y, bowls.y + 2.0f);
    const eng::Mesh* carried = gm.dustMeshCombinedLeft1->GetMesh().get();

    // Level 2 grinds 2 + 2 balls: 12 grains stored as phase 2.
    s.WinLevel(2);
    EXPECT_EQ(Storage::DustStoredPhase2.Value(), 12);
    EXPECT_GE(Storage::BowlPreviousProgressValue.Value(), 46);
    EXPECT_LE(Storage::BowlPreviousProgressValue.Value(), 79);
    EXPECT_EQ(gm.dustLevelMod, 2);
    EXPECT_EQ(gm.dustMeshCombinedLeft1->GetMesh().get(), carried) << "level 1's dust stays as it was";
    EXPECT_EQ(s.Triangles(gm.dustMeshCombinedLeft2), 5 * kGrainTriangles);
    EXPECT_EQ(s.Triangles(gm.dustMeshCombinedRight2), 7 * kGrainTriangles);
    EXPECT_EQ(s.Report()["castleActive"], true);

    // Level 3 grinds and goes on to the cannon with everything of the cycle.
    bool cannonRaised = false;
    GMgr::OnGameStateChanged().Add(*gm.finishLine,
                                   [&](GameState st) { cannonRaised |= st == GameState::CANNON; });
    s.FinishAndGrind(2);
    EXPECT_EQ(Storage::DustStoredPhase1.Value(), 18) << "nothing is stored on the third level";
    EXPECT_EQ(Storage::DustStoredPhase2.Value(), 12);
    ASSERT_TRUE(s.game.RunUntil([&] { return cannonRaised; }, 8.0f));
    EXPECT_EQ(Storage::BowlPreviousProgressValue.Value(), 100);
    const CannonController& cannon = *gm.cannonController;
    EXPECT_TRUE(cannon.GetObject().ActiveSelf());
    // 18 + 12 + 12 grains of dust: Map(42, 400, 1600, 80, 150) = 59.1.
    EXPECT_EQ(cannon.BulletsLeft, 59);
    for (const auto& m : {gm.dustMeshCombinedLeft1, gm.dustMeshCombinedLeft2})
        EXPECT_EQ(m->GetTransform().Parent(), gm.finishLine->bowlsWrapper.Get())
            << "the carried dust rides with the bowls";

    // Level 4 starts a new cycle: the stores and the meshes are emptied.
    Storage::LevelTotal.SetValue(4);
    Storage::RealLevel.SetValue(3);
    gm.ResetState();
    gm.LoadLevel();
    s.game.RunSeconds(0.1f);
    ASSERT_TRUE(s.RunUntilLoaded());
    EXPECT_EQ(gm.dustLevelMod, 0);
    EXPECT_EQ(Storage::DustStoredPhase1.Value(), 0);
    EXPECT_EQ(Storage::DustStoredPhase2.Value(), 0);
    EXPECT_EQ(Storage::BowlPreviousProgressValue.Value(), 0) << "a new cycle starts the bowl fill at 0";
    for (const auto& m : {gm.dustMeshCombinedLeft1, gm.dustMeshCombinedRight1, gm.dustMeshCombinedLeft2,
                          gm.dustMeshCombinedRight2}) {
        EXPECT_EQ(m->GetMesh(), nullptr);
        EXPECT_EQ(m->GetComponent<eng::BoxCollider>(), nullptr);
    }
}

// A game started on the third level with stored dust makes the grains again, lets them settle at
// five times the speed and merges them before the cover lifts; the colours follow the pattern of
// the two grindings (first half left, second half right, each).
TEST_F(MainSceneTest, AFirstLoadRemakesTheStoredDust) {
    MainScene s(3, 2, 3);
    s.game.Store().SetInt("dust_stored_phase_1", 10);
    s.game.Store().SetInt("dust_stored_phase_2", 30);
    s.game.LoadMainScene();
    s.game.RunFrames(5);
    EXPECT_FLOAT_EQ(s.game.ctx.GetTime().TimeScale(), 5.0f);
    EXPECT_TRUE(ScreenLoadTransition::Instance()->IsShown());
    ASSERT_TRUE(s.RunUntilLoaded());
    EXPECT_FLOAT_EQ(s.game.ctx.GetTime().TimeScale(), 1.0f);
    GMgr& gm = s.Gm();
    EXPECT_TRUE(gm.AllDust.empty());
    // Of 40 grains, 0-9 and 21-29 are left-coloured.
    EXPECT_EQ(s.Triangles(gm.dustMeshCombinedLeft2), 19 * kGrainTriangles);
    EXPECT_EQ(s.Triangles(gm.dustMeshCombinedRight2), 21 * kGrainTriangles);
    EXPECT_EQ(s.Triangles(gm.dustMeshCombinedLeft1), 0u);
    EXPECT_TRUE(ScreenLoadTransition::Instance()->IsShown()) << "merged before the cover lifts";
    s.game.RunSeconds(0.6f);
    EXPECT_FALSE(ScreenLoadTransition::Instance()->IsShown());
}

// The first load waits for the remade grains to settle; whatever the scene loses during that wait
// (the level copy with its finish line, the detached bowls, a merged dust mesh) must not be touched
// afterwards, and the load still ends with the cover lifted and the grains back in the pool.
TEST_F(MainSceneTest, ALoadSurvivesItsTargetsDestroyedWhileItWaits) {
    struct Row {
        const char* what;
        eng::Object* (*target)(GMgr&);
    };
    const Row rows[] = {
        {"the level copy", [](GMgr& gm) { return gm.CurrentLevel(); }},
        {"the detached bowls",
         [](GMgr& gm) -> eng::Object* {
             FinishLine* f = gm.finishLine.Get();
             return f && f->bowlsWrapper ? &f->bowlsWrapper->GetObject() : nullptr;
         }},
        {"a merged dust mesh",
         [](GMgr& gm) -> eng::Object* {
             return gm.dustMeshCombinedLeft2 ? &gm.dustMeshCombinedLeft2->GetObject() : nullptr;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        MainScene s(3, 2, 3);
        s.game.Store().SetInt("dust_stored_phase_1", 10);
        s.game.Store().SetInt("dust_stored_phase_2", 30);
        s.game.LoadMainScene();
        s.game.RunFrames(5);
        GMgr& gm = s.Gm();
        ASSERT_TRUE(gm.IsLoading()) << "still waiting for the grains to settle";
        eng::Object* target = row.target(gm);
        ASSERT_NE(target, nullptr);
        s.game.World().Destroy(*target);
        ASSERT_TRUE(s.game.RunUntil([&] { return !gm.IsLoading(); }, 10.0f));
        EXPECT_FLOAT_EQ(s.game.ctx.GetTime().TimeScale(), 1.0f);
        EXPECT_TRUE(gm.AllDust.empty());
        s.game.RunSeconds(0.6f);
        EXPECT_FALSE(ScreenLoadTransition::Instance()->IsShown()) << "the cover lifts all the same";
    }
}

TEST_F(MainSceneTest, DeveloperKeys) {
    MainScene s(2, 1, 2);
    s.Load();
    GMgr& gm = s.Gm();
    eng::Time& time = s.game.ctx.GetTime();
    s.game.PressKey(eng::Key::T);
    s.game.RunFrames(2);
    EXPECT_FLOAT_EQ(time.TimeScale(), 15.0f);
    s.game.PressKey(eng::Key::T);
    s.game.RunFrames(2);
    EXPECT_FLOAT_EQ(time.TimeScale(), 1.0f);

    // J walks through the themes from the first.
    ThemeChanger& themes = *ThemeChanger::Instance();
    s.game.PressKey(eng::Key::J);
    s.game.RunFrames(2);
    EXPECT_EQ(themes.LeftObjects->GetColor(), themes.materialSets[0]->Materials[0]->GetColor());
    s.game.PressKey(eng::Key::J);
    s.game.RunFrames(2);
    EXPECT_EQ(themes.LeftObjects->GetColor(), themes.materialSets[1]->Materials[0]->GetColor());

    // Y returns carried grains to the pool, one per frame while held.
    s.game.Input().Script().KeyDown(eng::Key::Y);
    gm.StartRoutine(gm.SpawnDust(true, 0, false));
    gm.StartRoutine(gm.SpawnDust(false, 0, false));
    s.game.RunFrames(4);
    EXPECT_TRUE(gm.AllDust.empty());
    s.game.Input().Script().KeyUp(eng::Key::Y);

    // Q ends the runner phase; D goes on to the cannon.
    bool cannon = false;
    GMgr::OnGameStateChanged().Add(*gm.finishLine, [&](GameState st) { cannon |= st == GameState::CANNON; });
    s.game.PressKey(eng::Key::Q);
    s.game.RunFrames(2);
    EXPECT_TRUE(gm.Finished);
    s.game.PressKey(eng::Key::D);
    s.game.RunFrames(3);
    EXPECT_TRUE(cannon);
}

// Balls keep rolling after the plate crosses the finish line. On a cannon level with no life left,
// a ball that then drops into a zone or the wrong basket used to fail the won level: its reload met
// the cannon phase of the grinding still running and the game stood still, failed, with no dialog.
TEST_F(MainSceneTest, AMissAfterTheFinishLineCostsNothing) {
    MainScene s(3, 2, 3);
    s.Load();
    GMgr& gm = s.Gm();
    bool cannonRaised = false;
    GMgr::OnGameStateChanged().Add(*gm.finishLine,
                                   [&](GameState st) { cannonRaised |= st == GameState::CANNON; });
    s.FinishAndGrind(2);
    gm.Lives = 0;

    MovableObject* loose = nullptr;
    for (auto& m : gm.AllObjects)
        if (m && m->objectType == ObjectType::Right && !m->InContainer) loose = m.Get();
    ASSERT_NE(loose, nullptr);
    eng::Collider& ball = *loose->GetObject().GetComponent<eng::Collider>();
    auto zones = s.game.World().FindObjectsOfType<DeathZone>();
    ASSERT_FALSE(zones.empty());
    for (DeathZone* zone : zones)
        zone->OnTriggerEnter(ball);
    gm.LeftBasket->OnTriggerEnter(ball);
    EXPECT_FALSE(gm.Fail);
    EXPECT_EQ(gm.Lives, 0);
    gm.OnFail(); // and the manager refuses a failure of a finished phase from any caller
    EXPECT_FALSE(gm.Fail);

    ASSERT_TRUE(s.game.RunUntil([&] { return cannonRaised; }, 8.0f));
    EXPECT_EQ(s.Dialog<LevelFailedDialog>(), nullptr);
    EXPECT_TRUE(gm.cannonController->GetObject().ActiveSelf());
}

// A cannon phase waiting to begin belongs to its level: when that level is replaced first (the
// dialogs reset and load), the new level's runner phase keeps its camera and gets no cannon.
TEST_F(MainSceneTest, ACannonPhaseStartedForAReplacedLevelStaysAway) {
    MainScene s(3, 2, 3);
    s.Load();
    GMgr& gm = s.Gm();
    CannonController& cannon = *gm.cannonController;
    ASSERT_FALSE(cannon.GetObject().ActiveSelf());
    bool cannonRaised = false;
    GMgr::OnGameStateChanged().Add(*gm.Player,
                                   [&](GameState st) { cannonRaised |= st == GameState::CANNON; });
    gm.FinishRunnerPhase();
    gm.StartRoutine(gm.PrepareCannonPhase(1.0f));
    s.game.RunSeconds(0.3f);
    gm.ResetState();
    gm.LoadLevel();
    ASSERT_TRUE(s.RunUntilLoaded());
    s.game.RunSeconds(1.5f);
    EXPECT_FALSE(cannonRaised);
    EXPECT_FALSE(cannon.GetObject().ActiveSelf());
    EXPECT_FALSE(gm.Finished);
    EXPECT_TRUE(gm.cameraFollow->Enabled());
}

// The gem floats inside the castle; its trigger takes the cannon's bullets only, and only once the
// gem is out. Castle parts it brushes stay, so every load of a cannon level has its whole castle.
TEST_F(MainSceneTest, TheDiamondTakesBulletsAndLeavesTheCastleWhole) {
    for (int level : {3, 6, 9}) {
        SCOPED_TRACE("levelTotal " + std::to_string(level));
        MainScene s(level, (level - 1) % 8, level);
        s.Load();
        s.game.RunSeconds(2.0f);
        const FinishLine& f = *s.Gm().finishLine;
        ASSERT_NE(f.castle.Get(), nullptr);
        int standing = 0;
        for (const auto& rb : f.castlePartsRBs)
            standing += rb && rb->GetObject().ActiveInHierarchy() ? 1 : 0;
        EXPECT_EQ(standing, f.CastlePartsRequired);
    }

    MainScene s(3, 2, 3);
    s.Load();
    auto gems = s.game.World().FindObjectsOfType<FinishDiamondCollider>();
    ASSERT_EQ(gems.size(), 1u);
    FinishDiamond& diamond = *gems.front()->diamond;
    eng::Object& part = s.Gm().finishLine->castlePartsRBs.front()->GetObject();
    gems.front()->OnTriggerEnter(*part.GetComponent<eng::Collider>());
    EXPECT_TRUE(part.ActiveSelf());
    EXPECT_EQ(diamond.AccumulatedShots, 0);
    eng::Object* bullet = GamePool::Instance()->Spawn(Dust::kTemplateName);
    ASSERT_NE(bullet, nullptr);
    // Hidden in its castle, the gem lets a grain that slipped through the walls fly on.
    gems.front()->OnTriggerEnter(*bullet->GetComponent<eng::Collider>());
    EXPECT_TRUE(bullet->ActiveSelf());
    EXPECT_EQ(diamond.AccumulatedShots, 0);
    s.Gm().finishLine->RevealDiamond();
    gems.front()->OnTriggerEnter(*bullet->GetComponent<eng::Collider>());
    EXPECT_FALSE(bullet->ActiveSelf());
    EXPECT_EQ(diamond.AccumulatedShots, 1);
}

// Whatever came before, a level holds the bodies a fresh start at it holds: nothing of earlier
// levels (castles, grains, pooled copies) stays in the simulation.
TEST_F(MainSceneTest, ALevelHoldsTheBodiesOfAFreshStartAtIt) {
    MainScene played(1, 0, 1);
    played.Load();
    played.WinLevel(2);
    played.WinLevel(2);
    ASSERT_EQ(Storage::LevelTotal.Value(), 3);
    const int dust1 = Storage::DustStoredPhase1.Value(), dust2 = Storage::DustStoredPhase2.Value();
    const int inRun = played.game.ctx.Get<eng::PhysicsWorld>().BodyCount();
    // Failing and reloading it, twice, changes nothing either.
    for (int reload = 0; reload < 2; ++reload) {
        played.Gm().Lives = 0;
        played.Gm().OnFail();
        played.game.RunSeconds(0.5f);
        ASSERT_NE(played.Dialog<LevelFailedDialog>(), nullptr);
        played.Dialog<LevelFailedDialog>()->ContinueClicked();
        played.game.RunSeconds(0.5f);
        ASSERT_TRUE(played.RunUntilLoaded());
        played.game.RunSeconds(0.6f);
        EXPECT_EQ(played.game.ctx.Get<eng::PhysicsWorld>().BodyCount(), inRun) << "reload " << reload;
    }

    MainScene fresh(3, 2, 3);
    fresh.game.Store().SetInt("dust_stored_phase_1", dust1);
    fresh.game.Store().SetInt("dust_stored_phase_2", dust2);
    fresh.Load();
    fresh.game.RunSeconds(0.6f);
    EXPECT_EQ(fresh.game.ctx.Get<eng::PhysicsWorld>().BodyCount(), inRun);
}

} // namespace
} // namespace Halvio
