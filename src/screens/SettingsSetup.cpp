/*
 * Makes the settings dialog and the colour-blind marks known to content files, and adds a check
 * that runs when a scene loads. RegisterSettings registers the types at once, then gives the scene
 * manager a validator. For a scene that carries a DialogMgr, the validator loads every dialog
 * template and returns the first problem as an error naming the file and, where there is one, the
 * field. Problems in the configured addresses thus show at scene load and not when a player
 * presses a button.
 */
#include "src/screens/SettingsSetup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "src/dialogs/DialogMgr.h"
#include "src/dialogs/HalvioButton.h"
#include "src/runner/ColourBlindMarks.h"
#include "src/screens/RateUsDialog.h"
#include "src/screens/SettingsDialog.h"

#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Halvio {

namespace {

// The strings are the names content files use. A member can be renamed in code while its string
// stays, but changing a string breaks the templates that use it.
void RegisterTypes(eng::ComponentRegistry& reg) {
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

bool IsWebAddress(std::string_view a) {
    // Only the start is checked, in lower case, and something must follow it: a scheme on its own
    // is refused, and so is an empty address.
    for (std::string_view scheme : {"https://", "http://"})
        if (a.size() > scheme.size() && a.substr(0, scheme.size()) == scheme) return true;
    return false;
}

// An app identifier as the stores write them: "com.maker.game".
bool IsAppIdentifier(std::string_view id) {
    if (id.empty() || id.front() == '.' || id.back() == '.') return false;
    // The cast matters because std::isalnum is undefined for negative values, which a plain char
    // may hold. A hyphen or a space refuses the whole identifier.
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_')) return false;
    return true;
}

eng::ContentError Refusal(const eng::Template& t, const std::string& field, const std::string& message) {
    return {t.File(), t.Name(), field, message};
}

eng::Result<void> CheckTemplates(eng::Resources& res) {
    const eng::TemplatePtr* settings = nullptr;
    // A file that does not load is reported as it is, once, and unlogged: the refusal says it.
    std::vector<eng::TemplatePtr> dialogs;
    // All templates load before the first check, so a file that fails to load is reported ahead of
    // any bad field.
    for (const std::string& path : res.ListFolder(DialogMgr::kTemplateFolder)) {
        auto t = res.LoadTemplate(path);
        if (!t) return t.Error();
        dialogs.push_back(*t);
    }
    for (const eng::TemplatePtr& t : dialogs) {
        if (const SettingsDialog* s = t->Peek<SettingsDialog>()) {
            // Points into `dialogs`, which no longer grows at this stage, so the pointer stays
            // valid. Afterwards only its being set matters.
            settings = &t;
            for (auto [field, value] :
                 {std::pair{"SettingsDialog.makerWebsiteAddress", &s->makerWebsiteAddress},
                  std::pair{"SettingsDialog.socialPageAddress", &s->socialPageAddress}})
                if (!IsWebAddress(*value))
                    return Refusal(*t, field,
                                   "\"" + *value +
                                       "\" is not an http or https address; the settings' links open it");
        }
        // Unlike the settings, a rate-us dialog is optional: with none in the folder nothing is
        // refused.
        if (const RateUsDialog* r = t->Peek<RateUsDialog>()) {
            if (!IsWebAddress(r->storePageAddress))
                return Refusal(*t, "RateUsDialog.storePageAddress",
                               "\"" + r->storePageAddress +
                                   "\" is not an http or https address; five stars on Android open it");
            if (!IsAppIdentifier(r->appIdentifier))
                return Refusal(*t, "RateUsDialog.appIdentifier",
                               "\"" + r->appIdentifier +
                                   "\" is not an app identifier such as \"com.maker.game\"");
        }
    }
    if (!settings)
        return eng::ContentError{res.FileName(DialogMgr::kTemplateFolder, "/"),
                                 {},
                                 {},
                                 "no dialog template carries a SettingsDialog (the HUD's gear opens it); a "
                                 "template in this folder needs one on its root"};
    return {};
}

} // namespace

void RegisterSettings(eng::Context& ctx) {
    RegisterTypes(ctx.Get<eng::ComponentRegistry>());
    // Without a scene manager the types are still registered, and only the check is left out. The
    // validator keeps a reference to ctx, so ctx must outlive it.
    if (eng::SceneManager* scenes = ctx.Find<eng::SceneManager>())
        scenes->AddSceneValidator(
            [&ctx](const std::string&, const eng::Template& scene) -> eng::Result<void> {
                // Looked up at each scene load, so Resources need not exist yet when the validator
                // is added.
                eng::Resources* res = ctx.Find<eng::Resources>();
                if (!res || !scene.Carries<DialogMgr>()) return {};
                return CheckTemplates(*res);
            });
}

} // namespace Halvio
