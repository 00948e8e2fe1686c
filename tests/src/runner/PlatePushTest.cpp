// The plate's face as a player meets it: a ball the moving plate runs into is carried ahead of it,
// whatever the angle of approach and when the plate then turns towards a gutter. Played in the
// runner rig with the shipped plate, on the test level's road, the cursor steered along a line.
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "RunnerRig.h"
#include "src/runner/MovableObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace Halvio::test {
namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;

struct Approach {
    const char* name;
    float approachDegrees; // heading of the plate from straight up the road, + to the right
    float turnDegrees;     // heading it turns to once the ball is on its face
    float speed;           // of the point the plate chases, units per second
    float startX;          // so the ball is still on the road when the carry ends
};

class PlatePush : public ::testing::TestWithParam<Approach> {};

// What would have gone wrong: the ball passed the plate, rode over it, slipped off its side, or
// bounced away ahead and was no longer being pushed.
TEST_P(PlatePush, BallMetByTheMovingPlateStaysOnItsFace) {
    const Approach a = GetParam();
    RunnerWorld w;
    ASSERT_TRUE(w.RunUntilArmed());
    GMgr& g = w.Manager();
    // One ball on the road: the others are put out of the way.
    MovableObject* ball = nullptr;
    for (auto& m : g.AllObjects) {
        if (!m) continue;
        if (!ball && m->objectType != ObjectType::Coin)
            ball = m.Get();
        else
            m->GetObject().SetActive(false);
    }
    ASSERT_NE(ball, nullptr);

    PlayerController& p = w.Plate();
    const float heading = a.approachDegrees * kDegrees;
    const eng::Vec3 start{a.startX, 0.0f, 9.5f};
    p.rb->SetPosition(start);
    p.GetTransform().SetPosition(start);
    const eng::Vec3 dir{std::sin(heading), 0.0f, std::cos(heading)};
    ball->Rb->SetPosition(start + dir * 2.2f + eng::Vec3{0, 0.4f, 0});
    ball->Rb->SetVelocity({});
    eng::Camera* cam = eng::Camera::Main(w.ctx);
    ASSERT_NE(cam, nullptr);
    const eng::Vec3 s0 = cam->WorldToScreenPoint(start);
    p.cursorPos = {s0.x, s0.y};
    w.StartRun();

    eng::Vec3 aim = start;
    eng::Vec3 heads = dir;
    const float halfWidth = 1.2f, r = 0.4f;
    bool touched = false, turned = false;
    float carried = 0.0f;
    const float dt = GameWorld::kStep;
    for (int frame = 0; frame < static_cast<int>(4.0f / dt) && carried < 1.6f; ++frame) {
        aim = aim + heads * (a.speed * dt);
        const eng::Vec3 s = cam->WorldToScreenPoint(aim);
        p.cursorPos = {s.x, s.y};
        w.Frame();
        const eng::Vec3 pl = p.rb->Position();
        const eng::Vec3 b = ball->GetTransform().Position();
        const float ahead = b.z - pl.z;
        if (!touched) {
            ASSERT_GT(ahead, 0.0f) << a.name << ": passed before it was touched";
            touched = ahead < 0.2f + 0.35f + r + 0.15f;
            continue;
        }
        if (!turned && carried > 0.5f) {
            heads = {std::sin(a.turnDegrees * kDegrees), 0.0f, std::cos(a.turnDegrees * kDegrees)};
            turned = true;
        }
        carried += dt;
        ASSERT_LT(b.y, 0.65f) << a.name << ": the ball rode up the plate at " << carried << " s";
        ASSERT_GT(ahead, 0.0f) << a.name << ": the ball got behind the face at " << carried << " s";
        ASSERT_LT(ahead, 1.6f) << a.name << ": the ball left the face ahead at " << carried << " s";
        ASSERT_LT(std::fabs(b.x - pl.x), halfWidth)
            << a.name << ": the ball slipped off the side at " << carried << " s";
    }
    EXPECT_TRUE(touched) << a.name;
    EXPECT_GE(carried, 1.6f) << a.name;
}

INSTANTIATE_TEST_SUITE_P(
    Angles, PlatePush,
    ::testing::Values(Approach{"HeadOn", 0, 0, 4, 0}, Approach{"HeadOnFast", 0, 0, 7, 0},
                      Approach{"Right15", 15, 15, 4, -1.5f}, Approach{"Right30", 30, 30, 4, -2.5f},
                      Approach{"Left30", -30, -30, 4, 2.5f}, Approach{"Right45", 45, 45, 3.5f, -3.0f},
                      Approach{"HeadOnThenRight", 0, 50, 4, -1.5f},
                      Approach{"HeadOnThenLeft", 0, -50, 4, 1.5f},
                      Approach{"Left20ThenRight", -20, 40, 4, 0.5f}),
    [](const ::testing::TestParamInfo<Approach>& row) { return std::string(row.param.name); });

} // namespace
} // namespace Halvio::test
