/*
 * Checks rigid body behaviour by building small scenes, advancing them a counted number of steps
 * and comparing poses, velocities, sleep state and object counts with values worked out by hand.
 * One step lasts 0.02 s, the source of the 0.02f factors. Changes made through components and
 * transforms are mostly given at least one step to reach the simulation before the result is read.
 * No scene is shared between tests, and the tests driven by a table of rows build a fresh one per
 * row, so nothing carries over.
 */
#include "PhysicsScene.h"

#include <gtest/gtest.h>

using namespace eng::test;

namespace {

// A ground slab whose top face is at y = 0.
Object& Ground(PhysicsScene& s, Vec3 size = {40, 1, 40}) {
    // The centre at -0.5 fits a height of 1, so only a size with y = 1 keeps the top at 0: a
    // height of 3 would put it at 1.
    return s.Box("Ground", {0, -0.5f, 0}, size);
}

} // namespace

TEST(KinematicMove, PlateMovedSidewaysPushesARestingSphereAndReportsItsVelocity) {
    PhysicsScene s;
    Ground(s);
    Object& ball = s.Ball("Ball", {0, 0.5f, 0}, 0.5f);
    Object& plate = s.Box("Plate", {-2, 0.5f, 0}, {0.5f, 1, 3}, Kind::Kinematic);
    s.Steps(20); // let the ball settle
    ASSERT_NEAR(ball.GetTransform().Position().x, 0.0f, 1e-3f);

    // The plate's front face starts at -1.75 and the ball's near side at -0.5. At 5 units/s the
    // 1.25-unit gap closes after 0.25 s, in the 13th of the 40 steps, and the rest is pushing.
    plate.AddComponent<Mover>().velocity = {5, 0, 0};
    s.Steps(40);
    auto* plateBody = plate.GetComponent<Rigidbody>();
    EXPECT_NEAR(plateBody->Velocity().x, 5.0f, 1e-3f);
    EXPECT_NEAR(plate.GetTransform().Position().x, -2.0f + 5.0f * 0.02f * 40, 1e-3f);
    // The ball was ahead of the plate and stays ahead, moving with it.
    Vec3 b = ball.GetTransform().Position();
    // In contact the centres are 0.25 + 0.5 = 0.75 apart; 0.7 leaves 0.05 for overlap.
    EXPECT_GT(b.x, plate.GetTransform().Position().x + 0.7f);
    EXPECT_GT(ball.GetComponent<Rigidbody>()->Velocity().x, 3.0f);
    EXPECT_NEAR(b.z, 0.0f, 0.05f);
}

TEST(KinematicMove, StopsReportingVelocityOnceTheMovesStop) {
    PhysicsScene s;
    Object& plate = s.Box("Plate", {0, 0, 0}, {1, 1, 1}, Kind::Kinematic);
    auto& mover = plate.AddComponent<Mover>();
    mover.velocity = {0, 0, 3};
    s.Steps(5);
    EXPECT_NEAR(plate.GetComponent<Rigidbody>()->Velocity().z, 3.0f, 1e-3f);
    mover.SetEnabled(false);
    s.Steps(1);
    EXPECT_EQ(plate.GetComponent<Rigidbody>()->Velocity(), Vec3{});
}

// A 0.1-unit grain fired at 60 units/s moves 1.2 units per step: without sweeping it jumps over
// a 0.2-unit wall.
TEST(ContinuousDetection, FastGrainStopsAtAThinWallOnlyWhenSwept) {
    struct Row {
        CollisionDetectionMode mode;
        bool crosses;
    };
    // The grain's centre lands on 0.3, 1.5, 2.7, 3.9 and then 5.1. The wall fills 4.9 to 5.1, so
    // no discrete step finds the grain before it is past the wall's middle at 5. The start
    // matters: from 0.1 it would land on 4.9, at the front face.
    for (Row row : {Row{CollisionDetectionMode::Discrete, true},
                    Row{CollisionDetectionMode::ContinuousSpeculative, false}}) {
        PhysicsScene s;
        s.Box("Wall", {0, 0, 5}, {4, 4, 0.2f});
        Object& grain = s.Ball("Grain", {0, 0, 0.3f}, 0.05f);
        auto* rb = grain.GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetDetectionMode(row.mode);
        rb->SetVelocity({0, 0, 60});
        s.Steps(30);
        float z = grain.GetTransform().Position().z;
        EXPECT_EQ(z > 5.0f, row.crosses) << "mode " << static_cast<int>(row.mode) << " ended at z " << z;
    }
}

