// The first level's hint over the first ball, in the runner rig with the shipped marker.
#include "src/runner/BallHint.h"
#include "engine/physics/Collider.h"
#include "RunnerRig.h"
#include "src/runner/MovableObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Halvio::test {
namespace {

BallHint& HintOf(RunnerWorld& w) {
    auto all = w.World().FindObjectsOfType<BallHint>();
    if (all.empty()) throw std::runtime_error("no BallHint in the rig");
    return *all.front();
}

bool MarkerDrawn(BallHint& hint) {
    bool any = false;
    for (eng::Transform* child : hint.GetTransform().Children())
        any = any || child->GetObject().ActiveInHierarchy();
    return any;
}

TEST(BallHint, PointsFromTheFirstBallToItsGutterUntilABallIsScored) {
    RunnerWorld w;
    ASSERT_TRUE(w.RunUntilArmed());
    BallHint& hint = HintOf(w);
    w.RunFrames(3);
    EXPECT_FALSE(MarkerDrawn(hint)) << "nothing before the run starts";
    w.StartRun();
    w.RunFrames(2);
    ASSERT_TRUE(hint.Showing());
    EXPECT_TRUE(MarkerDrawn(hint));
    const MovableObject* ball = hint.Ball();
    ASSERT_NE(ball, nullptr);
    // The nearest ball to the plate's start, and the marker rides above it towards its side.
    for (const auto& m : w.Manager().AllObjects) {
        if (m && m->objectType != ObjectType::Coin) {
            EXPECT_GE(m->GetTransform().Position().z, ball->GetTransform().Position().z - 1e-3f);
        }
    }
    EXPECT_EQ(hint.Pointing(), ball->objectType == ObjectType::Left ? -1.0f : 1.0f);
    EXPECT_NEAR(hint.GetTransform().Position().x, ball->GetTransform().Position().x, 1e-3f);
    EXPECT_GT(hint.GetTransform().Position().y, ball->GetTransform().Position().y);

    // Any ball in its own basket ends the hint for the level.
    MovableObject* other = nullptr;
    for (auto& m : w.Manager().AllObjects)
        if (m && m.Get() != ball && m->objectType == ObjectType::Right) other = m.Get();
    ASSERT_NE(other, nullptr);
    w.Manager().RightBasket->OnTriggerEnter(*other->GetObject().GetComponent<eng::Collider>());
    w.RunFrames(1);
    EXPECT_FALSE(hint.Showing());
    EXPECT_FALSE(MarkerDrawn(hint));
    w.RunSeconds(1.0f);
    EXPECT_FALSE(MarkerDrawn(hint)) << "it does not come back";
}

TEST(BallHint, GoesAfterItsSecondsAndNeverShowsBeyondTheFirstLevel) {
    const struct {
        int levelTotal;
        bool showsAtFirst;
    } rows[] = {{1, true}, {2, false}, {5, false}};
    for (const auto& row : rows) {
        RunnerWorld w;
        ASSERT_TRUE(w.RunUntilArmed());
        // A fresh level copy at this stored level count.
        w.Store().SetInt("levelTotal", row.levelTotal);
        w.Manager().LoadLevel();
        w.RunFrames(2);
        ASSERT_TRUE(w.RunUntilArmed()) << "level " << row.levelTotal;
        BallHint& hint = HintOf(w);
        w.StartRun();
        w.RunFrames(2);
        EXPECT_EQ(hint.Showing(), row.showsAtFirst) << "level " << row.levelTotal;
        w.RunSeconds(hint.showSeconds + 0.2f);
        EXPECT_FALSE(hint.Showing()) << "level " << row.levelTotal;
        EXPECT_FALSE(MarkerDrawn(hint)) << "level " << row.levelTotal;
    }
}

} // namespace
} // namespace Halvio::test
