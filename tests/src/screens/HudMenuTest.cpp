// The HUD of the main scene driven by scripted taps: the start menu and its runner bar, the skins
// button, the progress strip, the coin counter, the screen text, and the scene-load check that
// refuses a HUD missing what its code needs.
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "src/dialogs/DialogMgr.h"
#include "src/game/GMgr.h"
#include "src/persistence/Storage.h"
#include "src/runner/Controls.h"
#include "src/runner/PlayerController.h"
#include "src/screens/FloatingTextAnimation.h"
#include "src/screens/ProgressPanel.h"
#include "src/screens/ProgressPanelEntry.h"
#include "src/screens/ScreenTextAnimation.h"
#include "src/screens/ShopDialog.h"
#include "src/screens/UIMgr.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace Halvio {
namespace {

using test::GameWorld;

// The harness screen is 540 x 960; the skins button sits in the lower-left corner.
constexpr eng::Vec2 kMiddle{270, 480};
// Screen y counts upward from the bottom edge, so 110 of 960 lies low on the screen.
constexpr eng::Vec2 kSkinsButton{75, 110};

// Boots the main scene for one test. The store is filled before the scene loads, so the level
// number, the coins and the skipped tutorial are already in place when the HUD first reads them.
// The accessors dereference the singletons and are meant to be used only once the constructor has
// loaded the scene.
class Hud {
  public:
    explicit Hud(int levelTotal = 1, int coins = 0) {
        eng::Store& s = game.Store();
        s.SetInt("levelTotal", levelTotal);
        // realLevel is a zero-based index that wraps after eight levels: levelTotal 4 gives 3,
        // levelTotal 8 gives 7 and levelTotal 11 gives 10 % 8 = 2.
        s.SetInt("realLevel", (levelTotal - 1) % 8);
        s.SetInt("tutorial_done", 1);
        s.SetInt("coins_new", coins);
        game.LoadMainScene();
        // An EXPECT because gtest's ASSERT macros return from the function and cannot be used in a
        // constructor. After a time-out the failure is recorded and the test body still runs.
        EXPECT_TRUE(game.RunUntil(
            [] {
                // The instance is tested first because the predicate may run before the scene has
                // created it. A finished load alone is not enough: a current level must exist too.
                return GMgr::Instance() && !GMgr::Instance()->IsLoading() && GMgr::Instance()->CurrentLevel();
            },
            10.0f));
        game.RunSeconds(0.6f);
    }
    GameWorld game;
    UIMgr& Ui() { return *UIMgr::Instance(); }
    GMgr& Gm() { return *GMgr::Instance(); }
    // With no player in the scene this reads as not running instead of dereferencing null.
    bool Running() { return Gm().Player && Gm().Player->enableMovement; }
    bool MenuShown() { return Ui().menuPanel->ActiveInHierarchy(); }
    eng::CanvasGroup& RunnerBar() { return *Ui().phase1Panel; }
    std::vector<std::string> Starts() {
        std::vector<std::string> out;
        // Calls are recorded as text. The opening bracket and the comma are part of the search, so
        // only calls whose first argument is exactly Start are kept.
        for (const std::string& call : game.analytics.CallsTo("NewProgressionEvent"))
            if (call.find("(Start,") != std::string::npos) out.push_back(call);
        return out;
    }
};

TEST(HudMenu, ATapOnTheDragAreaStartsTheLevelAndTheRunnerBarFadesIn) {
    Hud hud(4);
    ASSERT_TRUE(hud.MenuShown());
    EXPECT_FALSE(hud.RunnerBar().GetObject().ActiveInHierarchy());
    hud.game.RunSeconds(2.0f);
    EXPECT_FALSE(hud.Running()) << "the level waits for the player";

    // Only the press is scripted here, with no release yet, so the checks after the next frame
    // prove that the level starts on touch down and not on a completed click.
    hud.game.Input().Script().MouseDown(kMiddle);
    hud.game.Frame();
    EXPECT_TRUE(hud.Running());
    EXPECT_FALSE(hud.MenuShown());
    EXPECT_TRUE(hud.RunnerBar().GetObject().ActiveInHierarchy());
    // The last argument is the levelTotal handed to Hud. Comparing the whole vector also proves
    // that a single start was reported.
    EXPECT_EQ(hud.Starts(), (std::vector<std::string>{"NewProgressionEvent(Start, world1, stage1, 4)"}));
    // With the frame already run after the press this makes 15 frames of 1/60 s. The wide alpha
    // bounds ask only that the fade is under way, not for an exact curve.
    hud.game.RunFrames(14); // 0.25 s in
    EXPECT_GT(hud.RunnerBar().alpha, 0.2f);
    EXPECT_LT(hud.RunnerBar().alpha, 0.9f);
    // 31 frames in total, a little over half a second, by which time the fade must have finished.
    hud.game.RunFrames(16);
    EXPECT_FLOAT_EQ(hud.RunnerBar().alpha, 1.0f);

    // Later presses steer; they start nothing again.
    hud.game.Input().Script().MouseUp(kMiddle).Wait(2).Click(kMiddle);
    hud.game.RunSeconds(0.2f);
    EXPECT_EQ(hud.Starts().size(), 1u);
}

TEST(HudMenu, TheSkinsButtonAndTheInputLockStartNothing) {
    Hud hud;
    hud.game.Input().Script().Click(kSkinsButton);
    hud.game.RunSeconds(0.3f);
    EXPECT_FALSE(hud.Running()) << "the skins button is not part of the drag area";
    // The cast gives null both when no dialog is open and when a different one is, so the next
    // assertion covers both cases.
    auto* shop = dynamic_cast<ShopDialog*>(DialogMgr::Instance()->CurrentDialog());
    ASSERT_NE(shop, nullptr) << "the skins button opens the shop";
    EXPECT_FALSE(hud.MenuShown()) << "the shop covers the HUD";
    shop->ContinueClicked();
    hud.game.RunSeconds(0.5f);
    EXPECT_EQ(DialogMgr::Instance()->CurrentDialog(), nullptr);
    EXPECT_TRUE(hud.MenuShown());
    EXPECT_FALSE(hud.Running()) << "closing the shop starts nothing";

    // The same click is made twice, first locked and then unlocked. The second one proves that the
    // lock, and not a missed target, kept the first from starting the level.
    Controls::Instance()->InputLocked = true;
    hud.game.Input().Script().Click(kMiddle);
    hud.game.RunSeconds(0.3f);
    EXPECT_FALSE(hud.Running());
    Controls::Instance()->InputLocked = false;
    hud.game.Input().Script().Click(kMiddle);
    hud.game.RunSeconds(0.3f);
    EXPECT_TRUE(hud.Running());
}

TEST(HudMenu, TheCoinCounterShowsTheStoredCoins) {
    Hud hud(1, 1234);
    EXPECT_EQ(hud.Ui().coinsValue->text, "1234");
    EXPECT_EQ(hud.Ui().levelNumberText->text, "Stage 1");
}

TEST(ProgressStrip, ShowsTheThreeLevelsOfTheCycle) {
    struct Row {
        int level;
        const char* numbers[3];
        const char* icons[3]; // m: mixed (current), b: blue (reached), y: yellow (to come)
        bool lines[2];        // the lines into the second and third entry
    };
    // The strip shows the group of three that holds the level. For level 5 the group starts at 5 -
    // (5 - 1) % 3 = 4, so 4 is reached, 5 is current and 6 is to come, and only the line from 4 to
    // 5 is on.
    const Row rows[] = {
        {1, {"1", "2", "3"}, {"m", "y", "y"}, {false, false}},
        {4, {"4", "5", "6"}, {"m", "y", "y"}, {false, false}},
        {5, {"4", "5", "6"}, {"b", "m", "y"}, {true, false}},
        {6, {"4", "5", "6"}, {"b", "b", "m"}, {true, true}},
        {11, {"10", "11", "12"}, {"b", "m", "y"}, {true, false}},
    };
    Hud hud;
    ProgressPanel* panel = hud.game.World().FindObjectsOfType<ProgressPanel>().front();
    ASSERT_EQ(panel->entries.size(), 3u);
    // Names an icon by the texture it shares with the panel's own sprites. The question mark
    // matches no row, so an unknown texture fails the comparison.
    auto iconOf = [panel](const ProgressPanelEntry& e) {
        const eng::TexturePtr& t = e.image->sprite.texture;
        return t == panel->progressIconMixed.texture    ? "m"
               : t == panel->progressIconBlue.texture   ? "b"
               : t == panel->progressIconYellow.texture ? "y"
                                                        : "?";
    };
    for (const Row& r : rows) {
        // The panel is refreshed directly, so one loaded scene serves all rows. Each call must
        // also undo the row before it: going from 6 to 11 has to switch the second line off and
        // turn the last icon back to yellow.
        panel->OnGameLoaded(r.level);
        for (int i = 0; i < 3; ++i) {
            const ProgressPanelEntry& e = *panel->entries[static_cast<size_t>(i)];
            EXPECT_EQ(e.text->text, r.numbers[i]) << r.level << " entry " << i;
            EXPECT_STREQ(iconOf(e), r.icons[i]) << r.level << " entry " << i;
            // Nothing leads into the first entry, so lines[0] belongs to entry 1 and lines[1] to
            // entry 2.
            if (i > 0) {
                EXPECT_EQ(e.previousLineProgress->GetObject().ActiveSelf(), r.lines[i - 1]) << r.level;
            }
        }
    }
    // The level load itself refreshes the strip from the stored level.
    Hud six(6);
    // The first Hud is still alive here, so the panel is looked up in the second game's own world.
    // Level 6 is third in its group: 4 comes first and the last entry is current.
    ProgressPanel* p6 = six.game.World().FindObjectsOfType<ProgressPanel>().front();
    EXPECT_EQ(p6->entries[2]->image->sprite.texture, p6->progressIconMixed.texture);
    EXPECT_EQ(p6->entries[0]->text->text, "4");
}

TEST(ScreenText, PopsUpAtItsPointRisesAndFades) {
    Hud hud;
    ScreenTextAnimation* text = ScreenTextAnimation::Instance();
    ASSERT_NE(text, nullptr);
    eng::Object& o = text->GetObject();
    EXPECT_FALSE(o.ActiveSelf()) << "hidden at rest";

    // The point is given as fractions of the screen: half of 540 x 960 is (270, 480). The scale
    // starts at 0 and reaches 1 within the first quarter second.
    ScreenTextAnimation::Animate("Hello", 0.5f, 0.5f);
    EXPECT_TRUE(o.ActiveSelf());
    EXPECT_EQ(text->messageText->text, "Hello");
    EXPECT_FLOAT_EQ(o.GetTransform().Position().x, 270.0f);
    EXPECT_FLOAT_EQ(o.GetTransform().Position().y, 480.0f);
    EXPECT_FLOAT_EQ(o.GetTransform().LocalScale().x, 0.0f);
    hud.game.RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(o.GetTransform().LocalScale().x, 1.0f);
    hud.game.RunSeconds(1.5f);
    // After 1.75 s in all the text has risen 100 pixels, from 480 to 580, and is still fully
    // opaque, so the fade comes after the rise.
    EXPECT_NEAR(o.GetTransform().Position().y, 580.0f, 0.01f);
    EXPECT_FLOAT_EQ(text->cg->alpha, 1.0f);

    // A second message replaces the first at once and runs its own full time.
    ScreenTextAnimation::Animate("Again", 0.5f, 0.25f);
    EXPECT_EQ(text->messageText->text, "Again");
    // A quarter of 960 is 240: the new message starts from its own point and not from the 580 the
    // first one had reached.
    EXPECT_FLOAT_EQ(o.GetTransform().Position().y, 240.0f);
    // The first message was 1.75 s old when it was replaced. Had its timing carried on, the text
    // would be gone well before these 2.7 s are over. It is still fading here and hidden by 3.0 s.
    hud.game.RunSeconds(2.7f);
    EXPECT_TRUE(o.ActiveSelf());
    EXPECT_LT(text->cg->alpha, 1.0f);
    hud.game.RunSeconds(0.3f);
    EXPECT_FALSE(o.ActiveSelf());
}

TEST(DeveloperScreenshot, KeyBNamesItsFileBySecondsSinceStart) {
    // The seconds are printed without padding: 12.5 keeps its fraction, while a whole 3 gets no
    // decimal point.
    EXPECT_EQ(UIMgr::ScreenshotFileName(12.5), "ss_12.5.png");
    EXPECT_EQ(UIMgr::ScreenshotFileName(3), "ss_3.png");
    // Headless there is no picture to save: the key says so in the log and the game goes on.
    Hud hud;
    hud.game.PressKey(eng::Key::B);
    hud.game.RunFrames(3);
    bool warned = false;
    // All three conditions must hold for the same log line. Separate lines that each match one of
    // them do not count.
    for (const eng::LogLine& line : hud.game.ctx.GetLog().Recent())
        warned = warned || (line.level == eng::LogLevel::Warning &&
                            line.text.find("Screenshot not saved") != std::string::npos &&
                            line.text.find("ss_") != std::string::npos);
    EXPECT_TRUE(warned);
    EXPECT_FALSE(ScreenTextAnimation::Instance()->GetObject().ActiveSelf()) << "nothing to confirm";
}

// The main scene with one of the HUD's references taken away.
std::string SceneWithout(const std::string& objectName, const std::string& type, const std::string& field) {
    std::ifstream in(eng::test::DefaultContentRoot() + "/scenes/Halvio_MainScene.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    // Objects without a name compare as an empty string and are passed over. Erasing a field that
    // is not there changes nothing, so a renamed field leaves the scene intact and shows up as a
    // scene that loaded.
    for (auto& o : scene["objects"])
        if (o.value("name", "") == objectName)
            for (auto& c : o["components"])
                if (c["type"] == type) c["fields"].erase(field);
    return scene.dump();
}

TEST(HudNeeds, AHudMissingAReferenceIsRefusedAtSceneLoad) {
    struct Row {
        const char* object;
        const char* type;
        const char* field;
        const char* named;
    };
    for (Row r : {Row{"UIMgr", "UIMgr", "menuPanel", "UIMgr.menuPanel"},
                  Row{"UIMgr", "UIMgr", "mainCanvas", "UIMgr.mainCanvas"},
                  Row{"UIMgr", "UIMgr", "phase1Panel", "UIMgr.phase1Panel"}}) {
        GameWorld game;
        // The altered scene has to be registered before the load below, under the scene's path
        // without its extension.
        game.AddFile("scenes/Halvio_MainScene", SceneWithout(r.object, r.type, r.field));
        // Caught by hand instead of with EXPECT_THROW because the message matters: it must name
        // both the missing reference and the scene.
        try {
            game.LoadMainScene();
            ADD_FAILURE() << r.field << ": the scene loaded";
        } catch (const std::exception& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(r.named), std::string::npos) << what;
            EXPECT_NE(what.find("Halvio_MainScene"), std::string::npos) << what;
        }
        // A refused load must not leave a half-built HUD behind as the singleton.
        EXPECT_EQ(UIMgr::Instance(), nullptr);
    }
}

// A button without its trigger would swallow every press: refused in a dialog as in the HUD.
TEST(HudNeeds, AButtonWithoutItsTriggerIsRefusedAtSceneLoad) {
    std::ifstream in(eng::test::DefaultContentRoot() + "/resources/Dialogs/LevelFailedDialog.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string dialog = text.str();
    // The dialog is edited as plain text, so this must match the file's spacing exactly. The
    // assertion below stops the test if it does not, since replacing at npos would throw
    // out_of_range.
    const std::string trigger = "\"type\": \"HalvioButtonEventTrigger\"";
    ASSERT_NE(dialog.find(trigger), std::string::npos);
    // Only the first trigger in the file is swapped, so one faulty button is enough for the whole
    // load to be refused.
    dialog.replace(dialog.find(trigger), trigger.size(), "\"type\": \"EventTrigger\"");
    GameWorld game;
    game.AddFile("resources/Dialogs/LevelFailedDialog", dialog);
    try {
        game.LoadMainScene();
        ADD_FAILURE() << "the scene loaded";
    } catch (const std::exception& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("LevelFailedDialog"), std::string::npos) << what;
        EXPECT_NE(what.find("HalvioButtonEventTrigger"), std::string::npos) << what;
    }
}

TEST(FloatingText, PopsUpOverItsWorldPointRisesHalfAUnitAndFades) {
    Hud hud;
    FloatingTextAnimation* effect = FloatingTextAnimation::Instance();
    ASSERT_NE(effect, nullptr);
    eng::Text& label = *effect->messageText;
    EXPECT_FALSE(label.GetObject().ActiveSelf()) << "hidden at rest";
    FloatingTextAnimation::Animate("+5", {0.0f, 1.0f});
    EXPECT_TRUE(label.GetObject().ActiveSelf());
    EXPECT_EQ(label.text, "+5");
    // Started at y = 1.0, the effect stands at 1.5 after 1.75 s.
    hud.game.RunSeconds(1.75f);
    EXPECT_NEAR(effect->GetTransform().Position().y, 1.5f, 1e-3f);
    const eng::Camera* camera = eng::Camera::Main(hud.game.ctx);
    ASSERT_NE(camera, nullptr);
    // The effect moves in world space while its label is placed in screen pixels, so the risen
    // point is projected through the main camera and must meet the label to within half a pixel.
    const eng::Vec3 over = camera->WorldToScreenPoint(effect->GetTransform().Position());
    EXPECT_NEAR(label.GetTransform().Position().x, over.x, 0.5f);
    EXPECT_NEAR(label.GetTransform().Position().y, over.y, 0.5f);
    EXPECT_FLOAT_EQ(label.color.a, 1.0f);
    // 2.65 s in, the label is well into its fade; 0.3 s later it must be hidden.
    hud.game.RunSeconds(0.9f);
    EXPECT_LT(label.color.a, 0.6f);
    hud.game.RunSeconds(0.3f);
    EXPECT_FALSE(label.GetObject().ActiveSelf());
}

} // namespace
} // namespace Halvio