TEST(Forces, EachModeChangesVelocityByItsOwnRule) {
    struct Row {
        ForceMode mode;
        float expected; // units/s after one 0.02 s step, mass 2, push of 10
    };
    // The gains are 0.1, 0.2, 5 and 10: Force divides by the mass and scales by the step,
    // Acceleration leaves out the mass, Impulse leaves out the step, and VelocityChange leaves out
    // both.
    const Row rows[] = {
        {ForceMode::Force, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Row& row : rows) {
        PhysicsScene s;
        Object& o = s.Ball("Ball", {0, 10, 0}, 0.5f);
        auto* rb = o.GetComponent<Rigidbody>();
        rb->SetMass(2);
        rb->SetUseGravity(false);
        s.Steps(1);
        rb->AddForce({10, 0, 0}, row.mode);
        s.Steps(1);
        EXPECT_NEAR(rb->Velocity().x, row.expected, 1e-4f) << "mode " << static_cast<int>(row.mode);
        // A push lasts one step.
        s.Steps(1);
        // If the push stayed on the body, Force would read 0.2 here instead of 0.1.
        EXPECT_NEAR(rb->Velocity().x, row.expected, 1e-4f) << "mode " << static_cast<int>(row.mode);
    }
}

TEST(Forces, KinematicBodiesIgnoreThem) {
    PhysicsScene s;
    Object& o = s.Box("Plate", {0, 0, 0}, {1, 1, 1}, Kind::Kinematic);
    o.GetComponent<Rigidbody>()->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    s.Steps(3);
    EXPECT_EQ(o.GetTransform().Position(), Vec3{});
}

TEST(WorldSettings, GravityAndIterationsChangeAtRuntime) {
    PhysicsScene s;
    EXPECT_EQ(s.physics.Gravity(), (Vec3{0, -80, 0}));
    EXPECT_EQ(s.physics.SolverIterations(), 6);
    Object& o = s.Ball("Ball", {0, 100, 0}, 0.5f);
    auto* rb = o.GetComponent<Rigidbody>();
    s.Steps(1);
    EXPECT_NEAR(rb->Velocity().y, -80 * 0.02f, 1e-4f);

    s.physics.SetGravity({0, 0, 10});
    s.physics.SetSolverIterations(1);
    EXPECT_EQ(s.physics.SolverIterations(), 1);
    s.Steps(1);
    // The new gravity adds to the speed already gained and does not replace it: y keeps its -1.6
    // while z gains 0.2.
    EXPECT_NEAR(rb->Velocity().y, -80 * 0.02f, 1e-4f);
    EXPECT_NEAR(rb->Velocity().z, 10 * 0.02f, 1e-4f);

    rb->SetUseGravity(false);
    Vec3 before = rb->Velocity();
    s.Steps(3);
    EXPECT_NEAR((rb->Velocity() - before).Length(), 0.0f, 1e-4f);
}

TEST(Sleeping, ARestingBodySleepsAndAKinematicPushWakesIt) {
    PhysicsScene s;
    Ground(s);
    Object& ball = s.Ball("Ball", {0, 0.5f, 0}, 0.5f);
    auto* rb = ball.GetComponent<Rigidbody>();
    s.Steps(150); // two seconds of rest and a little
    EXPECT_TRUE(rb->IsSleeping());
    uint32_t version = ball.GetTransform().Version();
    s.Steps(10);
    EXPECT_EQ(ball.GetTransform().Version(), version) << "a sleeping body's transform is left alone";

    Object& plate = s.Box("Plate", {-2, 0.5f, 0}, {0.5f, 1, 2}, Kind::Kinematic);
    plate.AddComponent<Mover>().velocity = {4, 0, 0};
    // The plate reaches the ball after 1.25 / 4 = 0.3125 s, in step 16, and its front face ends at
    // 0.65. A ball that slept through this would still be at x = 0, and nothing here calls WakeUp.
    s.Steps(30);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_GT(ball.GetTransform().Position().x, 0.5f);
}

TEST(Sleeping, SleepAndWakeUpOnRequest) {
    PhysicsScene s;
    Object& ball = s.Ball("Ball", {0, 50, 0}, 0.5f);
    auto* rb = ball.GetComponent<Rigidbody>();
    s.Steps(2);
    rb->Sleep();
    s.Steps(1);
    EXPECT_TRUE(rb->IsSleeping());
    float y = ball.GetTransform().Position().y;
    s.Steps(5);
    EXPECT_EQ(ball.GetTransform().Position().y, y);
    rb->WakeUp();
    s.Steps(1);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(ball.GetTransform().Position().y, y);
}

TEST(BodyKind, SwitchingKinematicOffLetsTheBodyFallAndOnFreezesIt) {
    PhysicsScene s;
    Object& o = s.Ball("Ball", {0, 10, 0}, 0.5f, Kind::Kinematic);
    auto* rb = o.GetComponent<Rigidbody>();
    s.Steps(5);
    EXPECT_EQ(o.GetTransform().Position().y, 10.0f);
    rb->SetKinematic(false);
    s.Steps(5);
    float y = o.GetTransform().Position().y;
    EXPECT_LT(y, 10.0f);
    // By now the ball falls at 5 * 1.6 = 8 units/s, enough for 0.8 units in five more steps. The
    // switch has to drop that speed at once, because the height read before it must hold exactly.
    rb->SetKinematic(true);
    s.Steps(5);
    EXPECT_EQ(o.GetTransform().Position().y, y);
}

TEST(Pose, SettingADynamicBodysTransformTeleportsItAndKeepsItsVelocity) {
    PhysicsScene s;
    Object& o = s.Ball("Ball", {0, 10, 0}, 0.5f);
    auto* rb = o.GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({1, 0, 0});
    s.Steps(1);
    // The new position replaces the x gained in the first step, so one more step gives 1 * 0.02 =
    // 0.02 and not 0.04. The speed is not part of the pose and carries on.
    o.GetTransform().SetPosition({0, 50, 3});
    s.Steps(1);
    Vec3 p = o.GetTransform().Position();
    EXPECT_NEAR(p.y, 50.0f, 1e-4f);
    EXPECT_NEAR(p.z, 3.0f, 1e-4f);
    EXPECT_NEAR(p.x, 0.02f, 1e-4f);
    EXPECT_NEAR(rb->Velocity().x, 1.0f, 1e-4f);
}

TEST(Shapes, EachColliderRestsOnTheGroundAtItsOwnHeight) {
    // Object origin height at rest on the ground (top at y = 0).
    struct Row {
        const char* what;
        std::function<void(Object&)> build;
        float restingY;
    };
    auto cubeMesh = std::make_shared<Mesh>();
    // The bits of i pick the corner: i = 5 has bits 1 and 4 set and gives (0.5, -0.5, 0.5). Points
    // without triangles are enough for a convex hull.
    for (int i = 0; i < 8; ++i)
        cubeMesh->positions.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    const Row rows[] = {
        {"sphere r 0.5", [](Object& o) { o.AddComponent<SphereCollider>().SetRadius(0.5f); }, 0.5f},
        {"box 2 high",
         [](Object& o) {
             o.AddComponent<BoxCollider>().SetSize({1, 2, 1});
         },
         1.0f},
        {"box centred 1 up",
         [](Object& o) {
             auto& b = o.AddComponent<BoxCollider>();
             // The size stays at its default, and -0.5 holds only if that is 1 high: the bottom is
             // then 1 - 0.5 = 0.5 above the origin.
             b.SetCenter({0, 1, 0});
         },
         -0.5f},
        {"capsule lying along x",
         [](Object& o) {
             auto& c = o.AddComponent<CapsuleCollider>();
             c.SetDirection(0);
             c.SetRadius(0.25f);
             c.SetHeight(2);
         },
         0.25f},
        {"convex hull of a unit cube scaled 2",
         [&](Object& o) {
             o.GetTransform().SetLocalScale({2, 2, 2});
             auto& m = o.AddComponent<MeshCollider>();
             m.SetConvex(true);
             m.SetMesh(cubeMesh);
         },
         1.0f},
        {"two child boxes under one body",
         [](Object& o) {
             // The boxes sit on child objects, so the body has to gather colliders from below it.
             // Each box reaches from -1 to 0 in the body's space, hence a resting height of 1.
             for (float x : {-1.0f, 1.0f}) {
                 Object& child = o.GetWorld().CreateObject("Foot", &o.GetTransform());
                 child.GetTransform().SetLocalPosition({x, -0.5f, 0});
                 child.AddComponent<BoxCollider>().SetSize({0.5f, 1, 0.5f});
             }
         },
         1.0f},
    };
    for (const Row& row : rows) {
        PhysicsScene s;
        Ground(s);
        Object& o = s.world().CreateObject("Body");
        o.GetTransform().SetPosition({0, 3, 0});
        row.build(o);
        // Added last, the Rigidbody has to take up colliders that already exist, on the object or
        // its children. From y = 3 every shape starts clear of the ground and has 2 s to fall and
        // settle.
        o.AddComponent<Rigidbody>();
        s.Steps(100);
        EXPECT_NEAR(o.GetTransform().Position().y, row.restingY, 0.06f) << row.what;
        EXPECT_NEAR(o.GetTransform().Position().x, 0.0f, 0.05f) << row.what;
    }
}

TEST(Shapes, ABoxAddedAtRuntimeAndResizedCatchesTheBall) {
    PhysicsScene s;
    Object& ball = s.Ball("Ball", {0, 5, 0}, 0.5f);
    s.Steps(5);
    Object& shelf = s.world().CreateObject("Shelf");
    auto& box = shelf.AddComponent<BoxCollider>();
    box.SetSize({4, 1, 4}); // top at 0.5
    s.Steps(80);
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 0.03f);
    box.SetSize({4, 3, 4}); // top at 1.5: the ball is now inside and gets pushed out on top
    // The ball may have gone to sleep on the shelf, and the test does not count on a resize waking
    // it. Its centre is 0.5 below the new top but 2 from the sides, so up is the short way out.
    ball.GetComponent<Rigidbody>()->WakeUp();
    s.Steps(60);
    EXPECT_NEAR(ball.GetTransform().Position().y, 2.0f, 0.05f);
}

