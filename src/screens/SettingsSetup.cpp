#include "src/screens/SettingsSetup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "src/dialogs/HalvioButton.h"
#include "src/runner/ColourBlindMarks.h"
#include "src/screens/SettingsDialog.h"

namespace Halvio {

void RegisterSettings(eng::ComponentRegistry& reg) {
    reg.Register<SettingsDialog>("SettingsDialog")
        .Inherits<BaseDialog>()
        .Field("soundIcon", &SettingsDialog::soundIcon)
        .Field("vibrationIcon", &SettingsDialog::vibrationIcon)
        .Field("colourBlindIcon", &SettingsDialog::colourBlindIcon)
        .Field("makerWebsiteAddress", &SettingsDialog::makerWebsiteAddress)
        .Field("socialPageAddress", &SettingsDialog::socialPageAddress)
        .Operation("ToggleSound", &SettingsDialog::ToggleSound)
        .Operation("ToggleVibration", &SettingsDialog::ToggleVibration)
        .Operation("ToggleColourBlindMode", &SettingsDialog::ToggleColourBlindMode)
        .Operation("Settings_PrivacyPolicyClicked", &SettingsDialog::Settings_PrivacyPolicyClicked)
        .Operation("LikeUsClicked", &SettingsDialog::LikeUsClicked)
        .Operation("OpenHalviosWebsite", &SettingsDialog::OpenHalviosWebsite)
        .Operation("RestoreIAPClicked", &SettingsDialog::RestoreIAPClicked)
        .Operation("ToggleDeveloperModeSetByUser", &SettingsDialog::ToggleDeveloperModeSetByUser)
        .Operation("CloseClicked", &SettingsDialog::CloseClicked);
    reg.Register<ColourBlindMarks>("ColourBlindMarks").Field("markColor", &ColourBlindMarks::markColor);
}

} // namespace Halvio
