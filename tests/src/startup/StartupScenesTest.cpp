// The run from the first scene to the main scene, as a new and as a returning player, headless
// with the scripted native alert.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Text.h"
#include "src/devtools/DeveloperTools.h"
#include "src/monetisation/AdManager.h"
#include "src/screens/LoadingCanvas.h"
#include "src/startup/ResolutionScript.h"
#include "src/startup/StartupSetup.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Halvio {
namespace {

using test::GameFixture;

class StartupScenes : public GameFixture {
  protected:
    StartupScenes() {
        game.ctx.GetLog().SetSink([](eng::LogLevel, std::string_view) {});
        game.scenes.AddSceneLoadedListener([this](const std::string& name) { loaded.push_back(name); });
        platform().SetSpawner([this](const std::vector<std::string>& argv, std::string*) {
            opened.push_back(argv.empty() ? "" : argv.back());
            return true;
        });
    }
    eng::PlatformInfo& platform() { return game.ctx.Get<eng::PlatformInfo>(); }
    std::string ActiveScene() { return game.scenes.ActiveSceneName(); }
    bool InMainScene() { return ActiveScene() == "Halvio_MainScene"; }

    // Runs until the main scene is in, noting every text the loading canvas showed.
    bool RunToMainScene(float maxSeconds = 30.0f) {
        return game.RunUntil(
            [this] {
                NotePercent();
                return InMainScene();
            },
            maxSeconds);
    }
    void NotePercent() {
        LoadingCanvas* canvas = LoadingCanvas::Instance();
        eng::Text* text = canvas ? canvas->text.Get() : nullptr;
        if (text && (percents.empty() || percents.back() != text->text)) percents.push_back(text->text);
    }
    int Logged(const std::string& part) {
        int n = 0;
        for (const eng::LogLine& l : game.ctx.GetLog().Recent())
            n += l.text.find(part) != std::string::npos;
        return n;
    }

