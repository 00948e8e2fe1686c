/*
 * Runs one crowded physics scene twice and compares where every poured body ends up. Each run
 * builds its own PhysicsScene, so nothing in the scene object carries over, and creates its
 * objects in the same order with positions computed from the loop index.
 */
#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace eng::test;

namespace {

// A heap of balls and boxes poured onto a ramp, pushed by a plate, with a trigger counting them.
std::vector<Vec3> RunScene() {
    PhysicsScene s;
    s.Box("Ground", {0, -0.5f, 0}, {30, 1, 30});
    Object& ramp = s.Box("Ramp", {0, 2, 4}, {6, 0.3f, 6});
    ramp.GetTransform().SetEulerAngles({20, 0, 0});
    Object& counter = s.Box("Counter", {0, 1, -4}, {6, 2, 2});
    counter.GetComponent<BoxCollider>()->SetTrigger(true);
    counter.AddComponent<ReportLog>();
    Object& plate = s.Box("Plate", {-6, 0.5f, -2}, {0.5f, 1, 6}, Kind::Kinematic);
    plate.AddComponent<Mover>().velocity = {3, 0, 0};
    std::vector<Object*> bodies;
    for (int i = 0; i < 40; ++i) {
        // Five bodies form a row and each further five start one unit higher: body 12 starts at x
        // = 0, y = 8, z = 3. Odd ones are balls, and every third uses speculative detection.
        Vec3 p{static_cast<float>(i % 5) - 2.0f, 6.0f + static_cast<float>(i / 5),
               3.0f + 0.1f * static_cast<float>(i % 3)};
        Object& o = i % 2 ? s.Ball("Ball", p, 0.4f) : s.Box("Crate", p, {0.7f, 0.7f, 0.7f}, Kind::Dynamic);
        o.GetComponent<Rigidbody>()->SetDetectionMode(i % 3 ? CollisionDetectionMode::Discrete
                                                            : CollisionDetectionMode::ContinuousSpeculative);
        bodies.push_back(&o);
    }
    s.Steps(200);
    std::vector<Vec3> out;
    // Creation order is kept, so entry i means the same body in both runs.
    for (Object* o : bodies)
        out.push_back(o->GetTransform().Position());
    return out;
}

} // namespace

TEST(Determinism, TwoRunsOfTheSameSceneEndBitForBitTheSame) {
    std::vector<Vec3> first = RunScene();
    std::vector<Vec3> second = RunScene();
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than ==, which treats 0 and -0 as equal.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(Vec3)), 0);
    // The scene did move: a resting pile is not a test of anything.
    float spread = 0.0f;
    for (const Vec3& p : first)
        spread += std::fabs(p.y - 6.0f);
    EXPECT_GT(spread, 40.0f);
}
