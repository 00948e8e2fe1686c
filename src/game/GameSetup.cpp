/*
 * Ties the names that content uses to the game's C++ types, fields and methods, and writes the
 * running game's state out as JSON. RegisterGame fetches the context's ComponentRegistry and
 * passes it through one helper per area, with base types going in ahead of the types that inherit
 * them. It then adds the generated pictures and meshes and hooks the scene check into the
 * SceneManager, each only where that service exists. ReportGame is separate: it reads the live
 * managers through their static instances and changes nothing in them.
 */
#include "src/game/GameSetup.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Context.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "src/dialogs/BaseDialog.h"
#include "src/dialogs/DialogBackground.h"
#include "src/dialogs/DialogMgr.h"
#include "src/finish/CannonController.h"
#include "src/finish/CastleGroundCubesTrigger.h"
#include "src/finish/CastlePart.h"
#include "src/finish/Dust.h"
#include "src/finish/FinishArea.h"
#include "src/finish/FinishDiamond.h"
#include "src/finish/FinishDiamondCollider.h"
#include "src/finish/FinishLine.h"
#include "src/finish/GrindCameraFollow.h"
#include "src/finish/GrindFinishTrigger.h"
#include "src/game/GameMeshes.h"
#include "src/game/GMgr.h"
#include "src/game/PlateSkinPictures.h"
#include "src/game/SceneNeeds.h"
#include "src/monetisation/MonetisationSetup.h"
#include "src/persistence/Const.h"
#include "src/persistence/DDOL.h"
#include "src/persistence/MaterialSet.h"
#include "src/persistence/PlayerShopPreviewPlatform.h"
#include "src/persistence/PlayerSkinsMaterialOffsetAnimator.h"
#include "src/persistence/ScriptableReferences.h"
#include "src/persistence/ThemeChanger.h"
#include "src/runner/Basket.h"
#include "src/runner/CameraFollow.h"
#include "src/runner/MovableObject.h"
#include "src/runner/PlayerController.h"
#include "src/runner/RunnerSetup.h"
#include "src/screens/GameSettings.h"
#include "src/screens/HudSetup.h"
#include "src/screens/LevelCompletedDialog.h"
#include "src/screens/LevelFailedDialog.h"
#include "src/screens/LoadingCanvas.h"
#include "src/screens/RateUsDialog.h"
#include "src/screens/ScreenLoadTransition.h"
#include "src/screens/SettingsSetup.h"
#include "src/screens/ShopSetup.h"
#include "src/screens/TutorialDialog.h"
#include "src/screens/UIMgr.h"
#include "src/services/AudioManager.h"
#include "src/services/FeedbackSetup.h"
#include "src/services/FxClipFile.h"
#include "src/services/GamePool.h"
#include "src/services/PoolableObject.h"
#include "src/services/PoolSetup.h"
#include "src/startup/StartupSetup.h"
#include "src/util/LayoutSetup.h"
#include "src/util/UtilSetup.h"

#include <nlohmann/json.hpp>

