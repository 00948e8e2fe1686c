// The settings dialog as a player uses it: opened from the HUD's gear in the main scene, driven by
// scripted taps on its buttons, its switches checked against what the sound and haptics services
// then do, and against a second world started over the same saved values.
#include "src/screens/SettingsDialog.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/store/Store.h"
#include "engine/ui/UI.h"
#include "src/dialogs/DialogMgr.h"
#include "src/persistence/Const.h"
#include "src/screens/GameSettings.h"
#include "src/services/AudioManager.h"
#include "src/services/VibrationMgr.h"
#include "tests/src/support/GameFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Halvio {
namespace {

using test::GameWorld;

// Taps the middle of a UI object as a desktop player clicks it, and lets the press play out.
void Tap(GameWorld& game, const eng::Object& target) {
    // A fatal assertion leaves only this helper, not the test that called it, and needs a function
    // that returns void.
    const eng::RectTransform* rt = target.GetComponent<eng::RectTransform>();
    ASSERT_NE(rt, nullptr) << target.Name();
    game.Input().Script().Click(rt->ScreenRect().Center());
    game.RunFrames(4);
}

// Finds a part by its path below the dialog. It returns a reference and so has no null to give
// back; a missing part throws instead, which fails the test with the path in the message.
eng::Object& Part(const BaseDialog& dialog, const char* path) {
    eng::Transform* t = dialog.GetTransform().Find(path);
    if (!t) throw std::runtime_error(std::string("no ") + path + " in the dialog");
    return t->GetObject();
}

// A main scene past its first level load, with the tutorial already done so nothing else opens.
void StartGame(GameWorld& game) {
    // Has to be stored before the scene loads, as the tutorial would otherwise get in the way of
    // the dialog under test.
    game.Store().SetInt("tutorial_done", 1);
    game.LoadMainScene();
    game.RunSeconds(1.0f);
    ASSERT_FALSE(DialogMgr::Instance()->AreThereActiveDialogs);
}

// Goes through the real gear and not DialogMgr, so the HUD's wiring is tested too. It returns a
// value and can't use fatal assertions, so it records the failure and returns null, and callers
// must check for that.
SettingsDialog* OpenFromTheGear(GameWorld& game) {
    eng::Object* gear = game.World().FindPath("HUD Canvas/MenuPanel/SettingsButton/Gear");
    EXPECT_NE(gear, nullptr);
    if (!gear) return nullptr;
    Tap(game, *gear);
    game.RunSeconds(0.2f);
    // The cast gives null both when no dialog is open and when a different one is, so either case
    // fails the check below.
    auto* d = dynamic_cast<SettingsDialog*>(DialogMgr::Instance()->CurrentDialog());
    EXPECT_NE(d, nullptr) << "the gear opens the settings";
    return d;
}

// What the services do when asked for a sound and a vibration now.
struct Heard {
    bool sound;
    bool vibration;
};
// Asks for one sound and one vibration and reports which got through. The sound is judged by the
// queue right after the request, the vibration by whether the recorded haptics calls grew. Both
// are read before the frame at the end runs.
Heard AskTheServices(GameWorld& game) {
    AudioManager* audio = AudioManager::Instance();
    EXPECT_NE(audio, nullptr);
    // The recorder keeps calls from earlier questions, so only growth past this count shows that
    // the present request was let through.
    const size_t before = game.haptics.CallsTo("PlayPreset").size();
    audio->Play(FxType::WIN, FxPlayMode::FRAME, 1.0f, 1.0f);
    const bool queued = !audio->Queue().empty();
    VibrationMgr::Vibrate(VibrationType::Success);
    const bool vibrated = game.haptics.CallsTo("PlayPreset").size() > before;
    game.Frame();
    return {queued, vibrated};
}

eng::Color IconColour(const SettingsDialog& d, const char* row) {
    return Part(d, (std::string("Card/") + row + "/Icon").c_str()).GetComponent<eng::Image>()->color;
}

TEST(SettingsDialog, TheSwitchesSilenceTheServicesAndSurviveARestart) {
    // Declared outside the block below, since the saved values have to outlive the first world.
    // The block ends that world before the second is built, so the two never exist side by side.
    std::vector<eng::StoreEntry> saved;
    {
        GameWorld game;
        StartGame(game);
        const auto& colors = Constants::Const::Colors(); // the scene's registry, once loaded
        EXPECT_TRUE(AskTheServices(game).sound);
        EXPECT_TRUE(AskTheServices(game).vibration);

        SettingsDialog* d = OpenFromTheGear(game);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(IconColour(*d, "Sound"), colors.settings_icon_active);
        Tap(game, Part(*d, "Card/Sound"));
        Tap(game, Part(*d, "Card/Vibration"));
        // The default of -1 tells a switch stored as off from one that was never stored.
        EXPECT_EQ(game.Store().GetInt("sound_enabled", -1), 0) << "stored at the tap";
        EXPECT_EQ(game.Store().GetInt("vibration_enabled", -1), 0);
        EXPECT_EQ(IconColour(*d, "Sound"), colors.settings_icon_inactive);
        EXPECT_EQ(IconColour(*d, "Vibration"), colors.settings_icon_inactive);
        // Asked while the dialog is still open: the switches take effect at the tap, not on
        // closing.
        const Heard off = AskTheServices(game);
        EXPECT_FALSE(off.sound);
        EXPECT_FALSE(off.vibration);

        eng::Ref<SettingsDialog> ref(d);
        Tap(game, Part(*d, "Card/Close"));
        game.RunSeconds(0.3f);
        EXPECT_FALSE(ref) << "closed and gone";
        EXPECT_FALSE(DialogMgr::Instance()->AreThereActiveDialogs);
        saved = game.Store().Entries();
    }

    // The game starts again over what the first run saved.
    GameWorld again;
    // Copied in before the scene loads, so the services and the dialog start from these values as
    // they would after a real restart.
    for (const eng::StoreEntry& e : saved)
        again.Store().Set(e.key, e.value);
    StartGame(again);
    const auto& colors = Constants::Const::Colors();
    const Heard still = AskTheServices(again);
    EXPECT_FALSE(still.sound);
    EXPECT_FALSE(still.vibration);
    SettingsDialog* d = OpenFromTheGear(again);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(IconColour(*d, "Sound"), colors.settings_icon_inactive) << "the dialog shows the stored state";
    EXPECT_EQ(IconColour(*d, "Vibration"), colors.settings_icon_inactive);
    // Sound alone is turned back on, so a switch that wrote both values would show up in the
    // vibration check.
    Tap(again, Part(*d, "Card/Sound"));
    EXPECT_EQ(IconColour(*d, "Sound"), colors.settings_icon_active);
    const Heard on = AskTheServices(again);
    EXPECT_TRUE(on.sound);
    EXPECT_FALSE(on.vibration) << "only the switch tapped changed";
}

TEST(SettingsDialog, TheDeveloperSwitchFlipsTheStoredValueAndTheLog) {
    GameWorld game;
    StartGame(game);
    SettingsDialog* d = OpenFromTheGear(game);
    ASSERT_NE(d, nullptr);
    eng::Log& log = game.ctx.GetLog();
    struct Row {
        int stored;
        bool logOn;
    };
    // Three taps on the same spot: on, off, on. The third shows that the switch can come back
    // after being off, and it leaves the log enabled with a message for 1 to find below.
    for (Row r : {Row{1, true}, Row{0, false}, Row{1, true}}) {
        SCOPED_TRACE(r.stored);
        Tap(game, Part(*d, "Card/DeveloperSpot"));
        EXPECT_EQ(game.Store().GetInt(SettingsDialog::kDeveloperModeForcedByUserKey, -1), r.stored);
        EXPECT_EQ(log.OutputEnabled(), r.logOn);
    }
    bool said = false;
    // Recent holds other lines too, so one exact match anywhere in it is enough.
    for (const eng::LogLine& line : log.Recent())
        said |= line.text == "DeveloperModeForced set to 1";
    EXPECT_TRUE(said);
    EXPECT_EQ(SettingsDialog::DeveloperModeText(0), "DeveloperModeForced set to 0");
}

TEST(SettingsDialog, TheLinksOpenTheConfiguredAddresses) {
    GameWorld game;
    StartGame(game);
    std::vector<std::string> opened;
    // Addresses are recorded here instead of being opened. Returning true reports each launch as a
    // success.
    game.ctx.Get<eng::PlatformInfo>().SetSpawner(
        [&opened](const std::vector<std::string>& argv, std::string*) {
            opened.push_back(argv.back());
            return true;
        });
    SettingsDialog* d = OpenFromTheGear(game);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->makerWebsiteAddress.rfind("https://", 0), 0u) << "configured in the template";
    struct Row {
        const char* button;
        std::string address;
    };
    // The privacy and download pages are built on the maker's address, while the social page is
    // used as it stands. The expected values come from the dialog's own fields, so editing the
    // template doesn't break this test.
    for (const Row& r : {Row{"Card/PrivacyPolicy", d->makerWebsiteAddress + "/privacy_policy.html"},
                         Row{"Card/LikeUs", d->socialPageAddress},
                         Row{"Card/Website", d->makerWebsiteAddress + "/download.html"}}) {
        SCOPED_TRACE(r.button);
        // Emptied for each row, so the comparison also proves that one tap opens exactly one
        // address.
        opened.clear();
        Tap(game, Part(*d, r.button));
        EXPECT_EQ(opened, std::vector<std::string>{r.address});
    }
    // Configuration that is not a web address is refused by the platform, not opened.
    d->socialPageAddress = "file:///etc/passwd";
    opened.clear();
    // Called directly, as only the handler's response to the changed field matters here. The field
    // was changed after the scene had loaded, so the check made at loading can't catch it.
    d->LikeUsClicked();
    EXPECT_TRUE(opened.empty());
}

