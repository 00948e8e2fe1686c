// The plate and its camera in the runner rig: presses start the hold ramp on the frame; the ramp,
// the speed rule, drags and the chase run on the physics step, driven by scripted mouse input.
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "RunnerRig.h"
#include "src/dialogs/DialogMgr.h"
#include "src/runner/CameraFollow.h"
#include "src/runner/MovableObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Halvio::test {
namespace {

class Plate : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(w.RunUntilArmed()); }
    PlayerController& P() { return w.Plate(); }
    CameraFollow& Camera() { return *w.Manager().cameraFollow; }
    // Presses at the cursor and keeps the finger down.
    void PressAndHold() {
        finger = P().cursorPos;
        w.Input().Script().MouseDown(finger);
        w.RunFrames(2);
    }
    void MoveFinger(eng::Vec2 by) {
        finger = finger + by;
        w.Input().Script().MouseMove(finger);
        w.RunFrames(2);
    }

    RunnerWorld w;
    eng::Vec2 finger{};
};

TEST_F(Plate, RunsAtOnceOnTheFirstPress) {
    EXPECT_EQ(P().speedHoldMultiplier, 1.0f);
    PressAndHold();
    EXPECT_TRUE(P().enableMovement);
    const float z0 = P().PlayerRealPosition.z;
    w.RunSeconds(1.0f);
    EXPECT_NEAR(P().PlayerRealPosition.z - z0, P().forwardSpeed, 0.3f);
    EXPECT_GT(P().forwardSpeed, 2.0f);
}

// A lost level stops the plate where it is; the reset of the next attempt puts it back where every
// level starts it, at the start speed.
TEST_F(Plate, AFailStopsThePlateAndTheResetPutsItBackAtTheStart) {
    PressAndHold();
    MoveFinger({60, 0});
    w.RunSeconds(1.0f);
    ASSERT_GT(P().PlayerRealPosition.z, 1.0f);
    w.Manager().Lives = 0;
    w.Manager().OnFail();
    EXPECT_FALSE(P().enableMovement);
    const eng::Rigidbody& body = *P().rb;
    EXPECT_EQ(body.Velocity(), eng::Vec3{});
    const float runner = P().PlayerRealPosition.z;
    w.RunSeconds(0.5f);
    EXPECT_EQ(P().PlayerRealPosition.z, runner) << "the runner point stays with movement off";

    P().GetTransform().SetLocalScale({2, 2, 2});
    w.Manager().ResetState();
    EXPECT_EQ(P().GetTransform().Position(), (eng::Vec3{0, 0, 9.5f}));
    EXPECT_EQ(P().GetTransform().LocalScale(), (eng::Vec3{1, 1, 1.15f}));
    EXPECT_EQ(P().PlayerRealPosition, eng::Vec3{});
    EXPECT_EQ(P().forwardSpeed, 2.1f);
    EXPECT_FALSE(P().enableMovement) << "the run waits for the start area";
    w.Manager().OnStart();
    EXPECT_TRUE(P().enableMovement);
    EXPECT_EQ(P().forwardSpeed, 2.1f);
}

TEST_F(Plate, LiftingTheFingerStopsTheRunWithinHalfASecond) {
    PressAndHold();
    w.RunSeconds(0.5f);
    w.Input().Script().MouseUp(finger);
    w.RunSeconds(0.55f);
    EXPECT_EQ(P().speedHoldMultiplier, 0.0f);
    EXPECT_EQ(P().forwardSpeed, 0.0f);
    const float runner = P().PlayerRealPosition.z;
    const float camera = Camera().GetTransform().Position().z;
    w.RunSeconds(1.0f);
    EXPECT_EQ(P().PlayerRealPosition.z, runner);
    EXPECT_EQ(Camera().GetTransform().Position().z, camera);

    w.Input().Script().MouseDown(finger);
    w.RunSeconds(0.5f);
    EXPECT_GT(P().speedHoldMultiplier, 0.1f); // on its way up (the library's default easing)
    EXPECT_LT(P().speedHoldMultiplier, 0.95f);
    w.RunSeconds(0.55f);
    EXPECT_EQ(P().speedHoldMultiplier, 1.0f);
}