    std::vector<std::string> loaded;
    std::vector<std::string> opened;
    std::vector<std::string> percents;
};

int Percent(const std::string& text) {
    return std::stoi(text);
}

TEST_F(StartupScenes, ANewPlayerPassesThroughTheThreeScenesAndAcceptsTheTerms) {
    game.LoadScene(kFirstSceneName);
    ASSERT_TRUE(RunToMainScene());
    EXPECT_EQ(loaded, (std::vector<std::string>{std::string(kFirstSceneName), "Halvio_SecondScene",
                                                "Halvio_MainScene"}));
    EXPECT_EQ(platform().AlertsShown(), 1);
    EXPECT_EQ(platform().LastAlertTitle(), "Notice");
    EXPECT_EQ(game.Store().GetInt("are_terms_accepted"), 1);
    EXPECT_EQ(game.Store().GetInt("IDFA_Accepted"), 1);
    EXPECT_EQ(game.Store().GetString("UserId").size(), 36u);
    EXPECT_FALSE(game.Store().GetString("USInstallationDate").empty());
    // Every service started once, under the player's id, with a cohort drawn before analytics.
    EXPECT_EQ(game.attribution.CallsTo("Initialize").size(), 1u);
    EXPECT_EQ(game.analytics.CallsTo("Initialize").size(), 1u);
    EXPECT_EQ(game.analytics.CallsTo("SetCustomUserId"),
              std::vector<std::string>{"SetCustomUserId(" + game.Store().GetString("UserId") + ")"});
    EXPECT_NE(game.Store().GetString("AB_GA_CohortName", "Default"), "Default");
    ASSERT_NE(AdManager::Instance(), nullptr) << "the ad manager lives on into the main scene";
    EXPECT_TRUE(AdManager::Instance()->Initialized());
    EXPECT_FALSE(DeveloperTools::DebugMode());
    EXPECT_TRUE(game.World().FindObjectsOfType<DeveloperTools>(true).empty())
        << "no panel outside developer mode";
    EXPECT_FALSE(game.ctx.GetLog().OutputEnabled()) << "the log is off outside developer mode";

    // The main scene's first frame draws no loading canvas: it is gone by the end of the frame
    // that built the scene.
    EXPECT_EQ(LoadingCanvas::Instance(), nullptr);
    EXPECT_TRUE(game.World().FindObjectsOfType<LoadingCanvas>(true).empty());

    // The percentage counts up with the bar through the first scene and again in the second,
    // where 60 % marks the consent and terms steps before the main scene's load starts again from
    // 40 %. It climbs there in small steps as the bar fills, never in one jump ahead of it.
    ASSERT_GE(percents.size(), 4u);
    EXPECT_EQ(percents[0], "0%");
    size_t sixty = 0;
    while (sixty < percents.size() && percents[sixty] != "60%")
        ++sixty;
    ASSERT_LT(sixty, percents.size()) << "60% was never shown";
    for (size_t i = 1; i < sixty; ++i) {
        EXPECT_GE(Percent(percents[i]), Percent(percents[i - 1])) << percents[i];
        EXPECT_LE(Percent(percents[i]) - Percent(percents[i - 1]), 5) << percents[i];
    }
    for (size_t i = sixty + 1; i < percents.size(); ++i) {
        EXPECT_GE(Percent(percents[i]), 40) << percents[i];
        EXPECT_LE(Percent(percents[i]), 90) << percents[i];
        if (i > sixty + 1) {
            EXPECT_GE(Percent(percents[i]), Percent(percents[i - 1])) << percents[i];
        }
    }
}

TEST_F(StartupScenes, AReturningPlayerIsNotAskedAgainAndKeepsTheFirstLaunchValues) {
    game.LoadScene(kFirstSceneName);
    ASSERT_TRUE(RunToMainScene());
    const std::string userId = game.Store().GetString("UserId");
    const std::string installed = game.Store().GetString("USInstallationDate");

    // The next launch: a fresh world on the same saved values.
    test::GameWorld next;
    next.ctx.GetLog().SetSink([](eng::LogLevel, std::string_view) {});
    for (const eng::StoreEntry& e : game.Store().Entries())
        next.Store().Set(e.key, e.value);
    next.LoadScene(kFirstSceneName);
    ASSERT_TRUE(next.RunUntil([&] { return next.scenes.ActiveSceneName() == "Halvio_MainScene"; }));
    EXPECT_EQ(next.ctx.Get<eng::PlatformInfo>().AlertsShown(), 0);
    EXPECT_EQ(next.Store().GetString("UserId"), userId);
    EXPECT_EQ(next.Store().GetString("USInstallationDate"), installed);
}

TEST_F(StartupScenes, TheTermsButtonOpensTheTermsAndAsksAgainUntilOk) {
    platform().ScriptAlertAnswer(eng::AlertButton::Neutral);
    game.LoadScene(kFirstSceneName);
    ASSERT_TRUE(game.RunUntil([&] { return platform().AlertsShown() >= 3; }));
    game.RunSeconds(1.0f);
    EXPECT_EQ(ActiveScene(), "Halvio_SecondScene") << "no way past the prompt but OK";
    EXPECT_EQ(game.Store().GetInt("are_terms_accepted"), 0);
    ASSERT_GE(opened.size(), 2u);
    EXPECT_NE(opened.front().find("/terms_of_service.html"), std::string::npos) << opened.front();

    platform().ScriptAlertAnswer(eng::AlertButton::Positive);
    ASSERT_TRUE(RunToMainScene());
    EXPECT_EQ(game.Store().GetInt("are_terms_accepted"), 1);
}

// The bot's tools read the log, so a run that keeps it is not silenced outside developer mode.
TEST_F(StartupScenes, ARunThatKeepsItsLogIsNotSilenced) {
    DeveloperTools::SetLogOutputKept(true);
    game.LoadScene(kFirstSceneName);
    ASSERT_TRUE(RunToMainScene());
    EXPECT_FALSE(DeveloperTools::DebugMode());
    EXPECT_TRUE(game.ctx.GetLog().OutputEnabled());
}

// The services start in their order: the cohort, attribution, analytics (whose build label carries
// the cohort), then the ad network.
TEST_F(StartupScenes, TheServicesStartInOrder) {
    DeveloperTools::SetLogOutputKept(true);
    std::vector<std::string> lines;
    game.ctx.GetLog().SetSink([&lines](eng::LogLevel, std::string_view text) { lines.emplace_back(text); });
    game.LoadScene(kFirstSceneName);
    ASSERT_TRUE(RunToMainScene());
    auto first = [&lines](const std::string& part) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(part) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    const std::vector<int> at = {first("AB Cohort: "), first("Initializing attribution"),
                                 first("Ustawiam build: "), first("Initializing AdManager")};
    for (int i : at)
        EXPECT_GE(i, 0);
    EXPECT_LT(at[0], at[1]);
    EXPECT_LT(at[1], at[2]);
    EXPECT_LT(at[2], at[3]);
}

// Start-up values of the wrong type read as absent, say so once, and never stop the start.
TEST_F(StartupScenes, StoredStartupValuesOfTheWrongTypeReadAsAbsent) {
    struct Row {
        const char* key;
        eng::StoreValue value;
        bool termsAsked;
    } rows[] = {
        {"DeveloperModeForcedByUserKey", std::string("1"), true},
        {"DeveloperModeForcedByUserKey", 2.5f, true},
        {"are_terms_accepted", int64_t{7}, true},
        {"are_terms_accepted", std::string("yes"), true},
    };
    for (const Row& row : rows) {
        test::GameWorld world;
        world.ctx.GetLog().SetSink([](eng::LogLevel, std::string_view) {});
        world.Store().Set(row.key, row.value);
        world.LoadScene(kFirstSceneName);
        ASSERT_TRUE(world.RunUntil([&] { return world.scenes.ActiveSceneName() == "Halvio_MainScene"; }))
            << row.key;
        EXPECT_FALSE(DeveloperTools::DebugMode()) << row.key;
        EXPECT_EQ(world.ctx.Get<eng::PlatformInfo>().AlertsShown() > 0, row.termsAsked) << row.key;
        int lines = 0;
        for (const eng::LogLine& l : world.ctx.GetLog().Recent())
            lines += l.text.find(std::string("\"") + row.key + "\"") != std::string::npos;
        EXPECT_EQ(lines, 1) << row.key;
    }
}

// [SECTION] The resolution rule

TEST(ResolutionRule, LargeScreensAreLoweredToSeventyPercentButNotBelow800) {
    struct Row {
        int width, height, expectedWidth, expectedHeight;
    } rows[] = {
        {540, 960, 540, 960},     {800, 1280, 800, 1280},  {801, 1424, 800, 1422},  {1080, 2340, 800, 1733},
        {1440, 3040, 1008, 2128}, {1143, 2000, 800, 1399}, {1200, 1920, 840, 1344},
    };
    for (const Row& r : rows) {
        int w = 0, h = 0;
        ResolutionScript::TargetResolution(r.width, r.height, w, h);
        EXPECT_EQ(w, r.expectedWidth) << r.width << "x" << r.height;
        EXPECT_EQ(h, r.expectedHeight) << r.width << "x" << r.height;
    }
}

TEST_F(StartupScenes, ALargeScreenTakesTheLowerResolution) {
    game.ctx.Get<eng::Screen>().SetResolution(1080, 2340, false);
    game.LoadScene(kFirstSceneName);
    ASSERT_TRUE(game.RunUntil([&] { return ActiveScene() == "Halvio_SecondScene"; }));
    EXPECT_EQ(game.ctx.Get<eng::Screen>().Width(), 800);
    EXPECT_EQ(game.ctx.Get<eng::Screen>().Height(), 1733);
    EXPECT_EQ(Logged("Setting resolution to: 800/1733"), 1);
    EXPECT_EQ(Logged("Resolution change successfull"), 1);
    EXPECT_EQ(Logged("Resolution change timeout"), 0);
    EXPECT_FALSE(game.Store().HasKey("ResolutionAlreadyTimedOut"));
}

// A display that keeps its size whatever it is asked.
class StubbornDisplay : public eng::Component {
  protected:
    void LateUpdate() override { Ctx().Get<eng::Screen>().SetResolution(1440, 3040, false); }
};

TEST_F(StartupScenes, ADisplayThatRefusesTheChangeTimesOutOnceAndForAll) {
    game.ctx.Get<eng::Screen>().SetResolution(1440, 3040, false);
    eng::Object& display = game.World().CreateObject("Display");
    display.KeepAliveAcrossScenes();
    display.AddComponent<StubbornDisplay>();
    game.LoadScene(kFirstSceneName);
    game.RunSeconds(1.5f);
    EXPECT_EQ(ActiveScene(), kFirstSceneName) << "still waiting for the display";
    ASSERT_TRUE(game.RunUntil([&] { return ActiveScene() == "Halvio_SecondScene"; }, 3.0f));
    EXPECT_EQ(Logged("Resolution change timeout"), 1);
    EXPECT_EQ(Logged("Resolution change successfull"), 0);
    EXPECT_EQ(game.Store().GetInt("ResolutionAlreadyTimedOut"), 1);

    // Every later launch goes straight on.
    game.ctx.GetLog().ClearRecent();
    game.LoadScene(kFirstSceneName);
    ASSERT_TRUE(game.RunUntil([&] { return ActiveScene() == "Halvio_SecondScene"; }, 1.0f));
    EXPECT_EQ(Logged("No need to change resolution."), 1);
    EXPECT_EQ(Logged("Setting resolution to"), 0);
}

} // namespace
} // namespace Halvio