namespace Halvio {

namespace {

// The furniture fields of FinishLine and FinishArea, listed once in FinishAreaRefs.
template <class T> eng::TypeBuilder<T>& WithFinishAreaFields(eng::TypeBuilder<T>&& builder) {
    // The members differ in type, so the visitor takes each as auto. The builder arrives as a
    // temporary and goes back by reference, which holds only until the end of the calling
    // statement: chain further calls onto it there, but do not store the result.
    FinishAreaRefs::ForEachField([&](const char* name, auto member) { builder.Field(name, member); });
    return builder;
}

// Each Field pairs a text name with a member pointer. The compiler checks the member but not the
// text, so renaming a member here leaves the content name as it was, and changing the text changes
// what content has to say.
void RegisterPersistence(eng::ComponentRegistry& reg) {
    Constants::Const::Register(reg);
    // MaterialSet is a data asset and not a component, so it goes in through RegisterData. Const,
    // just before it, registers itself through its own static function, so its fields are listed
    // with that class and not here.
    reg.RegisterData<MaterialSet>("MaterialSet")
        .Field("Materials", &MaterialSet::Materials)
        .Field("Track", &MaterialSet::Track);
    // DDOL lists no fields. Registering it still matters, because that is what gives the type its
    // name in the registry.
    reg.Register<DDOL>("DDOL");
    reg.Register<ScriptableReferences>("ScriptableReferences").Field("_const", &ScriptableReferences::_const);
    reg.Register<ThemeChanger>("ThemeChanger")
        .Field("LeftObjects", &ThemeChanger::LeftObjects)
        .Field("LeftBasket", &ThemeChanger::LeftBasket)
        .Field("RightObjects", &ThemeChanger::RightObjects)
        .Field("RightBasket", &ThemeChanger::RightBasket)
        .Field("PlayerPlate", &ThemeChanger::PlayerPlate)
        .Field("PlayerMagnet", &ThemeChanger::PlayerMagnet)
        .Field("Ground", &ThemeChanger::Ground)
        .Field("BackgroundGradientMaterial", &ThemeChanger::BackgroundGradientMaterial)
        .Field("materialSets", &ThemeChanger::materialSets)
        .Field("TrackMaterials", &ThemeChanger::TrackMaterials);
    reg.Register<PlayerSkinsMaterialOffsetAnimator>("PlayerSkinsMaterialOffsetAnimator")
        .Field("materialPlate", &PlayerSkinsMaterialOffsetAnimator::materialPlate)
        .Field("materialMagnet", &PlayerSkinsMaterialOffsetAnimator::materialMagnet)
        .Field("speed", &PlayerSkinsMaterialOffsetAnimator::speed);
    reg.Register<PlayerShopPreviewPlatform>("PlayerShopPreviewPlatform")
        .Field("plate", &PlayerShopPreviewPlatform::plate)
        .Field("magnet", &PlayerShopPreviewPlatform::magnet)
        .Field("wrapperShop", &PlayerShopPreviewPlatform::wrapperShop)
        .Field("wrapperLevelCompleted", &PlayerShopPreviewPlatform::wrapperLevelCompleted)
        .Field("cam", &PlayerShopPreviewPlatform::cam);
}

void RegisterServices(eng::ComponentRegistry& reg) {
    // FxClipFile is a plain record of two values, path and file, and not a component that sits on
    // an object. That is why it uses RegisterRecord.
    reg.RegisterRecord<FxClipFile>("FxClipFile")
        .Field("path", &FxClipFile::path)
        .Field("file", &FxClipFile::file);
    reg.Register<AudioManager>("AudioManager")
        .Field("musicAudioSource", &AudioManager::musicAudioSource)
        .Field("fxAudioSource", &AudioManager::fxAudioSource)
        .Field("diamondHitAudioSource", &AudioManager::diamondHitAudioSource)
        .Field("clipFiles", &AudioManager::clipFiles);
    // The range 0 to 10000 belongs to poolCount, the field named just before it. Keep the two
    // calls together: a field put between them would take the range instead.
    reg.Register<PoolableObject>("PoolableObject")
        .Field("poolCount", &PoolableObject::poolCount)
        .Range(0, 10000)
        .Field("poolDeactivation", &PoolableObject::poolDeactivation);
    reg.Register<GamePool>("GamePool").Field("expandIfNeeded", &GamePool::expandIfNeeded);
}

void RegisterFinish(eng::ComponentRegistry& reg) {
    // Inherits names PoolableObject as the base, so only Dust's own four fields are listed and
    // poolCount and poolDeactivation are not repeated. RegisterServices has registered the base by
    // now, since RegisterGame calls it earlier.
    reg.Register<Dust>("Dust")
        .Inherits<PoolableObject>()
        .Field("meshRenderer", &Dust::meshRenderer)
        .Field("rb", &Dust::rb)
        .Field("col", &Dust::col)
        .Field("meshFilter", &Dust::meshFilter);
    reg.Register<GrindCameraFollow>("GrindCameraFollow")
        .Field("Target", &GrindCameraFollow::Target)
        .Field("Offset", &GrindCameraFollow::Offset)
        .Field("smoothSpeed", &GrindCameraFollow::smoothSpeed);
    reg.Register<GrindFinishTrigger>("GrindFinishTrigger");
    reg.Register<FinishDiamond>("FinishDiamond")
        .Field("particleSystems", &FinishDiamond::particleSystems)
        .Field("hitParticleSystems", &FinishDiamond::hitParticleSystems)
        .Field("gemsPS", &FinishDiamond::gemsPS)
        .Field("scaleWrapper", &FinishDiamond::scaleWrapper)
        .Field("permanentScaleWrapper", &FinishDiamond::permanentScaleWrapper)
        .Field("shakeFinishWrapper", &FinishDiamond::shakeFinishWrapper)
        .Field("RotationSpeed", &FinishDiamond::RotationSpeed)
        .Field("meshRenderer", &FinishDiamond::meshRenderer)
        .Field("xPosWrapper", &FinishDiamond::xPosWrapper)
        .Field("yPosWrapper", &FinishDiamond::yPosWrapper)
        .Field("zPosWrapper", &FinishDiamond::zPosWrapper);
    reg.Register<FinishDiamondCollider>("FinishDiamondCollider")
        .Field("diamond", &FinishDiamondCollider::diamond);
    // CastlePart has no fields because its presence is what counts: CheckCastle in SceneNeeds.cpp
    // refuses a castle template in which no object carries one.
    reg.Register<CastlePart>("CastlePart");
    reg.Register<CastleGroundCubesTrigger>("CastleGroundCubesTrigger");
    reg.Register<CannonController>("CannonController")
        .Field("bulletForce", &CannonController::bulletForce)
        .Field("raycastZ", &CannonController::raycastZ)
        .Field("CursorImage", &CannonController::CursorImage)
        .Field("CursorSpeed", &CannonController::CursorSpeed);
    // FinishLine and FinishArea share the furniture fields, so a field added to
    // FinishAreaRefs::ForEachField reaches both. Only FinishLine has areaTemplate, the path of a
    // separate template. CheckLevel accepts an empty path, and otherwise loads that template and
    // wants a FinishArea on its root.
    WithFinishAreaFields(reg.Register<FinishLine>("FinishLine"))
        .Field("areaTemplate", &FinishLine::areaTemplate);
    WithFinishAreaFields(reg.Register<FinishArea>("FinishArea"));
}

void RegisterDialogs(eng::ComponentRegistry& reg) {
    // Operation pairs a name with a method in the way Field does with a member. BaseDialog is
    // registered here, before RegisterScreens adds the dialogs that inherit it.
    reg.Register<BaseDialog>("BaseDialog").Operation("EmptyFunction", &BaseDialog::EmptyFunction);
    reg.Register<DialogBackground>("DialogBackground")
        .Field("background", &DialogBackground::background)
        .Field("targetColor", &DialogBackground::targetColor)
        .Operation("OnBackgroundClicked", &DialogBackground::OnBackgroundClicked);
    reg.Register<DialogMgr>("DialogMgr")
        .Field("currentCanvas", &DialogMgr::currentCanvas)
        .Field("currentGraphicRaycaster", &DialogMgr::currentGraphicRaycaster)
        .Field("dialogBackground", &DialogMgr::dialogBackground);
}

void RegisterScreens(eng::ComponentRegistry& reg) {
    reg.Register<GameSettings>("GameSettings")
        .Operation("OpenSettingsDialog", &GameSettings::OpenSettingsDialog);
    reg.Register<LoadingCanvas>("LoadingCanvas")
        .Field("text", &LoadingCanvas::text)
        .Field("bar", &LoadingCanvas::bar)
        .Field("fillPerSecond", &LoadingCanvas::fillPerSecond);
    reg.Register<ScreenLoadTransition>("ScreenLoadTransition")
        .Field("canvasGroup", &ScreenLoadTransition::canvasGroup);
    // This dialog, TutorialDialog and RateUsDialog list only what they add to BaseDialog.
    // CheckDialogs looks for each of them by type on the root of a dialog template, so a template
    // that has the component on a child object does not count.
    reg.Register<LevelFailedDialog>("LevelFailedDialog")
        .Inherits<BaseDialog>()
        .Field("reasonText", &LevelFailedDialog::reasonText)
        .Operation("ContinueClicked", &LevelFailedDialog::ContinueClicked);
    reg.Register<TutorialDialog>("TutorialDialog")
        .Inherits<BaseDialog>()
        .Operation("ContinueClicked", &TutorialDialog::ContinueClicked);
    reg.Register<RateUsDialog>("RateUsDialog")
        .Inherits<BaseDialog>()
        .Field("animatedElements", &RateUsDialog::animatedElements)
        .Field("starsActive", &RateUsDialog::starsActive)
        .Field("rateButtonCG", &RateUsDialog::rateButtonCG)
        .Field("rateButtonBase", &RateUsDialog::rateButtonBase)
        .Field("storePageAddress", &RateUsDialog::storePageAddress)
        .Field("appIdentifier", &RateUsDialog::appIdentifier)
        .Operation("OnStarButtonClicked", &RateUsDialog::OnStarButtonClicked)
        .Operation("YesClicked", &RateUsDialog::YesClicked)
        .Operation("HideClicked", &RateUsDialog::HideClicked)
        .Operation("OnContinueClicked", &RateUsDialog::OnContinueClicked);
    // UIMgr gathers the widgets of several phases in one component: the menu, the runner's first
    // phase, the cannon, the grinding and the lives. A new widget needs both the member in UIMgr
    // and a line here, or content has no name to set it by.
    reg.Register<UIMgr>("UIMgr")
        .Field("menuPanel", &UIMgr::menuPanel)
        .Field("levelNumberText", &UIMgr::levelNumberText)
        .Field("coinsValue", &UIMgr::coinsValue)
        .Field("mainCanvas", &UIMgr::mainCanvas)
        .Field("phase1Panel", &UIMgr::phase1Panel)
        .Field("phase1Slider", &UIMgr::phase1Slider)
        .Field("phase1ProgressText", &UIMgr::phase1ProgressText)
        .Field("phaseCannonPanel", &UIMgr::phaseCannonPanel)
        .Field("phaseCannonSlider", &UIMgr::phaseCannonSlider)
        .Field("phaseCannonText", &UIMgr::phaseCannonText)
        .Field("grindPanel", &UIMgr::grindPanel)
        .Field("grindButton", &UIMgr::grindButton)
        .Field("phaseCannonBulletCountPanel", &UIMgr::phaseCannonBulletCountPanel)
        .Field("phaseCannonBulletCountText", &UIMgr::phaseCannonBulletCountText)
        .Field("cannonDragToShootPanel", &UIMgr::cannonDragToShootPanel)
        .Field("cannonCursor", &UIMgr::cannonCursor)
        .Field("livesPanel", &UIMgr::livesPanel)
        .Field("livesIcons", &UIMgr::livesIcons)
        .Field("lifeFullColor", &UIMgr::lifeFullColor)
        .Field("lifeEmptyColor", &UIMgr::lifeEmptyColor)
        .Operation("CannonDragToShootClicked", &UIMgr::CannonDragToShootClicked)
        .Operation("OnDragToMoveClick", &UIMgr::OnDragToMoveClick)
        .Operation("SkinsButtonClicked", &UIMgr::SkinsButtonClicked);
}

void RegisterGameManager(eng::ComponentRegistry& reg) {
    // These are the values a scene sets up, such as templates, cameras, materials and baskets.
    // Counters that change during play, such as levelIndex, Lives and CollectedCoins, are left out
    // and show up in ReportGame instead. ThemeIndex is the one value in both lists. The scene
    // check writes Levels, testLevelTemplate and castlesTemplates into its error messages as plain
    // text, so a rename here has to be repeated in CheckGameManager by hand.
    reg.Register<GMgr>("GMgr")
        .Field("Levels", &GMgr::Levels)
        .Field("LevelParent", &GMgr::LevelParent)
        .Field("ThemeIndex", &GMgr::ThemeIndex)
        .Field("Player", &GMgr::Player)
        .Field("cannonController", &GMgr::cannonController)
        .Field("LeftBasket", &GMgr::LeftBasket)
        .Field("RightBasket", &GMgr::RightBasket)
        .Field("sceneLight", &GMgr::sceneLight)
        .Field("grinderStateCameraMover", &GMgr::grinderStateCameraMover)
        .Field("cameraFollow", &GMgr::cameraFollow)
        .Field("cameraDefaultRotation", &GMgr::cameraDefaultRotation)
        .Field("grindCameraFollow", &GMgr::grindCameraFollow)
        .Field("materialLeft", &GMgr::materialLeft)
        .Field("materialRight", &GMgr::materialRight)
        .Field("castlesTemplates", &GMgr::castlesTemplates)
        .Field("screenLoadTransition", &GMgr::screenLoadTransition)
        .Field("DEBUG_ALWAYS_CANNON_PHASE", &GMgr::DEBUG_ALWAYS_CANNON_PHASE)
        .Field("testLevelTemplate", &GMgr::testLevelTemplate)
        .Field("dustMeshCombinedLeft1", &GMgr::dustMeshCombinedLeft1)
        .Field("dustMeshCombinedRight1", &GMgr::dustMeshCombinedRight1)
        .Field("dustMeshCombinedLeft2", &GMgr::dustMeshCombinedLeft2)
        .Field("dustMeshCombinedRight2", &GMgr::dustMeshCombinedRight2)
        .Field("TMPBallsParent", &GMgr::TMPBallsParent)
        .Operation("LoadLevel", &GMgr::LoadLevel)
        .Operation("ResetState", &GMgr::ResetState)
        .Operation("OnStart", &GMgr::OnStart)
        .Operation("GrindClicked", &GMgr::GrindClicked)
        .Operation("StartBullets", &GMgr::StartBullets)
        .Operation("FinishRunnerPhase", &GMgr::FinishRunnerPhase);
}

} // namespace

void RegisterGame(eng::Context& ctx) {
    // The registry is fetched with Get because nothing below can work without it. Assets and
    // SceneManager are looked up with Find further down, which may give null, so a context without
    // them can still register the types.
    eng::ComponentRegistry& reg = ctx.Get<eng::ComponentRegistry>();
    RegisterPersistence(reg);
    RegisterServices(reg);
    // The runner's types before the game manager's, whose fields name them.
    RegisterRunner(reg);
    // Finish comes after services because Dust inherits PoolableObject, and screens come after
    // dialogs because three of them inherit BaseDialog. Keep a base type's helper ahead of its
    // users when adding one.
    RegisterFinish(reg);
    RegisterFeedback(reg);
    RegisterDialogs(reg);
    RegisterScreens(reg);
    RegisterShop(reg);
    RegisterHud(reg);
    RegisterGameManager(reg);
    RegisterLayout(reg);
    // This helper takes the whole context, unlike its neighbours, which need only the registry.
    RegisterSettings(ctx);
    RegisterPools(reg);
    RegisterUtil(reg);
    RegisterMonetisation(reg);
    RegisterStartup(reg);
    // Both AddTo calls skip names that are already loaded, so a picture or mesh put into Assets
    // before this point is kept and the generated one is not made.
    if (eng::Assets* assets = ctx.Find<eng::Assets>()) {
        PlateSkinPictures::AddTo(*assets);
        GameMeshes::AddTo(*assets);
    }
    // The validator keeps a reference to the context, so the context must outlive every scene load
    // that may run it. The scene's name is ignored, and the Result of CheckSceneNeeds goes back to
    // the SceneManager unchanged.
    if (eng::SceneManager* scenes = ctx.Find<eng::SceneManager>())
        scenes->AddSceneValidator(
            [&ctx](const std::string&, const eng::Template& scene) { return CheckSceneNeeds(ctx, scene); });
}

void ReportGame(eng::Context& /*ctx*/, nlohmann::json& game) {
    // Replaces whatever the caller passed in, so no keys survive from an earlier report. The
    // object exists even when nothing can be added to it.
    game = nlohmann::json::object();
    // Sounds are written before the game manager is looked up, so a scene with an AudioManager but
    // no GMgr still reports them.
    if (const AudioManager* audio = AudioManager::Instance()) audio->Report(game["sounds"]);
    // Without a game manager the report ends here and the keys below are absent, not zero. A
    // reader has to test for a key before using it.
    const GMgr* gm = GMgr::Instance();
    if (!gm) return;
    game["levelIndex"] = gm->levelIndex;
    game["levelCounter"] = gm->levelCounter;
    game["ThemeIndex"] = gm->ThemeIndex;
    game["dustLevelMod"] = gm->dustLevelMod;
    game["Lives"] = gm->Lives;
    game["Fail"] = gm->Fail;
    game["Finished"] = gm->Finished;
    game["GodMode"] = gm->GodMode;
    game["CollectedCoins"] = gm->CollectedCoins;
    game["CollectedObjectsAll"] = gm->CollectedObjectsAll;
    game["CollectedObjectsCorrectBucketCounter"] = gm->CollectedObjectsCorrectBucketCounter;
    game["MovedObjects"] = gm->MovedObjects;
    // For the object, ball and dust lists only the sizes are written, which keeps the report small
    // however many grains there are.
    game["AllObjects"] = gm->AllObjects.size();
    game["LeftBalls"] = gm->LeftBalls.size();
    game["RightBalls"] = gm->RightBalls.size();
    game["IncorrectBalls"] = gm->IncorrectBalls.size();
    game["AllDust"] = gm->AllDust.size();
    const GMgr::DustTally& dust = gm->DustInBowls();
    // The JSON library turns a list of pairs that each start with a string into an object, so this
    // becomes four named counts and not an array.
    game["DustInBowls"] = {{"grindings", dust.grindings},
                           {"grains", dust.grains},
                           {"outside", dust.outside},
                           {"moving", dust.moving}};
    // Either link may be empty, with no finish line or a finish line without a castle, so each
    // pointer is tested before it is followed.
    const FinishLine* finish = gm->finishLine.Get();
    const eng::Object* castle = finish ? finish->castle.Get() : nullptr;
    // Always written as true or false. False covers a missing finish line, a missing castle and a
    // castle that is hidden, whether by itself or through a parent.
    game["castleActive"] = castle != nullptr && castle->ActiveInHierarchy();
}

} // namespace Halvio
