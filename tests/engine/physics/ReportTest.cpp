/*
 * Checks which enter, stay, exit and collision reports reach each object as bodies pass through
 * volumes, rest, land, or are switched off or destroyed midway. Each case attaches ReportLog
 * components, advances the world by whole steps and compares the recorded lines, often with a
 * count of the steps the shapes should overlap. Logs have to be attached before the steps they are
 * to record. A log belongs to its object, so cases that destroy an object read the other side's
 * log or a separate list.
 */
#include "PhysicsScene.h"

#include <gtest/gtest.h>

using namespace eng::test;

namespace {

// A trigger volume 2 units deep along z with a ball rolling (gravity off) through it at 5 units/s:
// it overlaps for about (2 + 2 × 0.25) / 5 = 0.5 s, 25 steps.
struct TriggerScene : PhysicsScene {
    Object& volume;
    Object& ball;
    ReportLog& volumeLog;
    ReportLog& ballLog;

    // Members are initialised in the order they are declared, so both objects exist before the
    // logs are attached to them.
    TriggerScene()
        : volume(Box("Volume", {0, 0, 0}, {2, 2, 2})), ball(Ball("Ball", {0, 0, -3}, 0.25f)),
          volumeLog(volume.AddComponent<ReportLog>()), ballLog(ball.AddComponent<ReportLog>()) {
        // Set before the first step, so the box never acts as a solid wall in the ball's way.
        volume.GetComponent<BoxCollider>()->SetTrigger(true);
        auto* rb = ball.GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetVelocity({0, 0, 5});
    }
};

std::vector<std::string> Without(const std::vector<std::string>& lines, const std::string& drop) {
    std::vector<std::string> out;
    for (auto& l : lines)
        if (l != drop) out.push_back(l);
    return out;
}

} // namespace

TEST(Triggers, PassingThroughGivesOneEnterAStayPerStepAndOneExitOnBothSides) {
    TriggerScene s;
    int stepsInside = 0;
    for (int i = 0; i < 80; ++i) {
        s.Steps(1);
        float z = s.ball.GetTransform().Position().z;
        // The shapes overlap while the ball's centre is within 1 + 0.25 = 1.25 of the volume's. At
        // 0.1 units a step, 80 steps carry it from z -3 to about 5, well out of the far side.
        stepsInside += std::fabs(z) < 1.25f;
    }
    for (ReportLog* log : {&s.volumeLog, &s.ballLog}) {
        const std::string other = log == &s.volumeLog ? "Ball" : "Volume";
        // With the stays removed, exactly one enter followed by one exit must remain. The checks
        // on the first and last line then show that no stay came before the enter or after the
        // exit.
        EXPECT_EQ(Without(log->lines, "stay " + other),
                  (std::vector<std::string>{"enter " + other, "exit " + other}));
        EXPECT_EQ(log->lines.front(), "enter " + other);
        EXPECT_EQ(log->lines.back(), "exit " + other);
        // Stays follow the enter step, one per step, while the shapes overlap.
        EXPECT_NEAR(log->Count("stay " + other), stepsInside - 1, 1);
    }
    // Guards against the ball having missed or rushed through the volume, where the counts above
    // could agree while testing little.
    EXPECT_GT(stepsInside, 20);
}

TEST(Triggers, StayKeepsComingWhileABodyRestsInside) {
    PhysicsScene s;
    s.Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    Object& volume = s.Box("Basket", {0, 1, 0}, {2, 2, 2});
    volume.GetComponent<BoxCollider>()->SetTrigger(true);
    auto& log = volume.AddComponent<ReportLog>();
    s.Ball("Ball", {0, 0.5f, 0}, 0.5f);
    s.Steps(200); // well past the two seconds after which the ball sleeps
    EXPECT_EQ(log.Count("enter Ball"), 1);
    // The ball starts inside, so step 1 gives the enter and the other 199 steps give a stay each,
    // including those while it sleeps.
    EXPECT_EQ(log.Count("stay Ball"), 199);
    EXPECT_EQ(log.Count("exit Ball"), 0);
}

TEST(Triggers, DeactivatingOrDisablingInsideEndsAllReportsAboutIt) {
    enum class How { DeactivateBall, DisableBallCollider, DeactivateVolume };
    for (How how : {How::DeactivateBall, How::DisableBallCollider, How::DeactivateVolume}) {
        TriggerScene s;
        // Twenty steps of 0.1 take the ball from z -3 to about -1, past the volume's reach at
        // -1.25.
        s.Steps(20); // inside now
        ASSERT_EQ(s.volumeLog.Count("enter Ball"), 1);
        // Taken before the change and compared as totals afterwards, so a late exit would fail the
        // test just as a further stay would.
        size_t volumeLines = s.volumeLog.lines.size();
        size_t ballLines = s.ballLog.lines.size();
        switch (how) {
        case How::DeactivateBall:
            s.ball.SetActive(false);
            break;
        case How::DisableBallCollider:
            s.ball.GetComponent<SphereCollider>()->SetEnabled(false);
            break;
        case How::DeactivateVolume:
            s.volume.SetActive(false);
            break;
        }
        // Long enough for the ball, if it were still moving, to reach z 3 and leave the volume, so
        // an exit held back until then would show up too.
        s.Steps(40);
        EXPECT_EQ(s.volumeLog.lines.size(), volumeLines) << static_cast<int>(how);
        EXPECT_EQ(s.ballLog.lines.size(), ballLines) << static_cast<int>(how);
    }
}

