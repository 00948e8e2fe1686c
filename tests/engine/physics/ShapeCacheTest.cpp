// Box shapes are built once per size and shared: a level of many equal pieces builds few, and a
// later level of the same pieces builds none.
#include "PhysicsScene.h"

#include <gtest/gtest.h>

namespace physics_test {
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

} // namespace
} // namespace physics_test