TEST_F(Plate, ThePressDoesNotMoveTheCursorAndDragsCountFromIt) {
    const eng::Vec2 cursor = P().cursorPos;
    finger = cursor + eng::Vec2{-120, 60}; // pressed well away from the cursor
    w.Input().Script().MouseDown(finger);
    w.RunFrames(2);
    EXPECT_EQ(P().cursorPos.x, cursor.x);
    EXPECT_EQ(P().cursorPos.y, cursor.y);
    MoveFinger({30, -10});
    EXPECT_NEAR(P().cursorPos.x, cursor.x + 30 * P().CursorSpeed, 1e-3f);
    EXPECT_NEAR(P().cursorPos.y, cursor.y - 10 * P().CursorSpeed, 1e-3f);
}

TEST_F(Plate, CursorStopsAtTheScreenSidesButNotVertically) {
    PressAndHold();
    MoveFinger({2000, 0});
    EXPECT_EQ(P().cursorPos.x, static_cast<float>(w.ctx.Get<eng::Screen>().Width()));
    MoveFinger({-4000, 0});
    EXPECT_EQ(P().cursorPos.x, 0.0f);
    const float y = P().cursorPos.y;
    MoveFinger({0, 300});
    EXPECT_NEAR(P().cursorPos.y, y + 300, 1e-3f);
}

TEST_F(Plate, DraggingSteersThePlateWithinTheClamps) {
    PressAndHold();
    for (int i = 0; i < 10; ++i)
        MoveFinger({20, 0});
    w.RunSeconds(0.5f);
    const float right = P().GetTransform().Position().x;
    EXPECT_GT(right, 2.0f);
    EXPECT_LE(P().WorldtouchPos.x, P().RightClamp->Position().x);
    for (int i = 0; i < 16; ++i)
        MoveFinger({0, 40}); // up the screen: forward, to the front clamp
    w.RunSeconds(0.5f);
    // The clamps ride with the camera, placed after the physics step: a frame's travel behind.
    EXPECT_NEAR(P().WorldtouchPos.z, P().FrontClamp->Position().z, 0.1f);
}

TEST_F(Plate, OpenDialogFreezesSpeedAndCursorButNotTheRunner) {
    PressAndHold();
    w.RunSeconds(0.3f);
    auto& dialogs = w.World().CreateObject("Dialogs").AddComponent<DialogMgr>();
    dialogs.AreThereActiveDialogs = true;
    const float speed = P().forwardSpeed;
    const eng::Vec2 cursor = P().cursorPos;
    const float runner = P().PlayerRealPosition.z;
    MoveFinger({80, 0});
    w.Input().Script().MouseUp(finger);
    w.RunSeconds(1.0f);
    EXPECT_EQ(P().forwardSpeed, speed);
    EXPECT_EQ(P().cursorPos.x, cursor.x);
    EXPECT_GT(P().PlayerRealPosition.z, runner + 0.9f * speed);
}

TEST_F(Plate, GodModeStopsTheSpeedRuleEvenNearTheFinish) {
    PressAndHold();
    w.RunSeconds(0.3f);
    const float speed = P().forwardSpeed;
    w.Manager().GodMode = true;
    P().LevelNearlyFinished = true;
    w.RunSeconds(0.5f);
    EXPECT_EQ(P().forwardSpeed, speed);
    w.Manager().GodMode = false;
    w.Frame();
    EXPECT_EQ(P().forwardSpeed, PlayerController::kNearlyFinishedSpeed);
}

TEST_F(Plate, DistanceFactorGrowsWithTheTrack) {
    const struct {
        float z, factor;
    } rows[] = {{9.5f, 1.0f}, {200.0f, 1.8f}, {0.0f, 0.960105f}, {390.5f, 2.6f}};
    for (const auto& row : rows) {
        P().GetTransform().SetPosition({0, 0, row.z});
        w.Frame();
        EXPECT_NEAR(P().DistanceMultiplier, row.factor, 1e-4f) << "z " << row.z;
    }
}

