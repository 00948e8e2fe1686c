#include "engine/render/MeshRenderer.h"
#include "src/game/GMgr.h"
#include "src/runner/PlayerController.h"
#include "src/screens/LevelCompletedDialog.h"
#include "tests/src/support/PlayedLevel.h"

#include <gtest/gtest.h>

#include <string>

namespace Halvio {
namespace {

using test::PlayedLevel;

struct PlateLook {
    int drawn = 0, hidden = 0;
};

PlateLook LookOfPlate(GMgr& gm) {
    PlateLook look;
    for (eng::MeshRenderer* r : gm.Player->GetObject().GetComponentsInChildren<eng::MeshRenderer>(true))
        (r->Enabled() && r->GetObject().ActiveInHierarchy() ? look.drawn : look.hidden) += 1;
    return look;
}

template <class T> T* Dialog(test::GameWorld& game) {
    auto all = game.World().FindObjectsOfType<T>();
    return all.empty() ? nullptr : all.front();
}

// The stopped plate sits under the grinder's and the cannon's cameras, where it would cross the
// DUST panel and stand behind the level-completed title: it is out of the picture from the swing
// to the grinder until the next level begins, where the whole plate is back.
TEST(PlateOutOfViewTest, ThePlateLeavesThePictureAtTheFinishAndReturnsForTheNextLevel) {
    for (int levelTotal : {1, 3}) {
        const bool cannon = levelTotal % 3 == 0;
        SCOPED_TRACE(cannon ? "cannon level" : "grinder level");
        PlayedLevel level(levelTotal, 400);
        GMgr& gm = level.Gm();
        const PlateLook before = LookOfPlate(gm);
        ASSERT_GT(before.drawn, 0);
        EXPECT_EQ(before.hidden, 0);

        level.StartRun();
        gm.FinishRunnerPhase();
        level.game.RunSeconds(GMgr::kPlateHideDelay * 0.5f);
        EXPECT_EQ(LookOfPlate(gm).drawn, before.drawn) << "still drawn as the swing begins";
        level.game.RunSeconds(GMgr::kPlateHideDelay);
        EXPECT_EQ(LookOfPlate(gm).drawn, 0) << "gone during the swing to the grinder";

        if (cannon) {
            ASSERT_TRUE(level.GrindToCannon());
            EXPECT_EQ(LookOfPlate(gm).drawn, 0) << "in the cannon's view";
            level.StartSalvo();
        } else {
            gm.GrindClicked();
        }
        ASSERT_TRUE(
            level.game.RunUntil([&] { return Dialog<LevelCompletedDialog>(level.game) != nullptr; }, 15.0f));
        level.game.RunSeconds(0.5f);
        EXPECT_EQ(LookOfPlate(gm).drawn, 0) << "behind the level-completed dialog";

        Dialog<LevelCompletedDialog>(level.game)->ContinueClicked();
        level.game.RunSeconds(0.5f);
        ASSERT_TRUE(level.RunUntilLoaded());
        level.game.RunSeconds(0.5f);
        const PlateLook next = LookOfPlate(gm);
        EXPECT_EQ(next.drawn, before.drawn) << "the next level's plate is whole";
        EXPECT_EQ(next.hidden, 0);
    }
}

// The developer's skip to the cannon leaves the runner without its finish; the cannon's view is
// still clear of the plate.
TEST(PlateOutOfViewTest, ACannonPhaseReachedWithoutTheFinishHidesThePlateToo) {
    PlayedLevel level(3, 400);
    GMgr& gm = level.Gm();
    level.StartRun();
    ASSERT_GT(LookOfPlate(gm).drawn, 0);
    gm.Finished = true;
    gm.StartRoutine(gm.PrepareCannonPhase(0.0f));
    level.game.RunSeconds(0.2f);
    EXPECT_EQ(LookOfPlate(gm).drawn, 0);
}

} // namespace
} // namespace Halvio
