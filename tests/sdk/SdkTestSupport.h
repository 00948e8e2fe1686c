// What the sdk tests share: a scratch data folder per test, the JSON lines a simulated service
// wrote, and the engine log lines of one level.
#pragma once

#include "engine/core/Context.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace sdk::test {

// 2024-05-01T09:30:00.250Z
inline constexpr int64_t kMayFirstMs = 1714555800250;

using eng::test::ScratchDir;

// The file's lines as written, without their newlines; none when the file is missing.
inline std::vector<std::string> RawLines(const std::string& file) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Each line parsed on its own; a line that is not one JSON object fails the test.
inline std::vector<nlohmann::json> JsonLines(const std::string& file) {
    std::vector<nlohmann::json> out;
    for (const std::string& line : RawLines(file)) {
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            ADD_FAILURE() << file << ": not a JSON object line: " << line;
            continue;
        }
        out.push_back(std::move(j));
    }
    return out;
}

inline std::vector<std::string> LoggedLines(eng::Context& ctx, eng::LogLevel level) {
    std::vector<std::string> out;
    for (const eng::LogLine& l : ctx.GetLog().Recent()) {
        if (l.level == level) out.push_back(l.text);
    }
    return out;
}

// A context on a pinned clock whose log stays out of the test output.
class QuietContext : public eng::Context {
  public:
    QuietContext() {
        GetLog().SetSink({});
        SetClock([this] { return nowMs; });
    }
    int64_t nowMs = kMayFirstMs;
};

} // namespace sdk::test
