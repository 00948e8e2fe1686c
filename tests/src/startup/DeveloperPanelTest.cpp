// Developer mode from the store's switch: start-up waits for the confirmation tap, the panel's
// buttons follow the table of operations, and the operations do what the panel promises.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/mediation/ScriptedAdMediation.h"
#include "sdk/Services.h"
#include "src/devtools/DeveloperTools.h"
#include "src/devtools/HalvioDeveloperButton.h"
#include "src/game/GMgr.h"
#include "src/monetisation/HalvioAB.h"
#include "src/monetisation/HalvioGA.h"
#include "src/startup/StartupSetup.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Halvio {
namespace {

// Runs the game with developer mode switched on in the store and works the panel as a player
// would, by clicks at screen positions. The helpers build on each other: StartGame passes the
// confirmation, and Press opens the panel if needed and clicks one operation.
class DeveloperPanel : public test::GameFixture {
  protected:
    DeveloperPanel() {
        // The sink swallows the output, while the log still keeps its recent lines, which a test
        // below reads.
        game.ctx.GetLog().SetSink([](eng::LogLevel, std::string_view) {});
        // Set before any scene is loaded, because start-up decides by this key whether to show the
        // panel and wait.
        game.Store().SetInt("DeveloperModeForcedByUserKey", 1);
    }
    std::string ActiveScene() { return game.scenes.ActiveSceneName(); }
    // Looks the panel up afresh and includes inactive objects; null means there is none, so
    // callers check before using it.
    DeveloperTools* Tools() {
        auto all = game.World().FindObjectsOfType<DeveloperTools>(true);
        return all.empty() ? nullptr : all.front();
    }
    eng::Object* Find(const std::string& path) { return game.World().FindPath(path); }
    // A tap in the middle of the object's rectangle, through the scripted input.
    void Tap(eng::Object& target) {
        // The rectangle gives a corner and a size, so half the size is added: x 100 with width 40
        // is clicked at 120.
        const eng::UiRect r = target.GetComponent<eng::RectTransform>()->ScreenRect();
        game.Input().Script().Click({r.x + r.w / 2, r.y + r.h / 2});
        // The click is only queued in the script; it takes frames for the button to receive it.
        game.RunFrames(3);
    }
    // Passes the confirmation and runs into the main scene.
    void StartGame() {
        // Half a second lets the first scene build the panel before the confirmation button is
        // looked up.
        game.LoadScene(kFirstSceneName);
        game.RunSeconds(0.5f);
        eng::Object* confirm = Find("DeveloperTools/ConfirmButton");
        ASSERT_NE(confirm, nullptr);
        Tap(*confirm);
        // A failed ASSERT leaves only this helper and the calling test goes on, which is why the
        // tests check the objects they need again.
        ASSERT_TRUE(game.RunUntil([&] { return ActiveScene() == "Halvio_MainScene"; }));
    }
    // Opens the panel if it is closed and taps the operation's button.
    void Press(const char* operation) {
        DeveloperTools* tools = Tools();
        ASSERT_NE(tools, nullptr);
        // The operation buttons can be clicked only while the panel is open. An open panel is left
        // alone, as the toggle would close it; it therefore stays open from one Press to the next.
        if (!tools->buttonsWrapper->ActiveSelf()) Tap(*Find("DeveloperTools/ToggleButton"));
        for (const auto& ref : tools->Buttons())
            if (ref && ref->Name() == operation) {
                // Frames until the click lands and no further: the app runs none after a quit.
                eng::Button& button = *ref->GetComponent<HalvioDeveloperButton>()->button;
                // The count before the click is the reference: the click has landed when it is one
                // higher. A fixed number would fail on the second press of the same button.
                const int clicks = button.ClickCount();
                const eng::UiRect r = ref->GetComponent<eng::RectTransform>()->ScreenRect();
                game.Input().Script().Click({r.x + r.w / 2, r.y + r.h / 2});
                ASSERT_TRUE(game.RunUntil([&] { return button.ClickCount() == clicks + 1; }, 0.5f))
                    << operation;
                return;
            }
        // Reached only when no button bears the operation's name, since a match returns above.
        FAIL() << "no button " << operation;
    }
};

TEST_F(DeveloperPanel, StartUpWaitsForTheConfirmationTap) {
    game.LoadScene(kFirstSceneName);
    // Far longer than start-up needs before the button appears, so still being in the first scene
    // shows that it waits for the tap and not for time.
    game.RunSeconds(5.0f);
    EXPECT_EQ(ActiveScene(), kFirstSceneName);
    EXPECT_TRUE(DeveloperTools::DebugMode());
    eng::Object* confirm = Find("DeveloperTools/ConfirmButton");
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->ActiveInHierarchy());

