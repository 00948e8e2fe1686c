// What reaches the log's sink and what only its ring buffer (the developer console) keeps.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

struct Sunk {
    std::vector<std::string> lines;
    void Attach(Log& log) {
        log.SetSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
};

TEST(LogOutput, DebugLinesReachTheSinkOnlyWhenAskedForButTheConsoleAlways) {
    struct Case {
        bool output;
        bool debug;
        std::vector<std::string> sunk;
    } cases[] = {
        {true, false, {"info", "warning", "error"}},
        {true, true, {"debug", "info", "warning", "error"}},
        // Switched off, only errors get out, debug or not.
        {false, true, {"error"}},
        {false, false, {"error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("output ") + (c.output ? "on" : "off") + ", debug " +
                     (c.debug ? "on" : "off"));
        Log log;
        Sunk sunk;
        sunk.Attach(log);
        log.SetOutputEnabled(c.output);
        log.SetDebugOutput(c.debug);
        log.Debug("debug");
        log.Info("info");
        log.Warning("warning");
        log.Error("error");
        EXPECT_EQ(sunk.lines, c.sunk);
        std::vector<LogLine> kept = log.Recent();
        ASSERT_EQ(kept.size(), 4u);
        EXPECT_EQ(kept[0].level, LogLevel::Debug);
        EXPECT_EQ(kept[0].text, "debug");
    }
}

} // namespace
} // namespace eng