TEST_F(Plate, PermanentSpeedFollowsTheStoredLevelOnEachLoad) {
    w.Store().SetInt("levelTotal", 12);
    w.Manager().LoadLevel();
    ASSERT_TRUE(w.RunUntilArmed());
    EXPECT_NEAR(P().permanentSpeedMultiplier, 1.12f, 1e-5f);
}

TEST_F(Plate, FrozenCameraAxisKeepsItsValue) {
    Camera().freezeY = true;
    Camera().GetTransform().SetPosition({0, 40, 0});
    PressAndHold();
    w.RunSeconds(1.0f);
    EXPECT_EQ(Camera().GetTransform().Position().y, 40.0f);
    EXPECT_NEAR(Camera().GetTransform().Position().z, P().PlayerRealPosition.z + Camera().Offset.z, 1e-4f);
    Camera().LerpImmediately();
    EXPECT_EQ(Camera().GetTransform().Position().y, Camera().Offset.y);
}

TEST_F(Plate, SlowTouchOfABallVibrates) {
    eng::Collision hit;
    hit.collider = w.Manager().AllObjects.front()->GetObject().GetComponent<eng::Collider>();
    const size_t before = w.haptics.CallsTo("PlayEmphasis").size();
    P().OnCollisionEnter(hit);
    EXPECT_EQ(w.haptics.CallsTo("PlayEmphasis").size(), before + 1);
    eng::Collision wall;
    wall.collider = w.InLevel("Road").GetComponent<eng::Collider>();
    w.RunSeconds(0.2f);
    P().OnCollisionEnter(wall);
    EXPECT_EQ(w.haptics.CallsTo("PlayEmphasis").size(), before + 1);
}

// Frames of 1/60 s over physics steps of 0.02 s: one frame in six runs no step. What is drawn must
// still glide: each frame's motion of the drawn camera and plate stays within a tenth of the
// mean, while the true poses move only on frames with a step.
TEST(PlateDrawnMotion, CameraAndPlateMoveEvenlyAtSixtyFramesPerSecond) {
    RunnerWorld w;
    ASSERT_TRUE(w.RunUntilArmed());
    ASSERT_FLOAT_EQ(w.ctx.GetTime().FixedDeltaTime(), 0.02f);
    PlayerController& p = w.Plate();
    eng::Transform& camera = eng::Camera::Main(w.ctx)->GetTransform();
    w.Input().Script().MouseDown(p.cursorPos);
    w.RunSeconds(1.5f); // up to speed, the plate settled into its chase

    std::vector<float> cameraSteps, plateSteps, trueCameraSteps;
    float camZ = camera.DrawnPosition().z, plateZ = p.GetTransform().DrawnPosition().z;
    float trueCamZ = camera.Position().z;
    for (int i = 0; i < 60; ++i) {
        w.Frame();
        cameraSteps.push_back(camera.DrawnPosition().z - camZ);
        plateSteps.push_back(p.GetTransform().DrawnPosition().z - plateZ);
        trueCameraSteps.push_back(camera.Position().z - trueCamZ);
        camZ = camera.DrawnPosition().z;
        plateZ = p.GetTransform().DrawnPosition().z;
        trueCamZ = camera.Position().z;
    }
    auto expectEven = [](const std::vector<float>& steps, const char* what) {
        float mean = 0.0f;
        for (float s : steps)
            mean += s / static_cast<float>(steps.size());
        ASSERT_GT(mean, 0.02f) << what << " does not move forward";
        for (size_t i = 0; i < steps.size(); ++i)
            EXPECT_NEAR(steps[i], mean, 0.1f * mean) << what << " at frame " << i;
    };
    expectEven(cameraSteps, "drawn camera");
    expectEven(plateSteps, "drawn plate");
    // The true pose is what game code sees: it stands still on the frames without a step.
    const auto still = std::count(trueCameraSteps.begin(), trueCameraSteps.end(), 0.0f);
    EXPECT_GE(still, 9);
    EXPECT_LE(still, 11);
}

} // namespace
} // namespace Halvio::test
