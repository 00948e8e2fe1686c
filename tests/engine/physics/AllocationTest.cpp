// Counts what our code allocates through operator new while physics steps run. Bullet allocates
// through its own allocator, so this sees the module's own per-step work only.
#include "PhysicsScene.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace eng::test;

TEST(Budget, StepsWithReportsAllocateNothingOnceWarmedUp) {
    PhysicsScene s;
    s.Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Object& volume = s.Box("Volume", {0, 1, 0}, {20, 2, 20});
    volume.GetComponent<BoxCollider>()->SetTrigger(true);
    auto& log = volume.AddComponent<ReportLog>();
    Object& plate = s.Box("Plate", {-5, 0.5f, 0}, {0.5f, 1, 6}, Kind::Kinematic);
    plate.AddComponent<Mover>().velocity = {2, 0, 0};
    for (int i = 0; i < 30; ++i)
        s.Ball("Ball", {static_cast<float>(i % 6) - 2.5f, 0.5f + static_cast<float>(i / 6), 0}, 0.4f);
    s.Steps(150); // pairs, reports and Bullet's pools reach their working size
    log.lines.clear();
    log.lines.reserve(10000); // the log itself is not the module's business

    const long allocations = AllocationsDuring([&] {
        for (int i = 0; i < 20; ++i)
            s.physics.PhysicsStep(0.02f);
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_GE(log.Count("stay Ball"), 20 * 10) << "the steps did deliver reports";
}
