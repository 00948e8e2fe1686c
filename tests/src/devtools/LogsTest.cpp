/*
 * Checks that debug lines pass only while their switch is on, that the switch belongs to the
 * current engine context, and that game time follows that context's clock.
 */
#include "src/devtools/Logs.h"
#include "engine/core/Log.h"
#include "src/devtools/TimeManager.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Halvio {
namespace {

using test::GameFixture;

class LogsTest : public GameFixture {
  protected:
    LogsTest() {
        // The text arrives as a view, so each line is copied to be compared later.
        game.ctx.GetLog().SetSink([this](eng::LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    std::vector<std::string> lines;
};

TEST_F(LogsTest, DebugLinesOnlyWhileTheSwitchIsOn) {
    EXPECT_FALSE(Logs::DEBUG());
    Logs::D("hidden");
    Logs::I("always");
    Logs::SetDEBUG(true);
    Logs::D("shown");
    Logs::SetDEBUG(false);
    Logs::D("hidden again");
    EXPECT_EQ(lines, (std::vector<std::string>{"always", "shown"}));
}

TEST_F(LogsTest, EachContextStartsWithTheSwitchOff) {
    Logs::SetDEBUG(true);
    {
        // While it lives, the static calls reach this second world; once the scope ends they reach
        // the fixture's again, with its switch still on.
        test::GameWorld fresh;
        EXPECT_FALSE(Logs::DEBUG());
    }
    EXPECT_TRUE(Logs::DEBUG());
}

TEST_F(LogsTest, TimeNowIsTheContextsLocalClock) {
    // The 120 minutes travel beside the instant and are not added to it.
    game.ctx.SetClock([] { return int64_t{1'700'000'000'000}; }, 120);
    const eng::DateTime now = TimeManager::TimeNow();
    EXPECT_EQ(now.UnixMillis(), 1'700'000'000'000);
    EXPECT_EQ(now.OffsetMinutes(), 120);
}

} // namespace
} // namespace Halvio
