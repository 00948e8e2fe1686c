// The executable as a user runs it: flags, the report, and the prefs sub-command across runs.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int exitCode;
    std::string output; // stdout and stderr together
};

RunResult RunGame(const std::string& args) {
    std::string cmd = std::string(PLATE_RUNNER) + " " + args + " 2>&1";
    RunResult r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p))
        r.output.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

struct CommandLine : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              ("cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    std::string DataDir() const { return "--data-dir '" + dir.string() + "'"; }
};

} // namespace

TEST_F(CommandLine, HeadlessRunWritesAReportOfItsFrames) {
    fs::path report = dir / "r.json";
    RunResult r = RunGame("--headless --frames 600 --report '" + report.string() + "' " + DataDir());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream f(report);
    nlohmann::json j = nlohmann::json::parse(f);
    EXPECT_EQ(j["frames"], 600);
    EXPECT_NEAR(j["gameTime"].get<double>(), 10.0, 1e-3);
    EXPECT_TRUE(j["scene"].is_string());
    EXPECT_TRUE(j["game"].is_object());
    EXPECT_TRUE(j["store"].is_object());
}

TEST_F(CommandLine, PrefsRoundTripAcrossRuns) {
    struct Row {
        const char* set;
        const char* key;
        const char* expected;
    } rows[] = {
        {"set levelTotal int 3", "levelTotal", "3"},
        {"set volume float 0.25", "volume", "0.25"},
        {"set UserId string 'a b'", "UserId", "a b"},
    };
    for (const Row& row : rows) {
        ASSERT_EQ(RunGame(DataDir() + " prefs " + row.set).exitCode, 0) << row.set;
        RunResult got = RunGame(DataDir() + " prefs get " + row.key);
        EXPECT_EQ(got.exitCode, 0);
        EXPECT_EQ(got.output, std::string(row.expected) + "\n") << row.key;
    }
    // A game run sees what prefs wrote, and its report lists it.
    fs::path report = dir / "r.json";
    ASSERT_EQ(RunGame("--headless --frames 1 --report '" + report.string() + "' " + DataDir()).exitCode, 0);
    std::ifstream f(report);
    EXPECT_EQ(nlohmann::json::parse(f)["store"]["levelTotal"], 3);

    EXPECT_EQ(RunGame(DataDir() + " prefs delete levelTotal").exitCode, 0);
    EXPECT_NE(RunGame(DataDir() + " prefs get levelTotal").exitCode, 0);
    EXPECT_EQ(RunGame(DataDir() + " prefs clear").exitCode, 0);
    EXPECT_EQ(RunGame(DataDir() + " prefs list").output, "");
}

TEST_F(CommandLine, BadFlagsAndValuesExitNonZeroNamingThem) {
    struct Row {
        std::string args;
        std::string named;
    } rows[] = {
        {"--frames -3", "--frames"},
        {"--frames abc", "--frames"},
        {"--window 12x", "--window"},
        {"--platform playstation", "--platform"},
        {"--no-such-flag", "--no-such-flag"},
        {"--content /no/such/folder", "--content"},
        {"prefs set levelTotal int abc", "abc"},
        {"prefs frobnicate", "frobnicate"},
    };
    for (const Row& row : rows) {
        RunResult r = RunGame(DataDir() + " " + row.args);
        EXPECT_NE(r.exitCode, 0) << row.args;
        EXPECT_NE(r.output.find(row.named), std::string::npos) << row.args << " said: " << r.output;
    }
}

TEST_F(CommandLine, MalformedContentStopsWithOneMessageNamingFileAndField) {
    fs::path content = dir / "content";
    fs::create_directories(content / "scenes");
    std::ofstream(content / "scenes" / "Broken.json")
        << R"({"objects": [{"name": "Cam", "components": [{"type": "AudioSource", "fields": {"volumme": 0.5}}]}]})";
    RunResult r =
        RunGame("--headless --frames 5 --content '" + content.string() + "' --scene Broken " + DataDir());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("Broken.json"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Cam"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("volumme"), std::string::npos) << r.output;
}

// --autoplay-simple puts the first-time-player bot at the controls: from a fresh store it gets
// past the tutorial dialog, starts the run and scores balls in their own gutters.
TEST_F(CommandLine, AutoplaySimplePlaysTheFirstLevel) {
    fs::path report = dir / "r.json";
    RunResult r =
        RunGame("--headless --autoplay-simple --frames 900 --report '" + report.string() + "' " + DataDir());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream f(report);
    nlohmann::json j = nlohmann::json::parse(f);
    EXPECT_GT(j["game"]["CollectedObjectsCorrectBucketCounter"].get<int>(), 0);
    EXPECT_FALSE(j["game"]["Fail"].get<bool>());
}