TEST(Shapes, TriangleMeshGroundHoldsABall) {
    PhysicsScene s;
    auto quad = std::make_shared<Mesh>();
    quad->positions = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Both triangles are wound so that the cross product of their edges points up. They meet along
    // the x = z diagonal, and the ball dropped at (1, 1) comes down right on that shared edge.
    quad->indices = {0, 2, 1, 0, 3, 2};
    Object& ground = s.world().CreateObject("Ground");
    ground.AddComponent<MeshCollider>().SetMesh(quad);
    Object& ball = s.Ball("Ball", {1, 3, 1}, 0.5f);
    s.Steps(100);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.03f);
}

TEST(Structure, WithoutItsRigidbodyAColliderIsStaticAndDisabledCollidersLeaveTheSimulation) {
    PhysicsScene s;
    Ground(s);
    Object& ball = s.Ball("Ball", {0, 5, 0}, 0.5f);
    s.Steps(2);
    EXPECT_EQ(s.physics.SimulatedObjectCount(), 2);
    EXPECT_EQ(s.physics.BodyCount(), 1);

    s.world().Destroy(*ball.GetComponent<Rigidbody>());
    s.Steps(10);
    float y = ball.GetTransform().Position().y;
    s.Steps(10);
    EXPECT_EQ(ball.GetTransform().Position().y, y);
    EXPECT_EQ(s.physics.BodyCount(), 0);
    EXPECT_EQ(s.physics.SimulatedObjectCount(), 2); // the ball's collider is static geometry now

    ball.GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(s.physics.SimulatedObjectCount(), 1);
    ball.SetActive(false);
    // Switching the object off and on must not bring back a collider that was disabled by itself.
    ball.SetActive(true);
    EXPECT_EQ(s.physics.SimulatedObjectCount(), 1);
}

