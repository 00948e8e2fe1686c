// The executable as a user runs it: flags, the report, and the prefs sub-command across runs.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int exitCode;
    std::string output; // stdout and stderr together
};

// A shell line, for runs that need an environment or a limit set first (`ulimit -f 2; ...`).
RunResult RunShell(const std::string& cmd) {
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

RunResult RunGame(const std::string& args, const std::string& before = "") {
    return RunShell(before + std::string(PLATE_RUNNER) + " " + args + " 2>&1");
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
        std::string says = ""; // what is wrong, when a flag could be wrong in more than one way
    } rows[] = {
        {"--frames -3", "--frames", "'-3' is not in range 0..100000000"},
        {"--frames abc", "--frames", "'abc' is not a number"},
        {"--frames 12abc", "--frames", "not a number"},
        {"--frames 99999999999999999999", "--frames", "not in range"},
        {"--levels x", "--levels", "'x' is not a number"},
        {"--levels -1", "--levels", "not in range"},
        {"--seed abc", "--seed", "'abc' is not a number"},
        {"--seed -1", "--seed", "not in range"},
        {"--seed 99999999999999999999", "--seed", "not in range"},
        {"--window 12x", "--window", "not a number"},
        {"--window axb", "--window", "'a' is not a number"},
        {"--window 540", "--window", "not a size like 540x960"},
        {"--window 10x10", "--window", "not in range"},
        {"--window 540x99999999999", "--window", "not in range"},
        {"--platform playstation", "--platform"},
        {"--no-such-flag", "--no-such-flag"},
        {"--content /no/such/folder", "--content"},
        {"prefs set levelTotal int abc", "abc"},
        {"prefs frobnicate", "frobnicate"},
        // The game reads levelTotal as an int: a float there would start the player over.
        {"prefs set levelTotal float 2.5", "levelTotal", "int, not float"},
        {"prefs set coins_new string lots", "coins_new", "int, not string"},
        {"prefs set skin_unlocked_plate4 float 1", "skin_unlocked_plate4", "int, not float"},
        {"prefs set USD_Spent_Total int 3", "USD_Spent_Total", "float, not int"},
    };
    for (const Row& row : rows) {
        RunResult r = RunGame(DataDir() + " " + row.args);
        EXPECT_NE(r.exitCode, 0) << row.args;
        EXPECT_NE(r.output.find(row.named), std::string::npos) << row.args << " said: " << r.output;
        EXPECT_NE(r.output.find(row.says), std::string::npos) << row.args << " said: " << r.output;
    }
    EXPECT_EQ(RunGame(DataDir() + " prefs list").output, "") << "no refused set was saved";
}

TEST_F(CommandLine, GlobalFlagsMayFollowTheSubcommand) {
    ASSERT_EQ(RunGame("prefs set levelTotal int 4 " + DataDir()).exitCode, 0);
    RunResult listed = RunGame("prefs list " + DataDir());
    EXPECT_EQ(listed.exitCode, 0) << listed.output;
    EXPECT_EQ(listed.output, "levelTotal\tint\t4\n");
    EXPECT_EQ(RunGame(DataDir() + " prefs get levelTotal").output, "4\n") << "the same folder either way";
}

