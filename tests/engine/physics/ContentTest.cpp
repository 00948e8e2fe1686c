/*
 * Loads two physics objects from JSON templates, places them in a scene and lets them simulate. It
 * checks that fields in the text reach the built components, and that the bodies then collide and
 * report triggers as ones made in code would.
 */
#include "PhysicsScene.h"

#include "engine/core/Content.h"
#include "engine/physics/PhysicsContent.h"

#include <gtest/gtest.h>

using namespace eng::test;

// The dust grain and a bowl written as content, the way the game's templates describe them.
TEST(PhysicsContent, TemplatesBuildBodiesAndCollidersThatSimulate) {
    PhysicsScene s;
    ContentServices content = AddContentServices(s.ctx, SourceDir() + "/content");
    // The templates name their components by type string, so the physics types are registered
    // before either template is loaded.
    RegisterPhysicsComponents(content.registry);
    content.resources.AddVirtualFile("test/Grain", R"({
      "name": "Dust", "tag": "Dust", "layer": "Dust", "position": [0, 3, 0],
      "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.05}},
        {"type": "Rigidbody", "fields": {"mass": 0.5, "collisionDetection": "ContinuousSpeculative",
                                         "rollingFriction": 0.05}}
      ]})");
    content.resources.AddVirtualFile("test/Bowl", R"({
      "name": "Bowl",
      "components": [{"type": "BoxCollider", "fields": {"center": [0, -0.5, 0], "size": [4, 1, 4]}}],
      "children": [{"name": "Counter", "position": [0, 0.5, 0],
                    "components": [{"type": "BoxCollider", "fields": {"size": [4, 1, 4], "isTrigger": true}}]}]
    })");
    for (const char* path : {"test/Grain", "test/Bowl"}) {
        auto t = content.resources.LoadTemplate(path);
        ASSERT_TRUE(t.Ok()) << t.Error().ToString();
        (*t)->Instantiate(s.world());
    }
    // Objects are found by the "name" in the JSON, not by the template's path.
    Object* grain = s.world().FindRoot("Dust");
    Object* counter = s.world().FindPath("Bowl/Counter");
    ASSERT_TRUE(grain && counter);
    // Added before the first step, so that the grain's entry is recorded.
    auto& log = counter->AddComponent<ReportLog>();
    auto* rb = grain->GetComponent<Rigidbody>();
    EXPECT_EQ(grain->Layer(), LayerMask::NameToLayer("Dust"));
    EXPECT_EQ(rb->Mass(), 0.5f);
    EXPECT_EQ(rb->DetectionMode(), CollisionDetectionMode::ContinuousSpeculative);
    EXPECT_TRUE(counter->GetComponent<BoxCollider>()->IsTrigger());

    s.Steps(150);
    // The bowl's box is centred at -0.5 and 1 high, so its top is at y = 0 and the grain rests one
    // radius above it.
    EXPECT_NEAR(grain->GetTransform().Position().y, 0.05f, 0.01f);
    // The trigger spans y 0 to 1, so the grain comes to rest inside it and enters only once.
    EXPECT_EQ(log.Count("enter Dust"), 1);
    EXPECT_TRUE(rb->IsSleeping());
}