// Broken configuration stops the scene that would show it, naming the file and the field, instead
// of failing at the player's tap.
TEST(SettingsDialog, BadAddressesInTheTemplatesAreRefusedAtSceneLoad) {
    struct Row {
        const char* dialog;
        const char* field;
        const char* value;
        const char* named;
    };
    // Each row spoils a single field and leaves the rest of the template as it was, so the error
    // can only come from that field. Among the values are addresses whose scheme isn't a web one
    // and an identifier with a space in it.
    for (const Row& r :
         {Row{"SettingsDialog", "socialPageAddress", "javascript:alert(1)",
              "SettingsDialog.socialPageAddress"},
          Row{"SettingsDialog", "makerWebsiteAddress", "", "SettingsDialog.makerWebsiteAddress"},
          Row{"RateUsDialog", "storePageAddress", "market://details", "RateUsDialog.storePageAddress"},
          Row{"RateUsDialog", "appIdentifier", "com.halvio game", "RateUsDialog.appIdentifier"}}) {
        SCOPED_TRACE(std::string(r.dialog) + "." + r.field);
        GameWorld game;
        const std::string path = std::string(DialogMgr::kTemplateFolder) + "/" + r.dialog;
        // The test starts from the real template and changes one value, so it keeps working when
        // other parts of the template change.
        auto text = game.resources.ReadText(path);
        ASSERT_TRUE(text);
        nlohmann::json t = nlohmann::json::parse(*text);
        // Iterates by reference, as the change has to land in the parsed document that is written
        // back below. The component is picked by its type, which has the same name as the dialog.
        for (auto& c : t["components"])
            if (c["type"] == r.dialog) c["fields"][r.field] = r.value;
        // Added under the template's own path before the scene loads, so that the load reads the
        // altered text.
        game.AddFile(path, t.dump());
        // Loading has to throw. Reaching the line after it is the failure, and the message is then
        // searched for the dialog and field at fault.
        try {
            game.LoadMainScene();
            ADD_FAILURE() << "the scene loaded";
        } catch (const std::exception& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(r.named), std::string::npos) << what;
            EXPECT_NE(what.find(r.dialog), std::string::npos) << what;
        }
    }
}

} // namespace
} // namespace Halvio
