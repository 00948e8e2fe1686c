// What is drawn between physics steps: bodies (and what hangs under them) shown part-way between
// their last two step poses, while game code keeps reading the true pose.
#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng::test {
namespace {

// Per-frame z motion of what `read` returns, over `frames` frames of 1/60 s.
template <class F> std::vector<float> FrameMotion(PhysicsScene& s, int frames, F read) {
    std::vector<float> out;
    float last = read();
    for (int i = 0; i < frames; ++i) {
        s.ctx.Frame(1.0f / 60.0f);
        float now = read();
        out.push_back(now - last);
        last = now;
    }
    return out;
}

void ExpectEven(const std::vector<float>& steps, float expectedMean) {
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_NEAR(steps[i], expectedMean, 0.1f * expectedMean) << "frame " << i;
}

struct BodyCase {
    const char* name;
    Kind kind;
};

class DrawnBodyMotion : public ::testing::TestWithParam<BodyCase> {};

TEST_P(DrawnBodyMotion, IsEvenAtSixtyFramesWhileTheTruePoseMovesInSteps) {
    PhysicsScene s;
    s.physics.SetGravity({});
    Object& body = s.Box("Body", {0, 5, 0}, {1, 1, 1}, GetParam().kind);
    Object& child = s.world().CreateObject("Mesh", &body.GetTransform());
    child.GetTransform().SetLocalPosition({0, 1, 0});
    const float speed = 3.0f;
    if (GetParam().kind == Kind::Kinematic)
        body.AddComponent<Mover>().velocity = {0, 0, speed};
    else
        body.GetComponent<Rigidbody>()->SetVelocity({0, 0, speed});
    s.Steps(3);

    Transform& t = body.GetTransform();
    std::vector<float> drawn = FrameMotion(s, 60, [&] { return t.DrawnPosition().z; });
    ExpectEven(drawn, speed / 60.0f);
    // The child rides with the body's drawn pose.
    std::vector<float> childDrawn =
        FrameMotion(s, 30, [&] { return child.GetTransform().DrawnMatrix().GetTranslation().z; });
    ExpectEven(childDrawn, speed / 60.0f);

    // Game code sees the physics state: a whole step of motion or none in a frame.
    std::vector<float> truth = FrameMotion(s, 60, [&] { return t.Position().z; });
    int still = 0;
    for (float m : truth) {
        if (m == 0.0f)
            ++still;
        else
            EXPECT_NEAR(m, speed * 0.02f, 1e-3f);
    }
    EXPECT_GE(still, 9);
    EXPECT_LE(still, 11);
    // Drawn trails the truth by less than one step.
    EXPECT_LE(t.Position().z - t.DrawnPosition().z, speed * 0.02f + 1e-4f);
    EXPECT_GE(t.Position().z - t.DrawnPosition().z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DrawnBodyMotion,
                         ::testing::Values(BodyCase{"Dynamic", Kind::Dynamic},
                                           BodyCase{"Kinematic", Kind::Kinematic}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(DrawnPose, ATeleportShowsAtOnce) {
    PhysicsScene s;
    s.physics.SetGravity({});
    Object& ball = s.Ball("Ball", {0, 0, 0}, 0.5f);
    ball.GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
    s.Steps(4);
    s.ctx.Frame(1.0f / 60.0f);
    ASSERT_TRUE(ball.GetTransform().HasDrawnPose());

    // Moved by game code after the frame's physics: drawn where it was put, not blended.
    ball.GetTransform().SetPosition({10, 0, 0});
    EXPECT_FALSE(ball.GetTransform().HasDrawnPose());
    EXPECT_EQ(ball.GetTransform().DrawnPosition().x, 10.0f);
    // Nor from the old place on the following frames.
    for (int i = 0; i < 3; ++i) {
        s.ctx.Frame(1.0f / 60.0f);
        EXPECT_NEAR(ball.GetTransform().DrawnPosition().x, 10.0f, 1e-4f) << "frame " << i;
    }
}

TEST(DrawnPose, BodiesAtRestAndRemovedBodiesAreDrawnWhereTheyAre) {
    PhysicsScene s;
    s.physics.SetGravity({});
    Object& still = s.Box("Still", {1, 2, 3}, {1, 1, 1}, Kind::Dynamic);
    Object& moving = s.Ball("Moving", {0, 0, 0}, 0.5f);
    moving.GetComponent<Rigidbody>()->SetVelocity({4, 0, 0});
    s.Steps(3);
    s.ctx.Frame(1.0f / 60.0f);
    EXPECT_FALSE(still.GetTransform().HasDrawnPose());
    ASSERT_TRUE(moving.GetTransform().HasDrawnPose());

    moving.GetComponent<Rigidbody>()->SetEnabled(false);
    EXPECT_FALSE(moving.GetTransform().HasDrawnPose());
    EXPECT_EQ(moving.GetTransform().DrawnPosition().x, moving.GetTransform().Position().x);
}

} // namespace
} // namespace eng::test
