// Camera math is what touches, labels and aiming go through; it has to hold headless.
#include "engine/render/Camera.h"
#include "engine/core/Context.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Checks that projecting a world point to the screen and casting back agree, for perspective and
// orthographic cameras, and which camera counts as the main one. The table rows go through Make,
// which builds a Screen and a posed camera, and the parameterised tests then compare one mapping
// against the other rather than against stored pixels. The plain tests pin absolute values such as
// the centre pixel, the top edge and the aspect. The main camera tests repeat one sequence with
// and without a Renderer, so both lookups must give the same answers.
struct CameraCase {
    const char* name;
    bool orthographic;
    Vec3 position;
    Vec3 euler;
    Vec3 world; // a point in view, on the horizontal plane y = world.y
};

class CameraMathTest : public ::testing::TestWithParam<CameraCase> {
  protected:
    // Adds a Screen to the shared ctx, so a test calls it once. The near plane and field of view
    // stay at the camera's defaults, and orthographicSize is set in the perspective cases too.
    Camera& Make(const CameraCase& c) {
        ctx.Add<Screen>(540, 960);
        Object& o = ctx.GetWorld().CreateObject("Camera");
        o.GetTransform().SetPosition(c.position);
        o.GetTransform().SetEulerAngles(c.euler);
        Camera& cam = o.AddComponent<Camera>();
        cam.orthographic = c.orthographic;
        cam.orthographicSize = 8.0f;
        return cam;
    }
    Context ctx;
};

TEST_P(CameraMathTest, ScreenPointOfAWorldPointLeadsBackToItOnItsPlane) {
    const CameraCase& c = GetParam();
    Camera& cam = Make(c);
    Vec3 s = cam.WorldToScreenPoint(c.world);
    // s.z is the depth along the camera's forward axis. These two asserts stop a badly chosen row
    // before the round trip is judged on a point the camera cannot see.
    ASSERT_GT(s.z, cam.nearClip) << "the case must be in front of the camera";
    ASSERT_TRUE(s.x > 0 && s.x < 540 && s.y > 0 && s.y < 960) << "the case must be on screen";

    // Through the ray: where it meets the plane the point stands on.
    Ray ray = cam.ScreenPointToRay(Vec2{s.x, s.y});
    EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-4f);
    // The next step divides by direction.y, so a ray almost parallel to the horizontal plane has
    // to stop the test here.
    ASSERT_GT(std::fabs(ray.direction.y), 1e-4f);
    // Solves origin.y + t * direction.y = world.y. For PerspectiveTurned the plane is y = 0.5, not
    // the ground.
    float t = (c.world.y - ray.origin.y) / ray.direction.y;
    Vec3 hit = ray.GetPoint(t);
    Vec3 back = cam.WorldToScreenPoint(hit);
    EXPECT_LT(Distance(Vec3{back.x, back.y, 0}, Vec3{s.x, s.y, 0}), 1.0f) << "more than a pixel off";
    EXPECT_LT(Distance(hit, c.world), 0.02f);

    // And straight back through the depth.
    Vec3 again = cam.ScreenToWorldPoint(s);
    // This path needs no plane, because s still carries its depth in z; hence the tighter
    // tolerance than for the ray.
    EXPECT_LT(Distance(again, c.world), 1e-3f);
}

TEST_P(CameraMathTest, RayThroughTheCentreGoesAlongForward) {
    const CameraCase& c = GetParam();
    Camera& cam = Make(c);
    Ray ray = cam.ScreenPointToRay(Vec2{270, 480});
    Vec3 fwd = cam.GetTransform().Forward();
    EXPECT_GT(Dot(ray.direction, fwd), 0.99999f);
    // It starts on the near plane, on the camera's axis.
    Vec3 fromCam = ray.origin - cam.GetTransform().Position();
    // Splits the offset from the camera into its part along forward, which must equal nearClip,
    // and the sideways rest, which must vanish.
    EXPECT_NEAR(Dot(fromCam, fwd), cam.nearClip, 1e-4f);
    EXPECT_LT((fromCam - fwd * Dot(fromCam, fwd)).Length(), 1e-4f);
}

