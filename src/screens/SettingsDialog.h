// The settings: sound, vibration and colour-blind switches, the maker's pages, and a developer
// switch hidden behind an unlabelled spot of the card. Every switch is stored the moment it
// changes; there is no confirm or cancel. Opened by GameSettings::OpenSettingsDialog (the HUD's
// gear), closed by its close button.
//
// Addresses are configuration: the template sets them, and only http and https addresses open.
#pragma once

#include "src/dialogs/BaseDialog.h"

#include <string>

namespace eng {
class Image;
}

namespace Halvio {

class SettingsDialog : public BaseDialog {
  public:
    // The store key the start-up scene reads to force developer mode on (integer 0 or 1).
    static constexpr const char* kDeveloperModeForcedByUserKey = "DeveloperModeForcedByUserKey";
    static constexpr const char* kPrivacyPolicyPath = "/privacy_policy.html";
    static constexpr const char* kDownloadPath = "/download.html";

    // [SECTION] Template fields
    // Icons whose colour shows the switch state (Const::Colors()'s settings icon colours).
    eng::Ref<eng::Image> soundIcon;
    eng::Ref<eng::Image> vibrationIcon;
    eng::Ref<eng::Image> colourBlindIcon;
    std::string makerWebsiteAddress; // the privacy policy and download pages are paths under it
    std::string socialPageAddress;

    // [SECTION] Hooks
    // Shows the stored state of every switch.
    void OnCreate() override;
    float AnimationInTime() const override { return 0.1f; }
    float AnimationOutTime() const override { return 0.1f; }

    // [SECTION] Handlers bound to the buttons
    void ToggleSound();
    void ToggleVibration();
    void ToggleColourBlindMode();
    void SetSound(bool enabled);
    void SetVibration(bool enabled);
    void SetColourBlindMode(bool enabled);
    void Settings_PrivacyPolicyClicked();
    void LikeUsClicked();
    void OpenHalviosWebsite();
    // No purchases to restore in this game.
    void RestoreIAPClicked() {}
    // Flips the stored developer switch, the engine's log output with it, and says the new value.
    void ToggleDeveloperModeSetByUser();
    void CloseClicked() { Hide(false); }

    // The line shown and logged by the developer switch: "DeveloperModeForced set to 1".
    static std::string DeveloperModeText(int value);

  private:
    void Open(const std::string& address, const char* field);
    static void Paint(eng::Image* icon, bool enabled);
};

} // namespace Halvio
