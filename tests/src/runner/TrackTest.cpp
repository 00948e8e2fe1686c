// The track objects judged through a live level: the real game manager, baskets, zones and balls
// of the test level, with trigger reports handed the balls' own colliders.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "RunnerRig.h"
#include "src/runner/BonusField.h"
#include "src/runner/CoinTrigger.h"
#include "src/runner/DeathZone.h"
#include "src/runner/FinishLineTrigger.h"
#include "src/runner/FinishSpeeder.h"
#include "src/runner/MovableObject.h"
#include "src/runner/ProgressTrigger.h"
#include "src/runner/WindTrigger.h"

#include <gtest/gtest.h>

namespace Halvio::test {
namespace {

// Every test gets a fresh RunnerWorld, brought to the point where the level waits for its first
// press. Most tests then call OnTriggerEnter by hand, which judges a rule at once without waiting
// for physics; the drop and wind tests let the simulation run instead.
class Track : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(w.RunUntilArmed()); }

    // Finds the ball number skip (from 0) of a type, in the manager's order. The && chain matters:
    // skip is counted down only for a ball of the right type, so BallOf(Left, 1) passes over one
    // left ball and returns the second. Empty entries are stepped over, and running out throws,
    // which fails the test.
    MovableObject& BallOf(ObjectType type, int skip = 0) {
        for (auto& m : w.Manager().AllObjects)
            if (m && m->objectType == type && skip-- == 0) return *m;
        throw std::runtime_error("no such ball");
    }
    // Looks on the object itself and dereferences without a check, so it suits balls, which carry
    // their own collider. The plate's collider is searched for among its children instead, since
    // the rig builds the plate's own shape with collider "None".
    static eng::Collider& ColliderOf(eng::Component& c) {
        return *c.GetObject().GetComponent<eng::Collider>();
    }
    Basket& Left() { return *w.Manager().LeftBasket; }
    Basket& Right() { return *w.Manager().RightBasket; }
    DeathZone& Down() { return w.InLevel<DeathZone>("DeathZones/Down"); }

    RunnerWorld w;
};

// [Life rule] Each miss before the sixth costs a life and nothing else; the sixth fails the level.
TEST_F(Track, SixthMissFailsTheLevel) {
    MovableObject& ball = BallOf(ObjectType::Left);
    const struct {
        int misses;
        int lives;
        // Lives start at 5. Misses one to five bring them to 0 without failing; the sixth finds
        // none left, so it fails the level and the count stays at 0 rather than going to -1.
        bool failed;
    } rows[] = {{1, 4, false}, {2, 3, false}, {3, 2, false}, {4, 1, false}, {5, 0, false}, {6, 0, true}};
    // Carried from row to row, so each row adds just the misses it still lacks: the row for 3
    // starts at 2 and makes one more.
    int done = 0;
    for (const auto& row : rows) {
        while (done < row.misses) {
            // Alternate the two kinds of miss: both apply the same rule.
            if (done % 2 == 0)
                Right().OnTriggerEnter(ColliderOf(ball));
            else
                Down().OnTriggerEnter(ColliderOf(ball));
            ++done;
        }
        EXPECT_EQ(w.Manager().Lives, row.lives) << row.misses << " misses";
        EXPECT_EQ(w.Manager().Fail, row.failed) << row.misses << " misses";
    }
}

// The two halves share one running total: a correct ball entering three times adds 1, a wrong ball
// entering twice adds 2, which makes 3.
TEST_F(Track, CorrectBallCountsOnceAndWrongBallEveryTime) {
    MovableObject& left = BallOf(ObjectType::Left);
    MovableObject& right = BallOf(ObjectType::Right);
    for (int i = 0; i < 3; ++i)
        Left().OnTriggerEnter(ColliderOf(left)); // bounces out and back in
    EXPECT_TRUE(left.InContainer);
    EXPECT_EQ(w.Manager().CollectedObjectsCorrectBucketCounter, 1);
    EXPECT_EQ(w.Manager().CollectedObjectsAll, 1);
    ASSERT_EQ(w.Manager().LeftBalls.size(), 1u);
    EXPECT_EQ(w.Manager().LeftBalls[0].Get(), &left);

    for (int i = 0; i < 2; ++i)
        Left().OnTriggerEnter(ColliderOf(right));
    // A wrong ball is not marked as contained, so its next entry is judged again. Two entries give
    // two records of the same ball and cost two of the five lives.
    EXPECT_FALSE(right.InContainer);
    EXPECT_EQ(w.Manager().IncorrectBalls.size(), 2u);
    EXPECT_EQ(w.Manager().CollectedObjectsAll, 3);
    EXPECT_EQ(w.Manager().Lives, 3);
    EXPECT_TRUE(w.Manager().RightBalls.empty());
}