    Tap(*confirm);
    EXPECT_FALSE(confirm->ActiveSelf());
    ASSERT_TRUE(game.RunUntil([&] { return ActiveScene() == "Halvio_MainScene"; }));
    ASSERT_NE(Tools(), nullptr) << "the panel survives the scene loads";
    EXPECT_TRUE(game.ctx.GetLog().OutputEnabled()) << "developer mode keeps the log";
}

TEST_F(DeveloperPanel, ButtonsFollowTheTableOfOperations) {
    StartGame();
    DeveloperTools* tools = Tools();
    ASSERT_NE(tools, nullptr);
    const auto ops = DeveloperTools::Operations();
    // Equal sizes are asserted first, because the loop below uses one index for the table and for
    // the children.
    ASSERT_EQ(tools->Buttons().size(), ops.size());
    eng::Transform& parent = tools->buttonsParent->GetTransform();
    ASSERT_EQ(parent.ChildCount(), static_cast<int>(ops.size()));
    for (size_t i = 0; i < ops.size(); ++i) {
        // Children are compared by position, so the order on screen has to be that of the table
        // and not just the same set.
        eng::Object& button = parent.GetChild(static_cast<int>(i))->GetObject();
        EXPECT_EQ(button.Name(), ops[i].name);
        EXPECT_EQ(button.GetComponent<HalvioDeveloperButton>()->text->text,
                  DeveloperTools::ButtonLabel(ops[i].name));
    }
    EXPECT_EQ(std::string(ops[0].name), "Dev_Console");
    EXPECT_EQ(std::string(ops[ops.size() - 1].name), "Dev_Delete_Saved_Data");
    // The label drops the leading "Dev_" and turns each remaining underscore into a line break, so
    // "Dev_Show_RV" becomes "Show" above "RV".
    EXPECT_EQ(DeveloperTools::ButtonLabel("Dev_Show_RV"), "Show\nRV");
    EXPECT_EQ(DeveloperTools::ButtonLabel("Dev_Delete_Saved_Data"), "Delete\nSaved\nData");

    // The panel opens and closes from its toggle.
    eng::Object* wrapper = tools->buttonsWrapper.Get();
    ASSERT_NE(wrapper, nullptr);
    // The panel starts closed, so two taps on the toggle take it through open and back to closed.
    EXPECT_FALSE(wrapper->ActiveSelf());
    Tap(*Find("DeveloperTools/ToggleButton"));
    EXPECT_TRUE(wrapper->ActiveSelf());
    Tap(*Find("DeveloperTools/ToggleButton"));
    EXPECT_FALSE(wrapper->ActiveSelf());
}

