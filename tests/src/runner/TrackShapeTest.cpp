// The content helper that gives track pieces their body: what it adds, what it leaves alone.
#include "src/runner/TrackShape.h"
#include "engine/core/Material.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "src/game/GameSetup.h"
#include "tests/harness/HeadlessEngine.h"

#include <gtest/gtest.h>

namespace Halvio::test {
namespace {

// A headless engine with the game's component types registered, so that a test can name TrackShape
// in JSON and look at the object it yields. Each Make call uses its own asset name (test/Shape0,
// test/Shape1 and so on), so the same text can be instantiated twice in one world.
struct ShapeWorld {
    ShapeWorld() { RegisterGame(engine.Ctx()); }
    eng::Object& Make(const std::string& json) {
        return engine.InstantiateText(json, "test/Shape" + std::to_string(n++));
    }
    eng::test::HeadlessEngine engine;
    int n = 0;
};

TEST(TrackShape, BallBecomesADynamicSphere) {
    ShapeWorld w;
    eng::Object& ball = w.Make(R"({"name": "Ball", "components": [{"type": "TrackShape", "fields": {
        "shape": "Sphere", "size": [0.8, 0.8, 0.8], "body": "Dynamic", "mass": 2, "drag": 1.2,
        "continuous": true, "color": "#3D8BFF"}}]})");
    auto* rb = ball.GetComponent<eng::Rigidbody>();
    auto* sphere = ball.GetComponent<eng::SphereCollider>();
    ASSERT_NE(rb, nullptr);
    ASSERT_NE(sphere, nullptr);
    EXPECT_FALSE(rb->IsKinematic());
    EXPECT_TRUE(rb->UseGravity());
    EXPECT_EQ(rb->Mass(), 2.0f);
    EXPECT_EQ(rb->Drag(), 1.2f);
    // The "continuous" flag in the content selects speculative continuous detection.
    EXPECT_EQ(rb->DetectionMode(), eng::CollisionDetectionMode::ContinuousSpeculative);
    // Size is a diameter and the collider wants a radius: 0.8 / 2 = 0.4, compared with a tolerance
    // because of float rounding.
    EXPECT_NEAR(sphere->Radius(), 0.4f, 1e-6f);
    EXPECT_FALSE(sphere->IsTrigger());
    ASSERT_NE(ball.GetComponent<eng::MeshRenderer>(), nullptr);
}

TEST(TrackShape, StaticTriggerHasNoBodyAndNoPicture) {
    ShapeWorld w;
    eng::Object& zone = w.Make(R"({"name": "Zone", "components": [{"type": "TrackShape", "fields": {
        "shape": "Box", "size": [4, 2, 6], "center": [0, 1, 0], "collider": "Trigger", "visible": false}}]})");
    auto* box = zone.GetComponent<eng::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->Size().z, 6.0f);
    EXPECT_EQ(box->Center().y, 1.0f);
    // The content names no "body", and that alone must leave the zone without a Rigidbody;
    // "visible": false is what keeps the renderer away.
    EXPECT_EQ(zone.GetComponent<eng::Rigidbody>(), nullptr);
    EXPECT_EQ(zone.GetComponent<eng::MeshRenderer>(), nullptr);
}

// The JSON sets up a conflict on purpose: a kinematic body and a sphere are listed ahead of a
// TrackShape that asks for a dynamic body and a box. The components already present win, and
// nothing is added beside them.
TEST(TrackShape, KeepsWhatTheObjectAlreadyHas) {
    ShapeWorld w;
    eng::Object& o = w.Make(R"({"name": "Plate", "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": true}},
        {"type": "SphereCollider", "fields": {"radius": 2}},
        {"type": "TrackShape", "fields": {"shape": "Box", "body": "Dynamic"}}]})");
    EXPECT_EQ(o.GetComponents<eng::Rigidbody>().size(), 1u);
    EXPECT_TRUE(o.GetComponent<eng::Rigidbody>()->IsKinematic());
    // Asking for the base type counts colliders of every shape, so a box added next to the sphere
    // would make this 2.
    EXPECT_EQ(o.GetComponents<eng::Collider>().size(), 1u);
    EXPECT_EQ(o.GetComponent<eng::BoxCollider>(), nullptr);
}

TEST(TrackShape, NamedMaterialWhenThereIsOneAndSharedColoursOtherwise) {
    ShapeWorld w;
    auto theme = std::make_shared<eng::Material>("ThemeRoad");
    w.engine.Ctx().Get<eng::Assets>().Add<eng::Material>("ThemeRoad", theme);
    // A printf pattern: %s takes the material name, while the colour stays the same for both
    // pieces. Filled in, the text is well below the 256 bytes of the buffers, so snprintf does not
    // cut the JSON short.
    const char* piece = R"({"name": "P", "components": [{"type": "TrackShape", "fields": {
        "material": "%s", "color": "#FF0000"}}]})";
    char a[256], b[256];
    std::snprintf(a, sizeof a, piece, "ThemeRoad");
    std::snprintf(b, sizeof b, piece, "NoSuchMaterial");
    // Compares pointers: the piece must draw with the registered material itself, not a copy, and
    // its red "color" gives way to the name.
    EXPECT_EQ(w.Make(a).GetComponent<eng::MeshRenderer>()->SharedMaterial(), theme);
    // An unknown name falls back to the colour. Two separate objects are made from the same text
    // to see whether they end up with one shared material.
    const auto& first = w.Make(b).GetComponent<eng::MeshRenderer>()->SharedMaterial();
    const auto& second = w.Make(b).GetComponent<eng::MeshRenderer>()->SharedMaterial();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second); // one material per colour, so renderers batch and themes reach all
    EXPECT_NEAR(first->GetColor().r, 1.0f, 1e-3f);
    EXPECT_NEAR(first->GetColor().g, 0.0f, 1e-3f);
}

} // namespace
} // namespace Halvio::test
