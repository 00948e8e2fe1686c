// The executable from its first scene, as a new and as a returning player: the scenes, the
// services' own files in the data folder, and --scene still starting any scene directly.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct GameRun {
    int exitCode;
    std::string output;
};

GameRun RunGame(const std::string& args) {
    GameRun r{-1, {}};
    FILE* p = popen((std::string(PLATE_RUNNER) + " " + args + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p))
        r.output.append(buf.data(), n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::vector<nlohmann::json> Lines(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

struct StartupRun : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              ("startup-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string DataDir() const { return "--data-dir '" + dir.string() + "'"; }
    nlohmann::json Report(const std::string& args) {
        const fs::path report = dir / "report.json";
        fs::remove(report);
        GameRun r = RunGame("--headless " + args + " --report '" + report.string() + "' " + DataDir());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::ifstream f(report);
        return f ? nlohmann::json::parse(f) : nlohmann::json();
    }
};

TEST_F(StartupRun, ANewPlayerReachesTheMainSceneWithTheServicesStartedInOrder) {
    nlohmann::json j = Report("--frames 240");
    EXPECT_EQ(j["scene"], "Halvio_MainScene");
    EXPECT_EQ(j["store"]["are_terms_accepted"], 1);
    const std::string userId = j["store"]["UserId"];
    EXPECT_EQ(userId.size(), 36u);

    // Attribution starts before analytics, both under the player's id; each once.
    auto attribution = Lines(dir / "attribution.jsonl");
    auto analytics = Lines(dir / "analytics.jsonl");
    ASSERT_FALSE(attribution.empty());
    ASSERT_FALSE(analytics.empty());
    EXPECT_EQ(attribution[0]["event"], "initialize");
    EXPECT_EQ(analytics[0]["event"], "initialize");
    EXPECT_EQ(attribution[0]["fields"]["userId"], userId);
    EXPECT_EQ(analytics[0]["fields"]["userId"], userId);
    // Stamped to the millisecond in the same frame: attribution's is never the later one.
    EXPECT_LE(attribution[0]["time"].get<std::string>(), analytics[0]["time"].get<std::string>());
    int starts = 0;
    for (const auto& line : analytics)
        starts += line["event"] == "initialize";
    EXPECT_EQ(starts, 1);

    // The next launch is not asked again and keeps the first launch's id.
    nlohmann::json again = Report("--frames 240");
    EXPECT_EQ(again["scene"], "Halvio_MainScene");
    EXPECT_EQ(again["store"]["UserId"], userId);
}

// Developers start any scene directly; no start-up scene runs, so the services stay down.
TEST_F(StartupRun, SceneFlagStartsTheMainSceneDirectly) {
    nlohmann::json j = Report("--frames 60 --scene Halvio_MainScene");
    EXPECT_EQ(j["scene"], "Halvio_MainScene");
    EXPECT_FALSE(j["store"].contains("are_terms_accepted"));
    EXPECT_FALSE(fs::exists(dir / "analytics.jsonl") && !Lines(dir / "analytics.jsonl").empty());
}

// The bot plays from the first scene: it waits through start-up and finishes a runner phase.
TEST_F(StartupRun, TheBotPlaysFromTheFirstScene) {
    nlohmann::json j = Report("--autoplay --levels 1 --frames 6000");
    ASSERT_TRUE(j["runs"].is_array()) << j.dump();
    EXPECT_EQ(j["runs"].size(), 1u);
    EXPECT_EQ(j["scene"], "Halvio_MainScene");
}

// Developer mode forced from the store: start-up waits at the confirmation button.
TEST_F(StartupRun, ForcedDeveloperModeWaitsForTheConfirmation) {
    ASSERT_EQ(RunGame(DataDir() + " prefs set DeveloperModeForcedByUserKey int 1").exitCode, 0);
    nlohmann::json j = Report("--frames 300");
    EXPECT_EQ(j["scene"], "Halvio_ResolutionScene");
    EXPECT_FALSE(j["store"].contains("are_terms_accepted"));
}

} // namespace
