/*
 * Checks how transforms turn local poses into world poses and back: the Euler order, parenting,
 * relative rotation, and the version counters that let other code notice a change. Most expected
 * values are worked out by hand from quarter turns and simple scales, so a wrong order of scale,
 * rotation and translation gives a clearly different point. The hierarchy tests build objects in a
 * fresh Context, and their later steps build on the poses set earlier in the same test.
 */
#include "engine/core/Context.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace eng;

namespace {
// The tolerance is absolute and applies to each component separately.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(Euler, AppliesZThenXThenY) {
    // Rotating +Z by 90 about Y gives +X; the Z-X-Y order shows when two axes are combined.
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
    // A positive turn about X tips +Y towards +Z, and so +Z towards -Y.
    ExpectNear(Quat::Euler(90, 0, 0) * Vec3::Up(), Vec3::Forward());
    // z = 90 turns +X to +Y, then y = 90 turns +Y to +Y (unchanged): result +Y.
    ExpectNear(Quat::Euler(0, 90, 90) * Vec3::Right(), Vec3::Up());
    // With the other order (Y first, then Z) +X would go to -Z then stay: the result would differ.
    ExpectNear(Quat::Euler(0, 90, 90) * Vec3::Forward(), Vec3::Right());
}

TEST(Euler, RoundTripsThroughEulerAngles) {
    const Vec3 cases[] = {{10, 20, 30}, {0, 180, 0}, {45, 0, 270}, {89, 10, 5}, {300, 120, 60}, {0, 0, 0}};
    // The rotations are compared, not the angles, because different triples can describe one
    // rotation: x = 300 and x = -60 are the same turn.
    for (Vec3 e : cases) {
        Quat q = Quat::Euler(e);
        Quat back = Quat::Euler(q.EulerAngles());
        EXPECT_LT(Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(Quat::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
}

TEST(TransformHierarchy, WorldPoseComposesAndSetParentKeepsItOnRequest) {
    Context ctx;
    World& w = ctx.GetWorld();
    Object& parent = w.CreateObject("P");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    parent.GetTransform().SetLocalScale({2, 2, 2});
    Object& child = w.CreateObject("C", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({0, 0, 1});
    // The parent's scale makes the local offset (0, 0, 2), its quarter turn about Y makes that (2,
    // 0, 0), and its position adds 10.
    ExpectNear(child.GetTransform().Position(), {12, 0, 0});

    Object& other = w.CreateObject("O");
    other.GetTransform().SetPosition({1, 2, 3});
    // Passing true keeps the world pose, so the local values are recomputed. Under a parent scaled
    // by 2, the local scale has to become 0.5 for the world scale to stay 1.
    other.GetTransform().SetParent(&parent.GetTransform(), true);
    ExpectNear(other.GetTransform().Position(), {1, 2, 3});
    ExpectNear(other.GetTransform().LossyScale(), {1, 1, 1});
    // Taking the recomputed local position back through the parent must land on the old world
    // position.
    ExpectNear(parent.GetTransform().TransformPoint(other.GetTransform().LocalPosition()), {1, 2, 3});

    Object& raw = w.CreateObject("R");
    raw.GetTransform().SetLocalPosition({1, 0, 0});
    // Passing false keeps the local values and lets the world pose jump: (1, 0, 0) is scaled to
    // (2, 0, 0), turned to (0, 0, -2) and moved by 10 along X.
    raw.GetTransform().SetParent(&parent.GetTransform(), false);
    ExpectNear(raw.GetTransform().Position(), {10, 0, -2});

    // Moving the parent moves the child, and bumps the child's version for change detection.
    uint32_t v = child.GetTransform().Version();
    parent.GetTransform().SetPosition({0, 0, 0});
    ExpectNear(child.GetTransform().Position(), {2, 0, 0});
    EXPECT_NE(child.GetTransform().Version(), v);

    // World-to-local undoes local-to-world.
    Vec3 p{3, -1, 7};
    ExpectNear(child.GetTransform().InverseTransformPoint(child.GetTransform().TransformPoint(p)), p);
}

TEST(TransformHierarchy, ReparentingUnderADescendantIsRefused) {
    Context ctx;
    std::vector<std::string> errors;
    ctx.GetLog().SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    World& w = ctx.GetWorld();
    Object& a = w.CreateObject("A");
    Object& b = w.CreateObject("B", &a.GetTransform());
    // B already hangs under A, so this would close a loop. The call must log one error and leave
    // both parent links as they were.
    a.GetTransform().SetParent(&b.GetTransform());
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
    EXPECT_EQ(b.GetTransform().Parent(), &a.GetTransform());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("descendant"), std::string::npos);
    EXPECT_EQ(w.Roots().size(), 1u) << "the hierarchy is unchanged";
}

TEST(TransformHierarchy, RotateIsLocalByDefaultAndWorldOnRequest) {
    Context ctx;
    Object& o = ctx.GetWorld().CreateObject("A");
    o.GetTransform().SetRotation(Quat::Euler(90, 0, 0)); // forward now points down
    // The new turn is applied inside the existing one: +Z goes to +X first, and the turn about X
    // then leaves +X alone.
    o.GetTransform().Rotate({0, 90, 0});                 // about the local up (which points forward)
    ExpectNear(o.GetTransform().Forward(), {1, 0, 0} /* rotated within the local frame */, 1e-3f);
    Object& p = ctx.GetWorld().CreateObject("B");
    p.GetTransform().SetRotation(Quat::Euler(90, 0, 0));
    // Here the new turn comes last: forward already points to -Y, and a turn about the world's Y
    // axis cannot move it.
    p.GetTransform().Rotate({0, 90, 0}, true); // about world up
    ExpectNear(p.GetTransform().Forward(), {0, -1, 0}, 1e-3f);
}

TEST(TransformPoseWrites, PositionAndRotationTogetherMatchTheTwoWritesUnderAScaledTurnedParent) {
    Context ctx;
    Object& parent = ctx.GetWorld().CreateObject("Parent");
    parent.GetTransform().SetPosition({1, 2, 3});
    parent.GetTransform().SetEulerAngles({10, 40, 5});
    // Uneven scale together with a turn makes the conversion to local space sensitive to the order
    // of its steps.
    parent.GetTransform().SetLocalScale({2, 0.5f, 1.5f});
    Object& a = ctx.GetWorld().CreateObject("A", &parent.GetTransform());
    Object& b = ctx.GetWorld().CreateObject("B", &parent.GetTransform());
    const Vec3 p{-4, 7, 0.5f};
    const Quat q = Quat::Euler(30, -60, 15);
    a.GetTransform().SetPosition(p);
    a.GetTransform().SetRotation(q);
    b.GetTransform().SetPositionAndRotation(p, q);
    // Compared with ==, without the tolerance ExpectNear gives, so the combined write has to reach
    // the same local values as the two separate ones.
    EXPECT_EQ(a.GetTransform().LocalPosition(), b.GetTransform().LocalPosition());
    EXPECT_EQ(a.GetTransform().LocalRotation(), b.GetTransform().LocalRotation());
    ExpectNear(b.GetTransform().Position(), p);
}

TEST(TransformPoseWrites, LocalVersionCountsOwnChangesNotAParentsMove) {
    Context ctx;
    Object& parent = ctx.GetWorld().CreateObject("Parent");
    Object& child = ctx.GetWorld().CreateObject("Child", &parent.GetTransform());
    Transform& t = child.GetTransform();
    (void)t.Position(); // poses in use, as a module mirroring them keeps them
    // Version follows the world pose, including changes that come from a parent; LocalVersion
    // follows only what is written to this transform.
    uint32_t local = t.LocalVersion(), world = t.Version();
    parent.GetTransform().SetPosition({5, 0, 0});
    EXPECT_EQ(t.LocalVersion(), local);
    EXPECT_NE(t.Version(), world);
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"position",
         [&] {
             t.SetLocalPosition({0, 1, 0});
         }},
        {"rotation",
         [&] {
             t.SetLocalEulerAngles({0, 30, 0});
         }},
        {"scale",
         [&] {
             t.SetLocalScale({2, 2, 2});
         }},
        {"world pose",
         [&] {
             // The parent was moved to x = 5 above, so this world position is local (-4, 1, 1),
             // which differs from the local position written earlier.
             t.SetPositionAndRotation({1, 1, 1}, Quat::Identity());
         }},
        {"parent", [&] { t.SetParent(nullptr); }},
    };
    // The rows act on one transform in turn, so both counters are read again just before each
    // change.
    for (const auto& [what, change] : changes) {
        local = t.LocalVersion();
        const uint32_t parentage = t.ParentVersion();
        change();
        EXPECT_GT(t.LocalVersion(), local) << what;
        // Only a new parent is a change of ancestry.
        EXPECT_EQ(t.ParentVersion() != parentage, std::string(what) == "parent") << what;
    }
}
