/*
 * Fills the component registry with the types, fields and operations that content can name for the
 * level-completed dialog, the shop and the skin visuals. Each string is tied to a C++ type or
 * member, so the strings are a contract with the content: a member can be renamed freely while its
 * string stays, but a changed string breaks content that still uses the old one. No component is
 * created here.
 */
#include "src/screens/ShopSetup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UI.h"
#include "src/dialogs/HalvioButton.h"
#include "src/game/AndroidLightChange.h"
#include "src/persistence/CubesHelpMaterialTweener.h"
#include "src/persistence/PlayerShopRotator.h"
#include "src/screens/ColorButton.h"
#include "src/screens/LevelCompletedDialog.h"
#include "src/screens/ShopDialog.h"
#include "src/screens/ShopEntryButton.h"
#include "src/screens/ShopHeaderButton.h"
#include "src/screens/ShopSkinButton.h"
#include "src/screens/UICoinsAnimation.h"

namespace Halvio {

void RegisterShop(eng::ComponentRegistry& reg) {
    reg.Register<PlayerShopRotator>("PlayerShopRotator").Field("speed", &PlayerShopRotator::speed);
    reg.Register<AndroidLightChange>("AndroidLightChange")
        .Field("playerMaterial", &AndroidLightChange::playerMaterial)
        .Field("cubesMaterial", &AndroidLightChange::cubesMaterial);
    reg.Register<CubesHelpMaterialTweener>("CubesHelpMaterialTweener")
        .Field("colorStart", &CubesHelpMaterialTweener::colorStart)
        .Field("colorEnd", &CubesHelpMaterialTweener::colorEnd)
        .Field("duration", &CubesHelpMaterialTweener::duration)
        .Field("material", &CubesHelpMaterialTweener::material);

    // Inherits names BaseDialog as the base, so the list holds only what this dialog adds. The
    // operations at the end are the handlers that bindings can call by name; a handler left out
    // here cannot be reached that way.
    reg.Register<LevelCompletedDialog>("LevelCompletedDialog")
        .Inherits<BaseDialog>()
        .Field("newSkinProgressValueText", &LevelCompletedDialog::newSkinProgressValueText)
        .Field("newSkinProgressSlider", &LevelCompletedDialog::newSkinProgressSlider)
        .Field("skinUnlockedWrapper1", &LevelCompletedDialog::skinUnlockedWrapper1)
        .Field("coinsEarnedText", &LevelCompletedDialog::coinsEarnedText)
        .Field("uICoinsAnimation", &LevelCompletedDialog::uICoinsAnimation)
        .Field("animatedElements1", &LevelCompletedDialog::animatedElements1)
        .Field("animatedElements2", &LevelCompletedDialog::animatedElements2)
        .Field("coinsAnimationTarget", &LevelCompletedDialog::coinsAnimationTarget)
        .Field("buttonPhase1", &LevelCompletedDialog::buttonPhase1)
        .Field("buttonPhase2", &LevelCompletedDialog::buttonPhase2)
        .Field("wrapperPhase1", &LevelCompletedDialog::wrapperPhase1)
        .Field("wrapperPhase2", &LevelCompletedDialog::wrapperPhase2)
        .Field("coinsUpperPanel", &LevelCompletedDialog::coinsUpperPanel)
        .Field("coinsUpperValue", &LevelCompletedDialog::coinsUpperValue)
        .Field("giftProgressWrapper", &LevelCompletedDialog::giftProgressWrapper)
        .Field("giftPreview", &LevelCompletedDialog::giftPreview)
        .Field("giftPreviewIcon", &LevelCompletedDialog::giftPreviewIcon)
        .Field("buttonCollectGift", &LevelCompletedDialog::buttonCollectGift)
        .Field("giftSmokes", &LevelCompletedDialog::giftSmokes)
        .Field("giftIcon", &LevelCompletedDialog::giftIcon)
        .Field("buttonAdCoinsAmount", &LevelCompletedDialog::buttonAdCoinsAmount)
        .Field("doubleCoinsButton", &LevelCompletedDialog::doubleCoinsButton)
        .Field("noThanksButton", &LevelCompletedDialog::noThanksButton)
        .Field("noThanksButtonText", &LevelCompletedDialog::noThanksButtonText)
        .Field("noThanksHalvioButton", &LevelCompletedDialog::noThanksHalvioButton)
        .Operation("DoubleCoinsAdClicked", &LevelCompletedDialog::DoubleCoinsAdClicked)
        .Operation("CompletePhase1", &LevelCompletedDialog::CompletePhase1)
        .Operation("ContinuePhase2Clicked", &LevelCompletedDialog::ContinuePhase2Clicked)
        .Operation("CollectGiftClicked", &LevelCompletedDialog::CollectGiftClicked);

    reg.Register<ColorButton>("ColorButton")
        .Field("wrapperActive", &ColorButton::wrapperActive)
        .Field("wrapperInactive", &ColorButton::wrapperInactive)
        .Field("texts", &ColorButton::texts);
    // The operation keeps the name ToggleActive but runs SetActiveTab, because bindings pass ints
    // while ToggleActive takes a bool. A bound 0 gives the inactive colours, and 1 or any other
    // non-zero value the active ones.
    reg.Register<ShopHeaderButton>("ShopHeaderButton")
        .Field("border", &ShopHeaderButton::border)
        .Field("inner", &ShopHeaderButton::inner)
        .Operation("ToggleActive", &ShopHeaderButton::SetActiveTab);
    // The owning dialog and the Button are not fields, since ShopSkinButton::Awake finds them
    // itself. The click is offered as an operation as well as through the Button listener and
    // ShopEntryButton's release.
    reg.Register<ShopSkinButton>("ShopSkinButton")
        .Field("iconWrapper", &ShopSkinButton::iconWrapper)
        .Field("icon", &ShopSkinButton::icon)
        .Field("selectedFrame", &ShopSkinButton::selectedFrame)
        .Field("rollFrame", &ShopSkinButton::rollFrame)
        .Field("padlock", &ShopSkinButton::padlock)
        .Operation("OnButtonClick", &ShopSkinButton::OnButtonClick);
    // PageScroll is left out because Awake looks it up from the entry's place in the hierarchy.
    // skinButton may stay unset when the ShopSkinButton is on the same object. PointerUp runs
    // after the skin button's click, so binding that button's OnButtonClick here too would run the
    // click twice for one tap.
    reg.Register<ShopEntryButton>("ShopEntryButton")
        .Field("PointerUp", &ShopEntryButton::PointerUp)
        .Field("gobToScale", &ShopEntryButton::gobToScale)
        .Field("skinButton", &ShopEntryButton::skinButton);
    // CheckShopNeeds tests the sizes of the four button lists (15 in buttonsPlate and allButtons,
    // 9 normal, 6 epic) and quotes these field names in its errors, so a renamed field needs the
    // same change there. OnSkinButtonClicked is no operation: it takes the button itself, which
    // ShopSkinButton::OnButtonClick passes. Roll timings are compile-time constants and cannot be
    // set from a template.
    reg.Register<ShopDialog>("ShopDialog")
        .Inherits<BaseDialog>()
        .Field("buttonsPlate", &ShopDialog::buttonsPlate)
        .Field("buttonsPlateNormal", &ShopDialog::buttonsPlateNormal)
        .Field("buttonsPlateEpic", &ShopDialog::buttonsPlateEpic)
        .Field("allButtons", &ShopDialog::allButtons)
        .Field("title", &ShopDialog::title)
        .Field("pageScroll", &ShopDialog::pageScroll)
        .Field("unlockButton", &ShopDialog::unlockButton)
        .Field("unlockButtonBase", &ShopDialog::unlockButtonBase)
        .Field("unlockButtonColor", &ShopDialog::unlockButtonColor)
        .Field("coinsText", &ShopDialog::coinsText)
        .Operation("UnlockSkinClicked", &ShopDialog::UnlockSkinClicked)
        .Operation("UnlockRandomAd", &ShopDialog::UnlockRandomAd)
        .Operation("ContinueClicked", &ShopDialog::ContinueClicked);
}

} // namespace Halvio