TEST_F(Track, AfterAFailBallsAreCountedButNotJudged) {
    // With no lives left, the single wrong ball below is enough to fail the level.
    w.Manager().Lives = 0;
    MovableObject& right = BallOf(ObjectType::Right);
    MovableObject& left = BallOf(ObjectType::Left);
    Left().OnTriggerEnter(ColliderOf(right));
    ASSERT_TRUE(w.Manager().Fail);
    // Taken after the fail, so the last check shows that the later ball added nothing to the wrong
    // list.
    const int incorrect = static_cast<int>(w.Manager().IncorrectBalls.size());
    Left().OnTriggerEnter(ColliderOf(left));
    EXPECT_EQ(w.Manager().CollectedObjectsAll, 2);
    // This ball is in its own basket and would normally be accepted. After the fail it still
    // raises the total to 2 but is neither marked nor listed.
    EXPECT_FALSE(left.InContainer);
    EXPECT_TRUE(w.Manager().LeftBalls.empty());
    EXPECT_EQ(static_cast<int>(w.Manager().IncorrectBalls.size()), incorrect);
}

TEST_F(Track, GodModeStopsMissesOfBasketsAndZones) {
    w.Manager().GodMode = true;
    // Zero lives makes either of the two misses below fatal if god mode did not hold it back.
    w.Manager().Lives = 0;
    MovableObject& right = BallOf(ObjectType::Right);
    Left().OnTriggerEnter(ColliderOf(right));
    Down().OnTriggerEnter(ColliderOf(right));
    EXPECT_FALSE(w.Manager().Fail);
    // One record from two misses: the basket lists a wrong ball, the death zone does not.
    EXPECT_EQ(w.Manager().IncorrectBalls.size(), 1u); // still recorded as wrong, just free
}

TEST_F(Track, CoinObjectsAreCorrectInEitherBasketAndNeverCostALife) {
    MovableObject& ball = BallOf(ObjectType::Left, 1);
    // A left ball is retyped in place, then put in the right basket. Its former type would make
    // that a miss, so acceptance shows that the current type is what gets judged.
    ball.objectType = ObjectType::Coin;
    Down().OnTriggerEnter(ColliderOf(ball));
    EXPECT_EQ(w.Manager().Lives, 5);
    Right().OnTriggerEnter(ColliderOf(ball));
    EXPECT_TRUE(ball.InContainer);
    EXPECT_EQ(w.Manager().RightBalls.size(), 1u);
}

TEST_F(Track, DeathZoneWithoutParticleStillFails) {
    DeathZone& zone = Down();
    // The effect is optional: without one, the zone must still apply the miss, which is fatal here
    // at zero lives.
    zone.particle = nullptr;
    w.Manager().Lives = 0;
    zone.OnTriggerEnter(ColliderOf(BallOf(ObjectType::Left)));
    EXPECT_TRUE(w.Manager().Fail);
}

// [Real physics] A ball dropped over a basket lands in its volume and is judged there.
TEST_F(Track, BallDroppedIntoItsBasketIsCollected) {
    MovableObject& ball = BallOf(ObjectType::Right);
    // The basket's trigger volume is 1.2 high and centred 1.0 below its origin, so its top is at
    // -0.4. Starting at +0.5 puts the ball's centre 0.9 above it, and it has to fall in rather
    // than begin inside.
    const eng::Vec3 over = Right().GetTransform().Position() + eng::Vec3{0, 0.5f, 0};
    ball.GetTransform().SetPosition(over);
    // Clears any motion left from before the move, so that gravity alone decides where the ball
    // goes.
    ball.Rb->SetVelocity({});
    ASSERT_TRUE(w.RunUntil([&] { return ball.InContainer; }, 2.0f));
    EXPECT_EQ(w.Manager().RightBalls.size(), 1u);
    EXPECT_EQ(w.Manager().Lives, 5);
}