TEST_F(DeveloperPanel, CashTimeScaleAndNoAdsDoWhatTheyPromise) {
    StartGame();
    GMgr* manager = GMgr::Instance();
    ASSERT_NE(manager, nullptr);
    const int coinsBefore = manager->CollectedCoins;
    // Read before the press, so that the cash can be shown to go to the running level's coins and
    // leave the stored total as it was.
    const int bankBefore = game.Store().GetInt("coins_new");
    Press("Dev_Add_Cash");
    EXPECT_EQ(manager->CollectedCoins, coinsBefore + 1000);
    EXPECT_EQ(game.Store().GetInt("coins_new"), bankBefore) << "the level's coins, not the bank";

    eng::Time& time = game.ctx.GetTime();
    EXPECT_FLOAT_EQ(time.TimeScale(), 1.0f);
    // The operation is a toggle: from normal speed it goes to 5, from 5 back to 1.
    Press("Dev_Time_Scale");
    EXPECT_FLOAT_EQ(time.TimeScale(), 5.0f);
    Press("Dev_Time_Scale");
    EXPECT_FLOAT_EQ(time.TimeScale(), 1.0f);
    // 0.995 is 0.005 away from 1, so the press speeds up to 5; an exact comparison would have gone
    // back to 1 instead.
    time.SetTimeScale(0.995f); // within 0.01 of normal counts as normal
    Press("Dev_Time_Scale");
    EXPECT_FLOAT_EQ(time.TimeScale(), 5.0f);

    EXPECT_EQ(game.Store().GetInt("AdsRemoved"), 0);
    Press("Dev_No_Ads");
    EXPECT_EQ(game.Store().GetInt("AdsRemoved"), 1);
    bool logged = false;
    for (const eng::LogLine& l : game.ctx.GetLog().Recent())
        logged = logged || l.text == "No ads activated";
    EXPECT_TRUE(logged);
}

TEST_F(DeveloperPanel, PlaytimeIsShownInWholeSeconds) {
    StartGame();
    GMgr* manager = GMgr::Instance();
    ASSERT_NE(manager, nullptr);
    // Set just below a whole number, so that the fraction has to vanish from the text. The frame
    // adds a little time, hence 41 and 42 are both accepted.
    manager->TotalPlaytimeCached = 41.9f;
    game.Frame();
    ASSERT_NE(Tools()->totalPlaytimeText.Get(), nullptr);
    const std::string shown = Tools()->totalPlaytimeText->text;
    EXPECT_EQ(shown.rfind("Playtime:\n", 0), 0u) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 2), " s") << shown;
    // "Playtime:" and its line break take 10 characters, so the number starts at index 10; stoi
    // stops at the blank before the "s".
    const int seconds = std::stoi(shown.substr(10));
    EXPECT_GE(seconds, 41);
    EXPECT_LE(seconds, 42);
}

TEST_F(DeveloperPanel, DeletingTheSavedDataEmptiesTheStoreAndQuits) {
    StartGame();
    game.RunSeconds(1.5f); // the playtime has been saved
    ASSERT_FALSE(game.Store().Keys().empty());
    // Press returns in the frame the click lands, so the store is looked at before anything else
    // could write to it.
    Press("Dev_Delete_Saved_Data");
    EXPECT_TRUE(game.ctx.QuitRequested());
    EXPECT_TRUE(game.Store().Keys().empty()) << "the playtime saved in the press's own frame goes too";
}