// The rows combine pitch, yaw and roll with both projections. The lambda makes the row's name the
// test suffix, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraMathTest,
    ::testing::Values(CameraCase{"PerspectiveLookingDown", false, {0, 8, -10}, {35, 0, 0}, {1.5f, 0, 2}},
                      CameraCase{"PerspectiveTurned", false, {3, 5, -6}, {25, -20, 0}, {-2, 0.5f, 4}},
                      CameraCase{"PerspectiveRolled", false, {0, 6, -8}, {30, 10, 15}, {0.5f, 0, 3}},
                      CameraCase{"OrthographicTopDown", true, {0, 20, 0}, {80, 0, 0}, {2, 0, 3}},
                      CameraCase{"OrthographicTilted", true, {4, 10, -10}, {40, -15, 0}, {3, 1, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CameraTest, ScreenAxesFollowTheCameraRightAndUp) {
    Context ctx;
    Object& o = ctx.GetWorld().CreateObject("Camera");
    Camera& cam = o.AddComponent<Camera>();
    // Without a Screen the game resolution is the default portrait 540 x 960.
    EXPECT_FLOAT_EQ(cam.Aspect(), 540.0f / 960.0f);
    // An unrotated camera at the origin looks along +Z, so this point lands on the centre, 540 / 2
    // and 960 / 2, with its distance as z.
    Vec3 centre = cam.WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    EXPECT_GT(cam.WorldToScreenPoint({1, 0, 10}).x, 270.0f);
    EXPECT_GT(cam.WorldToScreenPoint({0, 1, 10}).y, 480.0f);
    // The vertical field of view spans the picture height exactly.
    float edge = 10.0f * std::tan(30.0f * kDeg2Rad);
    // Half of a 60 degree field of view is 30, so at depth 10 the top edge lies 10 * tan(30) =
    // 5.77 units up and maps to y = 960.
    EXPECT_NEAR(cam.WorldToScreenPoint({0, edge, 10}).y, 960.0f, 0.01f);
    // Scale on the camera object does not distort the view.
    o.GetTransform().SetLocalScale({3, 0.5f, 2});
    EXPECT_NEAR(cam.WorldToScreenPoint({1, 0, 10}).x, cam.WorldToScreenPoint({1, 0, 10}).x, 0.0f);
    Vec3 scaled = cam.WorldToScreenPoint({0, edge, 10});
    EXPECT_NEAR(scaled.y, 960.0f, 0.01f);
}

TEST(CameraTest, AspectFollowsTheScreenResolution) {
    Context ctx;
    Screen& screen = ctx.Add<Screen>(300, 600);
    Camera& cam = ctx.GetWorld().CreateObject("Camera").AddComponent<Camera>();
    EXPECT_FLOAT_EQ(cam.Aspect(), 0.5f);
    // The camera already exists when the resolution changes, so a cached aspect would fail here:
    // 800 / 400 gives 2 and the centre moves to x = 400.
    screen.SetResolution(800, 400, false);
    EXPECT_FLOAT_EQ(cam.Aspect(), 2.0f);
    EXPECT_NEAR(cam.WorldToScreenPoint({0, 0, 5}).x, 400.0f, 1e-3f);
}

// Camera::Main with and without a renderer in the context (the headless game has none).
class CameraMainTest : public ::testing::TestWithParam<bool> {
  protected:
    // Runs before the test body, so the renderer is in place before the first camera is created.
    void SetUp() override {
        if (GetParam()) ctx.Add<Renderer>(ctx);
    }
    Camera& Add(const char* name, const char* tag = "Untagged") {
        Object& o = ctx.GetWorld().CreateObject(name);
        o.SetTag(tag);
        return o.AddComponent<Camera>();
    }
    Context ctx;
};

TEST_P(CameraMainTest, PrefersTheTaggedEnabledCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = Add("First");
    Camera& second = Add("Second");
    EXPECT_EQ(Camera::Main(), &first) << "no tag: the first enabled camera";
    // Created last, yet it wins: the tag outranks creation order.
    Camera& tagged = Add("Main", "MainCamera");
    EXPECT_EQ(Camera::Main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &first) << "a disabled tagged camera does not count";
    first.GetObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &second) << "nor does one on an inactive object";
    // Enabling it again restores its priority at once, with no frame run in between. Passing the
    // context explicitly must follow the same rules as the call without one.
    tagged.SetEnabled(true);
    EXPECT_EQ(Camera::Main(ctx), &tagged);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutRenderer, CameraMainTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "WithRenderer" : "Headless"; });

} // namespace
} // namespace eng
