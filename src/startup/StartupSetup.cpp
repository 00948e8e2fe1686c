/*
 * Connects the start-up components to content files and fixes the order of the scenes a run goes
 * through. RegisterStartup ties each type name used in content to its C++ class and to the members
 * content may reach. StartupScenes is the one list CheckLaterStartupScenes works from: its front
 * decides whether checks start at all, and its back picks the scene that gets the extra folders to
 * read ahead.
 */
#include "src/startup/StartupSetup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "src/devtools/DeveloperTools.h"
#include "src/devtools/HalvioDeveloperButton.h"
#include "src/dialogs/DialogMgr.h"
#include "src/finish/FinishLine.h"
#include "src/services/GamePool.h"
#include "src/services/MenuPool.h"
#include "src/services/PoolCatalogue.h"
#include "src/startup/InitialScript.h"
#include "src/startup/ResolutionScript.h"

namespace Halvio {

// The strings are the names content uses, so renaming a C++ member must leave its string alone or
// change the content with it.
void RegisterStartup(eng::ComponentRegistry& reg) {
    reg.Register<HalvioDeveloperButton>("HalvioDeveloperButton")
        .Field("text", &HalvioDeveloperButton::text)
        .Field("button", &HalvioDeveloperButton::button);
    reg.Register<DeveloperTools>("DeveloperTools")
        .Field("buttonsWrapper", &DeveloperTools::buttonsWrapper)
        .Field("buttonsParent", &DeveloperTools::buttonsParent)
        .Field("buttonTemplate", &DeveloperTools::buttonTemplate)
        .Field("totalPlaytimeText", &DeveloperTools::totalPlaytimeText)
        .Field("buttonsPerRow", &DeveloperTools::buttonsPerRow)
        .Field("buttonCell", &DeveloperTools::buttonCell)
        .Field("ABPanel", &DeveloperTools::ABPanel)
        .Field("ABPanelAlreadyInitializedText", &DeveloperTools::ABPanelAlreadyInitializedText)
        .Field("ABButtons", &DeveloperTools::ABButtons)
        .Field("ABButtonsBGs", &DeveloperTools::ABButtonsBGs)
        .Field("ABButtonsTexts", &DeveloperTools::ABButtonsTexts)
        .Field("ABPanelCurrentCohort", &DeveloperTools::ABPanelCurrentCohort)
        .Operation("ToggleButtonsWrapper", &DeveloperTools::ToggleButtonsWrapper)
        .Operation("ShowABPanel", &DeveloperTools::ShowABPanel)
        .Operation("HideABPanel", &DeveloperTools::HideABPanel)
        .Operation("OnABSelected", &DeveloperTools::OnABSelected);
    // Only the references assigned in the scene are registered; run state such as targetWidth and
    // completed is left out. SetDeveloperConfirmed is an operation so that the confirmation button
    // can be bound to it.
    reg.Register<ResolutionScript>("ResolutionScript")
        .Field("developerTools", &ResolutionScript::developerTools)
        .Field("developerConfirmationButton", &ResolutionScript::developerConfirmationButton)
        .Field("currentCamera", &ResolutionScript::currentCamera)
        .Operation("SetDeveloperConfirmed", &ResolutionScript::SetDeveloperConfirmed);
    reg.Register<InitialScript>("InitialScript");
}

std::span<const std::string_view> StartupScenes() {
    // Static storage keeps the returned span valid after the call. The second name must stay equal
    // to ResolutionScript::SECOND_SCENE_NAME.
    static constexpr std::string_view kScenes[] = {kFirstSceneName, "Halvio_SecondScene", "Halvio_MainScene"};
    return kScenes;
}

std::vector<std::shared_ptr<eng::SceneLoadOperation>> CheckLaterStartupScenes(eng::Context& ctx,
                                                                              std::string_view first) {
    std::vector<std::shared_ptr<eng::SceneLoadOperation>> checks;
    auto scenes = StartupScenes();
    auto* sceneManager = ctx.Find<eng::SceneManager>();
    // The empty() test has to come before front(), which is undefined on an empty span.
    if (!sceneManager || scenes.empty() || first != scenes.front()) return checks;
    // The main scene's validators read these folders whole, and every level's finish line its
    // default area; read ahead, they build one template a frame instead of all in the frame that
    // validates.
    std::vector<std::string> mainNeeds{DialogMgr::kTemplateFolder, PoolFolder(GamePool::TARGET_DIR),
                                       PoolFolder(MenuPool::TARGET_DIR), FinishLine::kDefaultAreaTemplate};
    // subspan(1) skips the scene that is already loaded. Three scenes therefore give two checks:
    // the second scene with an empty list, then the main scene with the four entries above.
    for (std::string_view name : scenes.subspan(1))
        checks.push_back(sceneManager->CheckSceneAsync(
            name, name == scenes.back() ? mainNeeds : std::vector<std::string>{}));
    return checks;
}

} // namespace Halvio