TEST_F(Track, BallDroppedBesideTheBasketsIsLostBelow) {
    MovableObject& ball = BallOf(ObjectType::Right);
    // A basket reaches out to x = 4.75 + 1.25 = 6, so at x = 12 the ball falls well clear of both,
    // down to the zone below.
    ball.GetTransform().SetPosition({12, 0.5f, 60});
    ball.Rb->SetVelocity({});
    // One life gone, 5 to 4, is the sign that the miss was applied; the wait ends there or gives
    // up after two seconds.
    ASSERT_TRUE(w.RunUntil([&] { return w.Manager().Lives == 4; }, 2.0f));
    EXPECT_FALSE(ball.InContainer);
}

// [Coins] Every coin pays 10; within 0.05 s only the first sounds and vibrates.
TEST_F(Track, CoinsPayTenAndShareOneSoundPerBurst) {
    std::vector<CoinTrigger*> coins = w.Manager().CurrentLevel()->GetComponentsInChildren<CoinTrigger>();
    ASSERT_GE(coins.size(), 3u);
    eng::Collider& plate = *w.Plate().GetObject().GetComponentInChildren<eng::Collider>();
    // Earlier events may have vibrated already, so the checks count from here rather than from
    // zero.
    const size_t before = w.haptics.CallsTo("PlayEmphasis").size();
    coins[0]->OnTriggerEnter(plate);
    coins[1]->OnTriggerEnter(plate); // the same frame: no second sound
    coins[1]->OnTriggerEnter(plate); // already collected: nothing at all
    // Three calls but two coins: the second coin's repeat pays nothing, so 2 x 10 = 20.
    EXPECT_EQ(w.Manager().CollectedCoins, 20);
    EXPECT_EQ(w.haptics.CallsTo("PlayEmphasis").size(), before + 1);
    EXPECT_FALSE(coins[0]->wrapper->ActiveSelf());
    // Longer than the 0.05 s window, so the third coin is felt again as well as paid.
    w.RunSeconds(0.1f);
    coins[2]->OnTriggerEnter(plate);
    EXPECT_EQ(w.Manager().CollectedCoins, 30);
    EXPECT_EQ(w.haptics.CallsTo("PlayEmphasis").size(), before + 2);
}

TEST_F(Track, CoinIgnoresAnythingButThePlate) {
    auto coins = w.Manager().CurrentLevel()->GetComponentsInChildren<CoinTrigger>();
    coins[0]->OnTriggerEnter(ColliderOf(BallOf(ObjectType::Left)));
    EXPECT_EQ(w.Manager().CollectedCoins, 0);
    // The flag must stay clear, since a coin that counts as collected ignores the plate too.
    EXPECT_FALSE(coins[0]->Collided);
}

// [Progress] Each object counts once; the last one pins the approach speed, unless finished.
TEST_F(Track, ProgressLineCountsEachObjectOnceAndPinsTheSpeedAtTheLast) {
    ProgressTrigger& line = w.InLevel<ProgressTrigger>("ProgressLine");
    auto& all = w.Manager().AllObjects;
    ASSERT_GE(all.size(), 2u);
    line.OnTriggerEnter(ColliderOf(*all[0]));
    line.OnTriggerEnter(ColliderOf(*all[0]));
    EXPECT_EQ(w.Manager().MovedObjects, 1);
    // Leaves out the last object. Writing i + 1 < size keeps the unsigned arithmetic from
    // wrapping, and with just two objects the loop does not run at all.
    for (size_t i = 1; i + 1 < all.size(); ++i)
        line.OnTriggerEnter(ColliderOf(*all[i]));
    EXPECT_FALSE(w.Plate().LevelNearlyFinished);
    // This entry brings the count up to the number of objects, which is the moment the speed is
    // pinned; one short of it, the check above saw no change.
    line.OnTriggerEnter(ColliderOf(*all.back()));
    EXPECT_EQ(w.Manager().MovedObjects, static_cast<int>(all.size()));
    EXPECT_TRUE(w.Plate().LevelNearlyFinished);
}

