// The executable as a user runs it: flags, the report, and the prefs sub-command across runs.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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
        // The process id too: other checkouts on the machine may run the same test at the same time.
        dir = fs::path(::testing::TempDir()) /
              ("cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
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

// A copy of the shipped content with one file broken: the game does not start, and says why in
// one line that names the file, the object and the field; never a raw exception or a crash.
TEST_F(CommandLine, ABrokenCopyOfTheShippedContentStopsWithOneMessage) {
    const char* root = std::getenv("PR_SOURCE_DIR");
    ASSERT_NE(root, nullptr) << "the tests run with PR_SOURCE_DIR set to the source tree";
    const fs::path source = fs::path(root);
    const struct {
        const char* file;
        std::string from; // the first occurrence is replaced; empty: the whole file
        std::string to;
        std::vector<std::string> named;
    } rows[] = {
        {"levels/Level_03.json", "", "{}", {"Halvio_MainScene.json", "GMgr.Levels[2]", "no finish line"}},
        {"levels/Level_01.json",
         R"("name": "TouchSurface")",
         R"("name": 5)",
         {"Level_01.json", "object \"Level_01\"", "field \"children[0].name\""}},
        {"levels/Level_02.json", "-0.05", "-1e400", {"Level_02.json:", "the number -1e400 is out of range"}},
        {"settings/physics.json", "", "{}", {"physics.json", "field \"layers\""}},
        {"resources/Dialogs/TutorialDialog.json",
         "\"components\"",
         "\"components",
         {"TutorialDialog.json:", "bad JSON"}},
        {"castles/Castle_01.json",
         R"("children": [)",
         R"("children": [{"template": "castles/Castle_01"}, )",
         {"Castle_01.json", "field \"template\"",
          "includes itself (castles/Castle_01 -> castles/Castle_01)"}},
        {"prefabs/FinishArea.json",
         R"("name": )",
         R"("name": "../../FinishArea", "n": )",
         {"FinishArea.json"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const fs::path copy = dir / "copy";
        fs::remove_all(copy);
        fs::create_directories(copy);
        fs::copy(source / "content", copy / "content", fs::copy_options::recursive);
        fs::create_directory_symlink(source / "assets", copy / "assets");
        std::ifstream in(copy / "content" / row.file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        if (row.from.empty()) {
            text = row.to;
        } else {
            size_t at = text.find(row.from);
            ASSERT_NE(at, std::string::npos) << "the shipped file no longer holds " << row.from;
            text.replace(at, row.from.size(), row.to);
        }
        std::ofstream(copy / "content" / row.file, std::ios::binary) << text;

        RunResult r =
            RunGame("--headless --frames 5 --content '" + (copy / "content").string() + "' " + DataDir());
        EXPECT_EQ(r.exitCode, 1) << r.output;
        for (const std::string& part : row.named)
            EXPECT_NE(r.output.find(part), std::string::npos)
                << "missing \"" << part << "\" in: " << r.output;
        EXPECT_EQ(r.output.find("plate-runner: "), r.output.rfind("plate-runner: "))
            << "one message: " << r.output;
        EXPECT_EQ(r.output.find("error: "), std::string::npos) << "nothing besides it: " << r.output;
        for (const char* raw : {"[json.exception", "internal error", "terminate", "Sanitizer"})
            EXPECT_EQ(r.output.find(raw), std::string::npos) << raw << " in: " << r.output;
    }
}