// A sitting at a desktop without a sound card: neither the sound libraries' complaints nor one line
// per haptic pulse reach the terminal; --verbose shows what was kept back, each once.
TEST_F(CommandLine, ADesktopWithoutSoundOrHapticsPlaysQuietly) {
    struct Row {
        std::string run;
        std::string before;
        std::vector<std::string> unsaid;
        std::string verboseSays; // --verbose says it
        bool once;               // and only once
    } rows[] = {
        // A window (offscreen) opens the sound device, as a player's run does. The sound library
        // loads ALSA at run time, and ALSA keeps its parsed configuration for the life of the
        // process: the leak checker would count that as ours.
        {"--frames 5",
         "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 ",
         {"ALSA", "AL lib", "Audio:"},
         "debug: Audio: ",
         false},
        // A level of play pulses the haptics many times, and every sound it plays has its clip
        // although there is no device.
        {"--headless --autoplay --levels 1",
         "",
         {"haptics", "Requested clip not found"},
         "debug: haptics: not felt: this device has no haptics",
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.run);
        RunResult quiet = RunGame(DataDir() + " " + row.run, row.before);
        ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
        for (const std::string& word : row.unsaid)
            EXPECT_EQ(quiet.output.find(word), std::string::npos) << word << " in: " << quiet.output;

        RunResult verbose = RunGame(DataDir() + " --verbose " + row.run, row.before);
        ASSERT_EQ(verbose.exitCode, 0) << verbose.output;
        const size_t first = verbose.output.find(row.verboseSays);
        ASSERT_NE(first, std::string::npos) << verbose.output;
        if (row.once) {
            EXPECT_EQ(verbose.output.find(row.verboseSays, first + 1), std::string::npos) << verbose.output;
        }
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

// An installed copy finds its data in <prefix>/share/plate-runner from any working folder, ahead
// of the checkout it was built from; --content still wins over both.
TEST_F(CommandLine, InstalledLayoutIsFoundBesideTheExecutableAndContentFlagOverridesIt) {
    const fs::path prefix = dir / "prefix";
    fs::create_directories(prefix / "bin");
    fs::create_hard_link(PLATE_RUNNER, prefix / "bin" / "plate-runner");
    auto scene = [](const fs::path& contentDir, const char* name) {
        fs::create_directories(contentDir / "scenes");
        std::ofstream(contentDir / "scenes" / (std::string(name) + ".json"))
            << R"({"objects": [{"name": "Only"}]})";
    };
    scene(prefix / "share" / "plate-runner" / "content", "Installed");
    scene(dir / "mine" / "content", "Mine");

    auto run = [&](const std::string& args) {
        fs::path report = dir / "r.json";
        fs::remove(report);
        std::string cmd = "cd / && '" + (prefix / "bin" / "plate-runner").string() +
                          "' --headless --frames 3 --report '" + report.string() + "' " + DataDir() + " " +
                          args + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        std::string output;
        std::array<char, 4096> buf{};
        while (size_t n = fread(buf.data(), 1, buf.size(), p))
            output.append(buf.data(), n);
        const int status = pclose(p);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << args << ": " << output;
        std::ifstream f(report);
        return f ? nlohmann::json::parse(f)["scene"].get<std::string>() : std::string("no report");
    };
    EXPECT_EQ(run("--scene Installed"), "Installed");
    EXPECT_EQ(run("--scene Mine --content '" + (dir / "mine" / "content").string() + "'"), "Mine");
}

// [SECTION] The data folder and saving
namespace {

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

// A data folder that cannot be used is an error, not a cue to write into the user's real profile.
TEST_F(CommandLine, AnUnusableDataFolderIsAnErrorAndTheProfileStaysUntouched) {
    const fs::path home = dir / "home";
    fs::create_directories(home);
    std::ofstream(dir / "a-file") << "not a folder";
    const std::string env = "HOME='" + home.string() + "' XDG_DATA_HOME= ";
    struct Row {
        std::string dataDir;
        std::string said;
    } rows[] = {
        {"''", "empty"},
        {"'" + (dir / "a-file").string() + "'", "not a folder"},
        {"'" + (dir / "a-file" / "below").string() + "'", "not a folder"},
    };
    for (const Row& row : rows) {
        RunResult r = RunGame("--headless --frames 5 --data-dir " + row.dataDir, env);
        EXPECT_EQ(r.exitCode, 2) << row.dataDir << ": " << r.output;
        EXPECT_NE(r.output.find("--data-dir"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(row.said), std::string::npos) << r.output;
    }
    EXPECT_TRUE(fs::is_empty(home)) << "nothing written into the real profile";
}

// What another instance holds: the lock file, flocked, as a running game holds it.
TEST_F(CommandLine, ASecondGameOnOneDataFolderSaysSoAndStopsButPrefsStillWorks) {
    ASSERT_EQ(RunGame(DataDir() + " prefs set coins_new int 5").exitCode, 0);
    const std::string lockFile = (dir / "plate-runner.lock").string();
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ASSERT_EQ(::pwrite(fd, "4242", 4, 0), 4);

    RunResult second = RunGame("--headless --frames 5 " + DataDir());
    EXPECT_NE(second.exitCode, 0);
    EXPECT_NE(second.output.find("another game is already running"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("4242"), std::string::npos) << second.output;

    EXPECT_EQ(RunGame(DataDir() + " prefs set coins_new int 9").exitCode, 0);
    EXPECT_EQ(RunGame(DataDir() + " prefs get coins_new").output, "9\n");

    // A damaged file beside a running game is the game's to set aside: prefs leaves it alone.
    const fs::path store = dir / "prefs.sqlite";
    const std::string saved = [&] {
        std::ifstream in(store, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    std::ofstream(store, std::ios::binary | std::ios::trunc) << "scribbled over";
    RunResult damaged = RunGame(DataDir() + " prefs set coins_new int 11");
    EXPECT_NE(damaged.exitCode, 0) << damaged.output;
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
    {
        std::ifstream in(store, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "scribbled over");
    }
    std::ofstream(store, std::ios::binary | std::ios::trunc) << saved;
    ::close(fd);
    // Gone with its holder: no stale lock stops the next game.
    EXPECT_EQ(RunGame("--headless --frames 5 " + DataDir()).exitCode, 0);
}

// /dev/full accepts the open and refuses every byte, as a full disk does.
TEST_F(CommandLine, AReportThatCannotBeWrittenFailsTheRun) {
    RunResult r = RunGame("--headless --frames 5 --report /dev/full " + DataDir());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_EQ(Count(r.output, "cannot write the report"), 1) << r.output;
}

// A store file that takes no writes (here a file size limit below its size): the run plays on,
// says so once, and fails at the end because it lost what it was asked to keep.
TEST_F(CommandLine, ARunThatCouldNotSaveSaysSoOnceAndFails) {
    ASSERT_EQ(RunGame("--headless --frames 5 " + DataDir()).exitCode, 0);
    const std::string before = [&] {
        std::ifstream in(dir / "prefs.sqlite", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    ASSERT_GT(before.size(), 2048u);
    RunResult r = RunGame("--headless --frames 120 " + DataDir(), "ulimit -f 2; ");
    const std::string& output = r.output;
    EXPECT_EQ(r.exitCode, 1) << output;
    EXPECT_EQ(Count(output, "cannot be used right now"), 1) << output;
    EXPECT_EQ(Count(output, "could not be saved"), 1) << output;
    EXPECT_EQ(Count(output, "could not save"), 0) << "no warning per write: " << output;
    // Not taken for damage: the save is where it was, as it was.
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
    std::ifstream in(dir / "prefs.sqlite", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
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

        // Five frames end before the later scenes' checks do (the run completes them at its end);
        // three hundred find the broken file while the first scenes play, before the main scene.
        for (const char* frames : {"5", "300"}) {
            if (std::string(frames) == "300" && &row != &rows[0]) continue;
            SCOPED_TRACE(std::string("frames ") + frames);
            RunResult r = RunGame(std::string("--headless --frames ") + frames + " --content '" +
                                  (copy / "content").string() + "' " + DataDir());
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
