/*
 * Checks point queries against 2D box and circle colliders, first on single shapes under rotation,
 * scale and offset, then through the world-wide lookup that picks one collider among several. All
 * points lie in the XY plane; an object's z decides which of several overlapping shapes wins. The
 * last case uses a context with no physics world, where a query has to come back empty.
 */
#include "PhysicsScene.h"

#include <gtest/gtest.h>

using namespace eng::test;

TEST(Colliders2D, ShapesContainPointsInTheirTransformsPlane) {
    struct Row {
        const char* what;
        Vec2 point;
        bool inside;
    };
    PhysicsScene s;
    // A 2 × 1 box at (10, 0), turned 90° about z and doubled in x: it covers x 9.5..10.5, y -2..2.
    Object& boxObject = s.world().CreateObject("Box");
    // The z of 5 must not matter to OverlapPoint on the shape, which is given x and y alone.
    boxObject.GetTransform().SetPosition({10, 0, 5});
    boxObject.GetTransform().SetEulerAngles({0, 0, 90});
    boxObject.GetTransform().SetLocalScale({2, 1, 1});
    auto& box = boxObject.AddComponent<BoxCollider2D>();
    box.SetSize({2, 1});
    // A circle of radius 1 scaled (1, 3): radius 3 around (0, 0) + offset (0, 1).
    Object& circleObject = s.world().CreateObject("Circle");
    // Under uneven scale the shape stays a circle and takes the larger factor: 1 × 3 = 3.
    circleObject.GetTransform().SetLocalScale({1, 3, 1});
    auto& circle = circleObject.AddComponent<CircleCollider2D>();
    circle.SetRadius(1);
    // The offset is scaled along with the shape: 1/3 × 3 puts the centre at y 1.
    circle.SetOffset({0, 1.0f / 3.0f});

    const Row boxRows[] = {{"centre", {10, 0}, true},
                           {"long axis end", {10, 1.9f}, true},
                           {"past the end", {10, 2.1f}, false},
                           {"short side", {10.45f, 0}, true},
                           {"past the side", {10.6f, 0}, false}};
    for (const Row& r : boxRows)
        EXPECT_EQ(box.OverlapPoint(r.point), r.inside) << r.what;
    // The corner point is 2.5 away from the centre on both axes, so it is inside the bounding
    // square but about 3.54 from the centre, outside the radius of 3.
    const Row circleRows[] = {{"centre", {0, 1}, true},
                              {"edge up", {0, 3.9f}, true},
                              {"beyond", {0, 4.1f}, false},
                              {"edge side", {2.9f, 1}, true},
                              {"corner", {2.5f, 3.5f}, false}};
    for (const Row& r : circleRows)
        EXPECT_EQ(circle.OverlapPoint(r.point), r.inside) << r.what;
}

TEST(Colliders2D, OverlapPointPicksTheNearestEnabledColliderOnTheMask) {
    PhysicsScene s;
    // All shapes share the same centre and size, so z, layer and enabled state alone decide which
    // one is returned.
    auto make = [&](const char* name, float z, const char* layer) -> Object& {
        Object& o = s.world().CreateObject(name);
        o.GetTransform().SetPosition({0, 0, z});
        o.SetLayer(LayerMask::NameToLayer(layer));
        o.AddComponent<BoxCollider2D>().SetSize({4, 4});
        return o;
    };
    Object& back = make("Back", 5, "Default");
    Object& front = make("Front", 1, "Default");
    Object& touch = make("Touch", 3, "TouchLayer");

    EXPECT_EQ(&Physics2D::OverlapPoint({0, 0})->GetObject(), &front);
    EXPECT_EQ(&Physics2D::OverlapPoint({0, 0}, LayerMask::GetMask({"TouchLayer"}))->GetObject(), &touch);
    // The boxes span -2 to 2, so x = 3 misses them all.
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
    // Takes out the two nearer shapes by different routes, an inactive object and a disabled
    // collider, leaving the one at z 5.
    front.SetActive(false);
    touch.GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(&Physics2D::OverlapPoint({0, 0})->GetObject(), &back);
    s.world().Destroy(back);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST(Colliders2D, WithoutAPhysicsWorldThereIsNothingToHit) {
    // A bare Context, unlike PhysicsScene, has no PhysicsWorld added. The collider does cover the
    // queried point, so null comes from the missing world.
    Context ctx;
    ctx.GetWorld().CreateObject("Box").AddComponent<BoxCollider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}