TEST(Triggers, DestroyingEitherSideInsideIsSafeAndSilent) {
    for (bool destroyBall : {true, false}) {
        TriggerScene s;
        s.Steps(20);
        // The log on the destroyed object goes away with it, so the one on the other side is read.
        ReportLog& survivor = destroyBall ? s.volumeLog : s.ballLog;
        size_t lines = survivor.lines.size();
        s.world().Destroy(destroyBall ? s.ball : s.volume);
        s.Steps(40);
        EXPECT_EQ(survivor.lines.size(), lines);
    }
}

TEST(Triggers, AHookThatDestroysTheOtherSideStopsItsReports) {
    // The grinder's mouth takes the ball away as soon as it arrives.
    TriggerScene s;
    std::vector<std::string> ballLines;
    // The ball's log dies with the ball, so its lines are also copied to a list that outlives it.
    s.ballLog.outlives = &ballLines;
    // The destruction happens inside the volume's own hook, while the report is still being
    // delivered, so delivery has to check that the ball is still there before telling it.
    s.volumeLog.onEnter = [&](Collider& other) { s.world().Destroy(other.GetObject()); };
    s.Steps(60);
    EXPECT_EQ(s.volumeLog.lines, (std::vector<std::string>{"enter Ball"}));
    // The ball's own report of the same contact comes after the volume's hook destroyed it.
    EXPECT_TRUE(ballLines.empty());
}

TEST(Triggers, TwoStaticCollidersNeverReport) {
    PhysicsScene s;
    Object& volume = s.Box("Volume", {0, 0, 0}, {2, 2, 2});
    volume.GetComponent<BoxCollider>()->SetTrigger(true);
    auto& log = volume.AddComponent<ReportLog>();
    // Overlaps the volume completely, but neither object has a Rigidbody, and at least one side
    // needs one for a report.
    s.Box("Wall", {0, 0, 0}, {1, 1, 1});
    s.Steps(5);
    EXPECT_TRUE(log.lines.empty());
}

TEST(Triggers, AVolumeOnAMovingKinematicBodyReportsToTheBodysObjectToo) {
    PhysicsScene s;
    // The basket's own box is tiny and travels along y 0, well under the ball at y 2, so contact
    // can come from the child volume alone.
    Object& basket = s.Box("Basket", {0, 0, -4}, {0.2f, 0.2f, 0.2f}, Kind::Kinematic);
    basket.AddComponent<Mover>().velocity = {0, 0, 5};
    auto& basketLog = basket.AddComponent<ReportLog>();
    // This child has a collider but no Rigidbody, so its volume belongs to the basket's body and
    // both objects are told of it.
    Object& inside = s.world().CreateObject("Inside", &basket.GetTransform());
    inside.GetTransform().SetLocalPosition({0, 2, 0});
    auto& box = inside.AddComponent<BoxCollider>();
    box.SetSize({2, 2, 2});
    box.SetTrigger(true);
    auto& insideLog = inside.AddComponent<ReportLog>();
    Object& ball = s.Ball("Ball", {0, 2, 0}, 0.25f);
    // Keeps the ball hanging at y 2, in the path of the volume, which spans y 1 to 3.
    ball.GetComponent<Rigidbody>()->SetUseGravity(false);
    s.Steps(80); // the basket travels from z -4 to 4, carrying the volume over the ball
    EXPECT_EQ(box.AttachedRigidbody(), basket.GetComponent<Rigidbody>());
    EXPECT_EQ(insideLog.Count("enter Ball"), 1);
    EXPECT_EQ(basketLog.Count("enter Ball"), 1);
    EXPECT_EQ(insideLog.Count("exit Ball"), 1);
    EXPECT_EQ(basketLog.Count("exit Ball"), 1);
}

