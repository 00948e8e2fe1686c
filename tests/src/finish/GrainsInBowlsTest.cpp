#include "src/finish/Dust.h"
#include "src/finish/FinishLine.h"
#include "src/game/GMgr.h"
#include "src/persistence/Storage.h"
#include "src/runner/MovableObject.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Halvio {
namespace {

using test::GameWorld;

// Every grain the grinder makes lies still inside the bowls once grinding is over. Each row is a
// shipped level played to its finish with every ball of the track in its own basket (the most
// grains that level can make): the first levels make three grains a ball, the third is a cannon
// level, later ones make 0.9 a ball.
// Plays the level the store stands at to its finish with every ball of the track in its own basket
// (the most grains that level can make), grinds, and checks the grains as a player would see them
// just before they are counted, then the count itself.
void GrindEveryBall(GameWorld& game, int level) {
    ASSERT_TRUE(game.RunUntil(
        [] { return GMgr::Instance() && !GMgr::Instance()->IsLoading() && GMgr::Instance()->CurrentLevel(); },
        10.0f));
    GMgr& gm = *GMgr::Instance();
    for (auto& m : gm.AllObjects) {
        if (!m) continue;
        if (m->objectType == ObjectType::Left) gm.LeftBalls.push_back(m);
        if (m->objectType == ObjectType::Right) gm.RightBalls.push_back(m);
    }
    const int balls = static_cast<int>(gm.LeftBalls.size() + gm.RightBalls.size());
    ASSERT_GT(balls, 0);
    gm.FinishRunnerPhase();
    game.RunSeconds(1.0f);
    gm.GrindClicked();
    const int grains = gm.SandCount();
    EXPECT_EQ(grains, level < 4 ? balls * 3 : static_cast<int>(static_cast<float>(balls) * 0.9f));

    game.RunSeconds(GMgr::kDustCheckTime - 0.05f);
    const FinishLine& finish = *gm.finishLine;
    int outside = 0;
    for (const auto& d : gm.AllDust)
        if (d && !finish.InBowls(d->GetTransform().Position())) ++outside;
    EXPECT_EQ(outside, 0);
    game.RunSeconds(0.1f);
    const GMgr::DustTally& tally = gm.DustInBowls();
    EXPECT_EQ(tally.grindings, 1);
    EXPECT_EQ(tally.grains, grains);
    EXPECT_EQ(tally.outside, 0);
    EXPECT_EQ(tally.moving, 0);
}

// Every grain the grinder makes lies still inside the bowls once grinding is over: the first
// levels make three grains a ball, the third is a cannon level, later ones make 0.9 a ball.
TEST(GrainsInBowls, EveryGrainOfAFullGrindingEndsAtRestInTheBowls) {
    for (int level : {1, 3, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        GameWorld game(7);
        game.Store().SetInt("levelTotal", level);
        game.Store().SetInt("realLevel", level - 1);
        game.Store().SetInt("tutorial_done", 1);
        game.LoadMainScene();
        GrindEveryBall(game, level);
    }
}

// On the cycle's third level the bowls already hold the merged piles of the first two; new grains
// pass through a pile for their first moments and must come out of it upwards, not through the
// floor. The stored dust here is what two full grindings of the first levels make.
TEST(GrainsInBowls, GrainsFallingOnCarriedPilesStayInTheBowls) {
    GameWorld game(7);
    game.Store().SetInt("levelTotal", 3);
    game.Store().SetInt("realLevel", 2);
    game.Store().SetInt("tutorial_done", 1);
    game.Store().SetInt("dust_stored_phase_1", 51);
    game.Store().SetInt("dust_stored_phase_2", 57);
    game.LoadMainScene();
    GrindEveryBall(game, 3);
}

// The bowls' box: a point above the floor between the walls is in, one beside a wall or above the
// rim is out, and the box moves with the bowls.
TEST(GrainsInBowls, TheBowlsBoxFollowsTheBowls) {
    GameWorld game;
    game.Store().SetInt("tutorial_done", 1);
    game.LoadMainScene();
    ASSERT_TRUE(game.RunUntil(
        [] { return GMgr::Instance() && !GMgr::Instance()->IsLoading() && GMgr::Instance()->CurrentLevel(); },
        10.0f));
    const FinishLine& finish = *GMgr::Instance()->finishLine;
    eng::Transform& bowls = *finish.bowlsWrapper;
    const eng::Vec3 at = bowls.Position();
    struct Row {
        eng::Vec3 offset;
        bool in;
    };
    for (const Row& r :
         {Row{{0, 0.4f, 0}, true}, Row{{2.9f, 0.4f, -2.6f}, true}, Row{{0, 3.0f, 0}, false},
          Row{{4.0f, 0.4f, 0}, false}, Row{{0, 0.4f, 3.6f}, false}, Row{{0, -0.5f, 0}, false}}) {
        EXPECT_EQ(finish.InBowls(at + r.offset), r.in)
            << r.offset.x << ", " << r.offset.y << ", " << r.offset.z;
    }
    bowls.SetPosition(at + eng::Vec3{0, 0, 50});
    EXPECT_TRUE(finish.InBowls(at + eng::Vec3{0, 0.4f, 50}));
    EXPECT_FALSE(finish.InBowls(at + eng::Vec3{0, 0.4f, 0}));
}

} // namespace
} // namespace Halvio
