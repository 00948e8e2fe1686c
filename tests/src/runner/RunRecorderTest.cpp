// What the run recorder keeps and logs: the report's figures taken when the plate first moves, and
// the two lines per level a killed run leaves behind (the kill loop accounts for coins by them).
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "RunnerRig.h"
#include "src/runner/RunnerSetup.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Halvio::test {
namespace {

// Keeps the order of the log. The rfind with position 0 matches the prefix at the start of a line
// and nowhere else, so a line that merely mentions the recorder further in is left out.
std::vector<std::string> RecorderLines(eng::Context& ctx) {
    std::vector<std::string> lines;
    for (const eng::LogLine& l : ctx.GetLog().Recent())
        if (l.text.rfind("RunRecorder: ", 0) == 0) lines.push_back(l.text);
    return lines;
}

TEST(RunRecorder, TakesThePhysicsAndMemoryFiguresWhenThePlateFirstMoves) {
    RunnerWorld w;
    ASSERT_TRUE(w.RunUntilArmed());
    w.StartRun();
    const eng::PhysicsWorld& physics = w.ctx.Get<eng::PhysicsWorld>();
    // Read once the run has started and before the late body joins, so these two counts are what
    // the report must still show at the end.
    const int bodies = physics.BodyCount(), objects = physics.SimulatedObjectCount();
    ASSERT_GT(bodies, 0);
    // A body that joins later is not the start's.
    eng::Object& late = w.World().CreateObject("Late");
    late.AddComponent<eng::BoxCollider>();
    late.AddComponent<eng::Rigidbody>();
    w.RunFrames(2);
    // Guards the checks below: if the late body had not raised the live count, a recorder that
    // read its figures at the finish would pass as well.
    ASSERT_GT(physics.BodyCount(), bodies);
    w.Manager().FinishRunnerPhase();
    w.Frame();
    ASSERT_EQ(w.Runs().size(), 1u);

    nlohmann::json report;
    ReportRunner(w.ctx, report);
    const nlohmann::json& run = report["runs"][0];
    EXPECT_EQ(run["physicsBodies"], bodies);
    EXPECT_EQ(run["physicsObjects"], objects);
    // Linux offers this file; on a system without it the resident memory figure is not judged.
    if (std::filesystem::exists("/proc/self/status")) {
        EXPECT_GT(run["rssKiB"].get<long>(), 1000);
    }
}

TEST(RunRecorder, LogsHowEachLevelEndsAndTheCoinsItLeavesWith) {
    struct Row {
        bool win;
        // The two totals differ in the winning row to tell the lines apart: 30 coins at the finish
        // go into the "finished" line, and the 42 held when the level is replaced go into the
        // "left" line.
        int coinsAtFinish, coinsAtReplace;
        std::string finished, left;
    };
    const Row rows[] = {
        {true, 30, 42, "RunRecorder: levelTotal 1 finished with 30 coins",
         "RunRecorder: levelTotal 1 left, won, 42 coins"},
        {false, 20, 20, "RunRecorder: levelTotal 1 failed with 20 coins",
         "RunRecorder: levelTotal 1 left, not won, 20 coins"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.left);
        // A new world for each row gives it its own log and level count, which is why both rows
        // expect levelTotal 1.
        RunnerWorld w;
        ASSERT_TRUE(w.RunUntilArmed());
        w.StartRun();
        GMgr& gm = w.Manager();
        gm.CollectedCoins = row.coinsAtFinish;
        if (row.win) {
            gm.FinishRunnerPhase();
        } else {
            gm.Lives = 0;
            gm.OnFail();
        }
        w.Frame();
        gm.CollectedCoins = row.coinsAtReplace; // the diamond pays after the runner phase
        w.Frame();
        // Compares the whole list after a second frame, so a change of coins alone must not log
        // anything or repeat the finish line.
        EXPECT_EQ(RecorderLines(w.ctx), std::vector<std::string>{row.finished});
        // Replacing the level is what brings out the second line. It must carry the total held
        // before the reset, 42 in the winning row.
        gm.ResetState();
        gm.LoadLevel();
        w.RunFrames(2);
        EXPECT_EQ(RecorderLines(w.ctx), (std::vector<std::string>{row.finished, row.left}));
    }
}

} // namespace
} // namespace Halvio::test
