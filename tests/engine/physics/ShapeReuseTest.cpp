// Shapes and their poses within a body are worked out again only when something changed: box
// shapes once per size (a later level of the same pieces builds none), compound members when the
// way up to their body changed.
#include "PhysicsScene.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

TEST(BoxShapeSharing, EqualBoxesShareOneShapeAcrossLevels) {
    PhysicsScene s;
    auto buildLevel = [&s] {
        std::vector<Object*> made;
        for (int i = 0; i < 6; ++i)
            made.push_back(&s.Box("Piece", {static_cast<float>(i) * 3.0f, 0, 0}, {2, 0.5f, 2}));
        // The same size by scale rather than by size: the same shape.
        Object& scaled = s.Box("Scaled", {30, 0, 0}, {1, 0.25f, 1});
        scaled.GetTransform().SetLocalScale({2, 2, 2});
        made.push_back(&scaled);
        made.push_back(&s.Box("Other", {0, 0, 10}, {1, 1, 1}));
        return made;
    };
    std::vector<Object*> level = buildLevel();
    Object& ball = s.Ball("Ball", {0, 2, 0}, 0.25f);
    s.Steps(60);
    EXPECT_EQ(s.physics.BoxShapesBuilt(), 2);
    // Shared shapes still hold what rests on them.
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.25f + 0.25f, 0.05f);

    for (Object* o : level)
        s.world().Destroy(*o);
    s.Steps(1);
    buildLevel();
    s.Steps(1);
    EXPECT_EQ(s.physics.BoxShapesBuilt(), 2);
}

// A box fitted to a merged mesh has a new size every level: over a long run the sizes nobody uses
// any more are let go, while every size still in use keeps its shape, however many there are.
TEST(BoxShapeSharing, SizesNoLongerUsedAreLetGoAndSizesInUseStay) {
    PhysicsScene s;
    for (int level = 0; level < 1000; ++level) {
        Object& fitted = s.Box("Fitted", {0, 0, 0}, {1.0f + 0.001f * static_cast<float>(level), 0.5f, 2});
        s.Steps(1);
        s.world().Destroy(fitted);
        s.Steps(1);
    }
    EXPECT_EQ(s.physics.BoxShapesBuilt(), 1000);
    EXPECT_LE(s.physics.BoxShapesKept(), 300);

    std::vector<Object*> alive;
    for (int i = 0; i < 400; ++i)
        alive.push_back(&s.Box("Alive", {static_cast<float>(i) * 3.0f, 0, 50}, {1, 0.5f + 0.001f * i, 1}));
    s.Steps(1);
    EXPECT_GE(s.physics.BoxShapesKept(), 400);
    RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast({399 * 3.0f, 10, 50}, {0, -1, 0}, hit, 20.0f));
    EXPECT_EQ(&hit.collider->GetObject(), alive.back());
}

// A body's colliders on children follow those children when they move against the body, also
// through an object in between, and stay put while only the body moves.
TEST(CompoundMembers, FollowChildrenMovedAgainstTheirBody) {
    PhysicsScene s;
    s.physics.SetGravity({});
    Object& body = s.world().CreateObject("Body");
    body.AddComponent<Rigidbody>().SetKinematic(true);
    Object& arm = s.world().CreateObject("Arm", &body.GetTransform());
    arm.GetTransform().SetLocalPosition({-3, 0, 0});
    arm.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    Object& joint = s.world().CreateObject("Joint", &body.GetTransform());
    Object& hand = s.world().CreateObject("Hand", &joint.GetTransform());
    hand.GetTransform().SetLocalPosition({3, 0, 0});
    hand.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    s.Steps(2);

    auto hitX = [&s](float x) {
        RaycastHit hit;
        return s.physics.Raycast({x, 10, 0}, {0, -1, 0}, hit, 20.0f) ? &hit.collider->GetObject() : nullptr;
    };
    EXPECT_EQ(hitX(-3), &arm);
    EXPECT_EQ(hitX(3), &hand);

    body.GetTransform().SetPosition({0, 0, 1}); // only the body: the members ride along
    s.Steps(1);
    EXPECT_EQ(hitX(-3), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast({-3, 10, 1}, {0, -1, 0}, hit, 20.0f));
    EXPECT_EQ(&hit.collider->GetObject(), &arm);

    arm.GetTransform().SetLocalPosition({-6, 0, 0});   // the member itself
    joint.GetTransform().SetLocalPosition({0, 0, -4}); // the object between body and member
    s.Steps(1);
    ASSERT_TRUE(s.physics.Raycast({-6, 10, 1}, {0, -1, 0}, hit, 20.0f));
    EXPECT_EQ(&hit.collider->GetObject(), &arm);
    ASSERT_TRUE(s.physics.Raycast({3, 10, -3}, {0, -1, 0}, hit, 20.0f));
    EXPECT_EQ(&hit.collider->GetObject(), &hand);
    EXPECT_FALSE(s.physics.Raycast({3, 10, 1}, {0, -1, 0}, hit, 20.0f));
}

} // namespace
} // namespace eng::test
