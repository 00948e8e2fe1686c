#include "RunnerRig.h"
#include "src/runner/AutoPlayer.h"

#include <gtest/gtest.h>

namespace Halvio::testing {
namespace {

TEST(AutoPlaySmoke, PlaysTheTestLevel) {
    RunnerWorld w;
    ASSERT_TRUE(w.RunUntilArmed());
    w.ctx.Add<AutoPlayer>(w.ctx);
    ASSERT_TRUE(w.RunUntil([&] { return !w.Runs().empty(); }, 200.0f));
    const RunRecord& r = w.Runs().front();
    std::printf("level %s finished %d correct %d wrong %d lost %d total %d coins %d lives %d t %.1f\n", r.level.c_str(),
                r.finished, r.correct, r.wrong, r.lost, r.total, r.coins, r.livesLeft, r.seconds);
    EXPECT_TRUE(r.finished);
}

} // namespace
} // namespace Halvio::testing