TEST(Triggers, AVolumeMovedByGameCodeFindsASleepingBallTheStepItArrives) {
    // A volume with no body of its own, slid a little every step or jumped at once over a ball
    // that has long gone to sleep on the ground, then taken away again.
    for (bool jump : {false, true}) {
        PhysicsScene s;
        s.Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
        Object& ball = s.Ball("Ball", {0, 0.5f, 0}, 0.5f);
        Object& volume = s.Box("Volume", {0, 1, -4}, {1, 2, 1});
        volume.GetComponent<BoxCollider>()->SetTrigger(true);
        auto& log = volume.AddComponent<ReportLog>();
        s.Steps(200);
        // The case is about a sleeping ball. If it were awake, finding it would not show that the
        // volume's arrival was noticed.
        ASSERT_TRUE(ball.GetComponent<Rigidbody>()->IsSleeping());
        int enteredAt = -1, exitedAt = -1;
        for (int step = 1; step <= 80; ++step) {
            Vec3 p = volume.GetTransform().Position();
            // Jumping puts the volume over the ball for steps 1 to 39 and away from step 40 on.
            // Sliding moves it 0.1 a step, from z -3.9 at step 1 to 4 at step 80.
            p.z = jump ? (step < 40 ? 0.0f : 4.0f) : -4.0f + 0.1f * static_cast<float>(step);
            volume.GetTransform().SetPosition(p);
            s.Steps(1);
            // Remembers the first step after which the report is present. The test for a negative
            // value keeps later steps from overwriting it.
            if (enteredAt < 0 && log.Count("enter Ball") == 1) enteredAt = step;
            if (exitedAt < 0 && log.Count("exit Ball") == 1) exitedAt = step;
        }
        // Jumping, the step it lands on and the step it leaves. Sliding, the volume's front face
        // (half a unit ahead of its centre) passes the ball's near side at z -0.5 after step 30,
        // and its back face the far side after step 50.
        if (jump) {
            EXPECT_EQ(enteredAt, 1);
            EXPECT_EQ(exitedAt, 40);
        } else {
            EXPECT_NEAR(enteredAt, 31, 1);
            EXPECT_NEAR(exitedAt, 51, 1);
        }
        // The step numbers above would not show a repeated report, so the totals are checked as
        // well.
        EXPECT_EQ(log.Count("enter Ball"), 1) << jump;
        EXPECT_EQ(log.Count("exit Ball"), 1) << jump;
    }
}

TEST(Collisions, ABallLandingReportsOneBeginOnEachSideWithContactsFacingEachSide) {
    PhysicsScene s;
    Object& ground = s.Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    auto& groundLog = ground.AddComponent<ReportLog>();
    Object& ball = s.Ball("Ball", {0, 3, 0}, 0.5f);
    auto& ballLog = ball.AddComponent<ReportLog>();
    s.Steps(120);
    // The whole log is compared, so a second "hit" while the ball settles would fail the test.
    EXPECT_EQ(ballLog.lines, (std::vector<std::string>{"hit Ground"}));
    EXPECT_EQ(groundLog.lines, (std::vector<std::string>{"hit Ball"}));

    const Collision& seenByBall = ballLog.lastCollision;
    // Stops the test if there are no contacts, since contacts[0] is read next.
    ASSERT_GT(seenByBall.contactCount, 0);
    // The normal points towards the object being told: up for the ball, down for the ground.
    EXPECT_GT(seenByBall.contacts[0].normal.y, 0.9f);
    EXPECT_NEAR(seenByBall.contacts[0].point.y, 0.0f, 0.1f);
    // Falling 2.5 units under gravity of 80 gives about 20 units/s. Each side sees its own
    // velocity minus the other's, so the ball gets about -20 and the ground about +20.
    EXPECT_LT(seenByBall.relativeVelocity.y, -10.0f); // falling onto still ground
    EXPECT_GT(seenByBall.impulse.y, 0.0f);
    // The ground is static and has no Rigidbody, so the ball is given null here.
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    const Collision& seenByGround = groundLog.lastCollision;
    EXPECT_LT(seenByGround.contacts[0].normal.y, -0.9f);
    EXPECT_GT(seenByGround.relativeVelocity.y, 10.0f);
    EXPECT_EQ(seenByGround.rigidbody, ball.GetComponent<Rigidbody>());
}

TEST(Collisions, CompoundBodiesNameTheChildColliderThatTouched) {
    PhysicsScene s;
    s.Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    Object& body = s.world().CreateObject("Cart");
    body.GetTransform().SetPosition({0, 2, 0});
    Object& left = s.world().CreateObject("LeftWheel", &body.GetTransform());
    left.GetTransform().SetLocalPosition({-1, 0, 0});
    left.AddComponent<SphereCollider>();
    Object& mast = s.world().CreateObject("Mast", &body.GetTransform());
    // The mast spans 0.5 to 2.5 above the cart's origin, so the wheel is the lower part and
    // reaches the ground first.
    mast.GetTransform().SetLocalPosition({1, 1.5f, 0});
    mast.AddComponent<BoxCollider>().SetSize({0.2f, 2, 0.2f});
    // Added after both children, so the body has to take up colliders that already exist beneath
    // it.
    body.AddComponent<Rigidbody>();
    auto& log = body.AddComponent<ReportLog>();
    auto& wheelLog = left.AddComponent<ReportLog>();
    s.Steps(30);
    ASSERT_FALSE(log.lines.empty());
    // Held up on one side, the cart may tip and touch again with another part, so the first line
    // alone is checked here.
    EXPECT_EQ(log.lines.front(), "hit Ground");
    EXPECT_EQ(wheelLog.lines, (std::vector<std::string>{"hit Ground"}))
        << "the touching child's object hears it too";
}