// Before analytics start (while start-up waits for the confirmation) the cohort can be chosen;
// afterwards the chooser says it is too late and offers nothing.
TEST_F(DeveloperPanel, TheCohortIsChosenOnlyBeforeAnalyticsStart) {
    const auto& cohorts = HalvioAB::AVAILABLE_AB_TESTS;
    ASSERT_FALSE(cohorts.empty());
    // Stops short of the confirmation, so analytics have not started and the cohort is still open.
    game.LoadScene(kFirstSceneName);
    game.RunSeconds(0.5f);
    DeveloperTools* tools = Tools();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->ABPanelCurrentCohort->text, "AB Cohort:\nNOT SET YET");
    tools->ShowABPanel();
    EXPECT_FALSE(tools->ABPanelAlreadyInitializedText->ActiveSelf());
    // The panel has a fixed row of slots, filled from the front. With 2 cohorts, slots 0 and 1 are
    // shown with their names and the later ones are hidden.
    for (size_t k = 0; k < tools->ABButtons.size(); ++k) {
        EXPECT_EQ(tools->ABButtons[k]->ActiveSelf(), k < cohorts.size()) << k;
        if (k < cohorts.size()) {
            EXPECT_EQ(tools->ABButtonsTexts[k]->text, cohorts[k]);
        }
    }
    // The last cohort, so that with more than one the choice differs from the first slot and the
    // two colours can be compared.
    const int pick = static_cast<int>(cohorts.size()) - 1;
    // One tap does both things checked next: it stores the cohort's name and closes the chooser.
    Tap(*tools->ABButtons[static_cast<size_t>(pick)]);
    EXPECT_EQ(game.Store().GetString("AB_GA_CohortName"), cohorts[static_cast<size_t>(pick)]);
    EXPECT_FALSE(tools->ABPanel->ActiveSelf());
    // The colours and the caption are checked after opening the chooser again: green marks the
    // chosen slot, grey another one.
    tools->ShowABPanel();
    EXPECT_EQ(tools->ABButtonsBGs[static_cast<size_t>(pick)]->color, (eng::Color{0, 1, 0, 1}));
    // With a single cohort slot 0 is the chosen one, and there is no grey slot to check.
    if (pick > 0) {
        EXPECT_EQ(tools->ABButtonsBGs[0]->color, (eng::Color{0.5f, 0.5f, 0.5f, 1}));
    }
    EXPECT_EQ(tools->ABPanelCurrentCohort->text, "AB Cohort:\n" + cohorts[static_cast<size_t>(pick)]);
    tools->HideABPanel();

    // From here on start-up continues and initialises analytics, which must leave the name chosen
    // above in place.
    Tap(*Find("DeveloperTools/ConfirmButton"));
    ASSERT_TRUE(game.RunUntil([&] { return ActiveScene() == "Halvio_MainScene"; }));
    ASSERT_TRUE(HalvioGA::Initialized());
    EXPECT_EQ(game.Store().GetString("AB_GA_CohortName"), cohorts[static_cast<size_t>(pick)])
        << "the start keeps the chosen cohort";
    // Opened a second time after the start, the chooser shows its notice, and the slots that were
    // visible before are now hidden too.
    tools->ShowABPanel();
    EXPECT_TRUE(tools->ABPanelAlreadyInitializedText->ActiveSelf());
    for (const auto& button : tools->ABButtons)
        EXPECT_FALSE(button->ActiveSelf());
}

// The panel and the banner take turns, whatever AdsRemoved says.
TEST_F(DeveloperPanel, OpeningThePanelHidesTheBannerAndClosingItShowsIt) {
    StartGame();
    // Swapped in after the game has started, so the new recorder holds no calls from start-up and
    // the counts of 1 below belong to the panel.
    auto& mediation =
        sdk::Services::Current().ReplaceAdMediation(std::make_unique<sdk::ScriptedAdMediation>());
    // One press does two things needed here: it opens the panel, which hides the banner, and it
    // sets AdsRemoved, which must not keep the banner from returning.
    Press("Dev_No_Ads");
    DeveloperTools* tools = Tools();
    ASSERT_TRUE(tools->buttonsWrapper->ActiveSelf());
    EXPECT_EQ(mediation.CallsTo("HideBanner").size(), 1u);
    // Closing goes through the same toggle button, and the banner is requested once, not once per
    // frame.
    Tap(*Find("DeveloperTools/ToggleButton"));
    EXPECT_FALSE(tools->buttonsWrapper->ActiveSelf());
    EXPECT_EQ(mediation.CallsTo("DisplayBanner").size(), 1u);
    EXPECT_TRUE(mediation.IsBannerShown());
}

} // namespace
} // namespace Halvio