TEST(Structure, ASubsystemAddedLateAdoptsExistingComponents) {
    Context ctx;
    Object& ball = ctx.GetWorld().CreateObject("Ball");
    ball.GetTransform().SetPosition({0, 10, 0});
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>();
    // The ball's components exist before the PhysicsWorld does, so it has to find them when it is
    // added. Twelve frames of 1/60 s make 0.2 s, ten steps' worth of falling.
    auto& physics = ctx.Add<PhysicsWorld>(ctx);
    for (int i = 0; i < 12; ++i)
        ctx.Frame(1.0f / 60.0f);
    EXPECT_EQ(physics.BodyCount(), 1);
    EXPECT_LT(ball.GetTransform().Position().y, 10.0f);
}

TEST(Sleeping, RollingFrictionBringsARollingSphereToRestAndToSleep) {
    struct Row {
        float rolling;
        bool rests;
    };
    for (Row row : {Row{0.0f, false}, Row{0.05f, true}}) {
        PhysicsScene s;
        Ground(s);
        Object& ball = s.Ball("Grain", {0, 0.05f, 0}, 0.05f);
        auto* rb = ball.GetComponent<Rigidbody>();
        rb->SetRollingFriction(row.rolling);
        rb->SetVelocity({1, 0, 0});
        // The spin is speed over radius, 1 / 0.05 = 20 rad/s. Its sign cancels the motion at the
        // contact point, so sliding friction has nothing to brake and only rolling friction can
        // stop the ball.
        rb->SetAngularVelocity({0, 0, -20}); // rolling along +x without slipping
        s.Steps(250);
        EXPECT_EQ(rb->Velocity().Length() < 0.01f, row.rests) << "rolling friction " << row.rolling;
        EXPECT_EQ(rb->IsSleeping(), row.rests) << "rolling friction " << row.rolling;
    }
}

