/*
 * Connects the settings card's buttons to GameSettings, the platform's link opener and the
 * developer switch in the store. Each toggle reads the current state and passes its opposite to
 * the matching setter, which updates GameSettings and then paints the icon. OnCreate uses the same
 * setters to show the current state. The link handlers share Open, which logs an unset address
 * instead of opening it.
 */
#include "src/screens/SettingsDialog.h"
#include "src/screens/ScreenTextAnimation.h"

#include "engine/core/Context.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/store/Store.h"
#include "engine/store/StoreService.h"
#include "engine/ui/Image.h"
#include "src/devtools/Logs.h"
#include "src/persistence/Const.h"
#include "src/screens/GameSettings.h"

namespace Halvio {

void SettingsDialog::OnCreate() {
    const GameSettings* settings = GameSettings::Instance();
    if (!settings) {
        Ctx().GetLog().Error(
            "SettingsDialog: no GameSettings in the scene; the switches show their defaults");
        return;
    }
    // Goes through the setter to paint the icon, which also hands GameSettings the value it
    // already holds.
    SetSound(settings->SoundEnabled());
    SetVibration(settings->VibrationEnabled());
    SetColourBlindMode(settings->ColourBlindMode());
}

void SettingsDialog::Paint(eng::Image* icon, bool enabled) {
    if (!icon) return;
    const auto& colors = Constants::Const::Colors();
    icon->color = enabled ? colors.settings_icon_active : colors.settings_icon_inactive;
}

void SettingsDialog::SetSound(bool enabled) {
    if (GameSettings* settings = GameSettings::Instance()) settings->SetSoundEnabled(enabled);
    // Painted from the argument, so the icon changes even when there is no GameSettings.
    Paint(soundIcon.Get(), enabled);
}

void SettingsDialog::SetVibration(bool enabled) {
    if (GameSettings* settings = GameSettings::Instance()) settings->SetVibrationEnabled(enabled);
    Paint(vibrationIcon.Get(), enabled);
}

void SettingsDialog::SetColourBlindMode(bool enabled) {
    if (GameSettings* settings = GameSettings::Instance()) settings->SetColourBlindMode(enabled);
    Paint(colourBlindIcon.Get(), enabled);
}

void SettingsDialog::ToggleSound() {
    const GameSettings* settings = GameSettings::Instance();
    // Without settings the state counts as off, so a press always asks for on.
    SetSound(!(settings && settings->SoundEnabled()));
}

void SettingsDialog::ToggleVibration() {
    const GameSettings* settings = GameSettings::Instance();
    SetVibration(!(settings && settings->VibrationEnabled()));
}

void SettingsDialog::ToggleColourBlindMode() {
    const GameSettings* settings = GameSettings::Instance();
    SetColourBlindMode(!(settings && settings->ColourBlindMode()));
}

void SettingsDialog::Open(const std::string& address, const char* field) {
    if (address.empty()) {
        Ctx().GetLog().Error(std::string("SettingsDialog: the template sets no ") + field +
                             "; nothing to open");
        return;
    }
    // The platform refuses anything but http and https and says so in the log.
    if (eng::PlatformInfo* platform = Ctx().Find<eng::PlatformInfo>()) platform->OpenUrl(address);
}

void SettingsDialog::Settings_PrivacyPolicyClicked() {
    // An empty address is passed on empty so that Open reports the field. With the path appended
    // it would no longer be empty, and a bare path would go to the platform.
    Open(makerWebsiteAddress.empty() ? "" : makerWebsiteAddress + kPrivacyPolicyPath, "makerWebsiteAddress");
}

void SettingsDialog::LikeUsClicked() {
    Open(socialPageAddress, "socialPageAddress");
}

void SettingsDialog::OpenHalviosWebsite() {
    Open(makerWebsiteAddress.empty() ? "" : makerWebsiteAddress + kDownloadPath, "makerWebsiteAddress");
}

std::string SettingsDialog::DeveloperModeText(int value) {
    return "DeveloperModeForced set to " + std::to_string(value);
}

void SettingsDialog::ToggleDeveloperModeSetByUser() {
    eng::Store& store = eng::StoreService::Current();
    // Any stored value other than 0 counts as on, so 0 or a missing key becomes 1, and 1 becomes
    // 0.
    const int n = store.GetInt(kDeveloperModeForcedByUserKey, 0) == 0 ? 1 : 0;
    Ctx().GetLog().SetOutputEnabled(n == 1);
    store.SetInt(kDeveloperModeForcedByUserKey, n);
    Logs::I(DeveloperModeText(n));
    // The message on the screen gives the new value even when the log output has just been
    // switched off.
    ScreenTextAnimation::Animate(DeveloperModeText(n), 0.5f, 0.5f);
}

} // namespace Halvio