TEST_F(Track, LastObjectAfterTheFinishDoesNotPinTheSpeed) {
    ProgressTrigger& line = w.InLevel<ProgressTrigger>("ProgressLine");
    // Set before the first object crosses. Counting goes on to the full total regardless, and only
    // the pinning is held back.
    w.Manager().Finished = true;
    for (auto& m : w.Manager().AllObjects)
        line.OnTriggerEnter(ColliderOf(*m));
    EXPECT_EQ(w.Manager().MovedObjects, static_cast<int>(w.Manager().AllObjects.size()));
    EXPECT_FALSE(w.Plate().LevelNearlyFinished);
}

// [Finish area]
TEST_F(Track, PlateCrossingTheFinishLineEndsTheRunnerPhaseOnce) {
    auto& finish = w.InLevel<FinishLineTrigger>("FinishLine");
    eng::Collider& plate = *w.Plate().GetObject().GetComponentInChildren<eng::Collider>();
    // A ball over the line comes first, to show that it takes the plate to end the phase.
    finish.OnTriggerEnter(ColliderOf(BallOf(ObjectType::Left)));
    EXPECT_FALSE(w.Manager().Finished);
    finish.OnTriggerEnter(plate);
    EXPECT_TRUE(w.Manager().Finished);
    EXPECT_FALSE(w.Plate().enableMovement);
}

TEST_F(Track, BonusFieldTurnsGodModeOnOnce) {
    auto& field = w.InLevel<BonusField>("BonusField");
    // A ball rolling in must not switch god mode on, or misses would become free before the plate
    // arrives.
    field.OnTriggerEnter(ColliderOf(BallOf(ObjectType::Left)));
    EXPECT_FALSE(w.Manager().GodMode);
    field.OnTriggerEnter(*w.Plate().GetObject().GetComponentInChildren<eng::Collider>());
    EXPECT_TRUE(w.Manager().GodMode);
    EXPECT_TRUE(field.used);
}

TEST_F(Track, FinishSpeederSetsTheSpeedOnceItEmpties) {
    auto& speeder = w.InLevel<FinishSpeeder>("FinishSpeeder");
    MovableObject& ball = BallOf(ObjectType::Left);
    w.Manager().GodMode = true; // the speed rule is off, as after the bonus field
    speeder.OnTriggerEnter(ColliderOf(ball));
    // One ball inside is enough for the speeder to be pending; it stops being so once the ball has
    // left and the speed has been set.
    EXPECT_TRUE(FinishSpeeder::CanOccur(w.ctx));
    w.Frame();
    // A frame with the ball still inside must not apply the speed; leaving is what triggers it,
    // and the next frame carries it out.
    EXPECT_NE(w.Plate().forwardSpeed, FinishSpeeder::kEmptiedSpeed);
    speeder.OnTriggerExit(ColliderOf(ball));
    w.Frame();
    EXPECT_EQ(w.Plate().forwardSpeed, FinishSpeeder::kEmptiedSpeed);
    EXPECT_FALSE(FinishSpeeder::CanOccur(w.ctx));
    // The plate leaving sets its own speed within the call itself, so no frame is run before the
    // check.
    speeder.OnTriggerExit(*w.Plate().GetObject().GetComponentInChildren<eng::Collider>());
    EXPECT_EQ(w.Plate().forwardSpeed, FinishSpeeder::kPlateLeftSpeed);
}

TEST_F(Track, WindPushesBallsInsideItSideways) {
    WindTrigger& wind = w.InLevel<WindTrigger>("Winds/Wind_00");
    MovableObject& ball = BallOf(ObjectType::Left);
    // Placed 0.6 below the wind object's origin and stopped, so any sideways speed after half a
    // second was gained there.
    ball.GetTransform().SetPosition(wind.GetTransform().Position() + eng::Vec3{0, -0.6f, 0});
    ball.Rb->SetVelocity({});
    w.RunSeconds(0.5f);
    // The product is positive when speed and force point the same way along x, so the check holds
    // for wind blowing left or right and fails if either is zero.
    EXPECT_GT(ball.Rb->Velocity().x * wind.force.x, 0.0f);
}

} // namespace
} // namespace Halvio::test