TEST(Structure, CollidersFollowTheirPlaceInTheHierarchy) {
    PhysicsScene s;
    Object& cart = s.world().CreateObject("Cart");
    cart.GetTransform().SetPosition({0, 20, 0});
    cart.AddComponent<Rigidbody>().SetUseGravity(false);
    Object& mid = s.world().CreateObject("Frame", &cart.GetTransform());
    Object& plank = s.world().CreateObject("Plank", &mid.GetTransform());
    plank.GetTransform().SetLocalPosition({3, 0, 0});
    auto& plankBox = plank.AddComponent<BoxCollider>();
    Object& crate = s.Box("Crate", {10, 20, 0}, {1, 1, 1}); // static for now
    s.Steps(1);
    EXPECT_EQ(s.physics.SimulatedObjectCount(), 2); // the cart with its plank, and the crate

    // A static collider put under the body joins it: pushing the body carries the crate along.
    crate.GetTransform().SetParent(&cart.GetTransform());
    s.Steps(1);
    EXPECT_EQ(s.physics.SimulatedObjectCount(), 1);
    cart.GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
    s.Steps(10);
    EXPECT_NEAR(crate.GetTransform().Position().z, 1.0f, 1e-3f);
    EXPECT_NEAR(crate.GetTransform().Position().x, 10.0f, 1e-3f);

    // Moving the object between body and plank elsewhere takes the plank out of the body.
    mid.GetTransform().SetParent(nullptr);
    s.Steps(2);
    EXPECT_EQ(s.physics.SimulatedObjectCount(), 2);
    EXPECT_EQ(plankBox.AttachedRigidbody(), nullptr);
    RaycastHit hit;
    // The plank rode along with the cart before it was taken out, so its place is read and not
    // assumed. The ray shows that the static collider lies where the object is.
    Vec3 p = plank.GetTransform().Position();
    ASSERT_TRUE(s.physics.Raycast(p + Vec3{0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, &plankBox);
}

TEST(KinematicMove, MoveRotationTurnsTheBodyAndReportsItsSpin) {
    PhysicsScene s;
    Object& paddle = s.Box("Paddle", {0, 0.5f, 0}, {4, 1, 0.2f}, Kind::Kinematic);
    auto* rb = paddle.GetComponent<Rigidbody>();
    for (int i = 1; i <= 10; ++i) {
        // MoveRotation takes the rotation to reach, not a turn to add, hence 9 * i.
        rb->MoveRotation(Quat::Euler(0, 9.0f * static_cast<float>(i), 0)); // 450°/s about y
        s.Steps(1);
    }
    EXPECT_NEAR(paddle.GetTransform().EulerAngles().y, 90.0f, 1e-2f);
    // The spin is reported in radians: 9 degrees in 0.02 s is about 7.85 rad/s.
    EXPECT_NEAR(rb->AngularVelocity().y, 9.0f * kDeg2Rad / 0.02f, 1e-2f);
    EXPECT_NEAR(rb->AngularVelocity().x, 0.0f, 1e-4f);
}
