/*
 * Tells the component registry which button, HUD and animator types exist and which of their
 * members can be reached by name. RegisterHud passes one registry through three file-local
 * helpers, which fill it in place: a Register call opens a type, and the calls chained after it
 * describe that type. The quoted names stand apart from the C++ identifiers, so renaming a member
 * leaves its registered name as it was, while editing the string changes the name it is found by.
 */
#include "src/screens/HudSetup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UI.h"
#include "src/dialogs/HalvioButton.h"
#include "src/dialogs/HalvioButtonEventTrigger.h"
#include "src/screens/FloatingTextAnimation.h"
#include "src/screens/ProgressPanel.h"
#include "src/screens/ProgressPanelEntry.h"
#include "src/screens/ScreenTextAnimation.h"
#include "src/screens/TextDisplayer.h"
#include "src/screens/UICoinsAnimation.h"
#include "src/util/animators/DragToMovePointMover.h"
#include "src/util/animators/DragToMoveTween.h"
#include "src/util/animators/FloatingWarpAnimation.h"
#include "src/util/animators/Gear.h"
#include "src/util/animators/MaskButtonGlow.h"
#include "src/util/animators/MoveToShootTutorialPanel.h"
#include "src/util/animators/ScreenShapeScaler.h"

namespace Halvio {

namespace {

void RegisterButtons(eng::ComponentRegistry& reg) {
    // A plain record, not a component, hence RegisterRecord. The compiler checks the member
    // pointers here but not the quoted names.
    reg.RegisterRecord<CustomGobToScaleToggle>("CustomGobToScaleToggle")
        .Field("Enabled", &CustomGobToScaleToggle::Enabled)
        .Field("gobToScale", &CustomGobToScaleToggle::gobToScale);
    // ButtonEnabled is bound through its getter and SetButtonEnabled, while the two entries before
    // it are bound straight to members. Setting it by name therefore runs the setter, as
    // SetButtonOn does in the level-completed dialog.
    reg.Register<HalvioButton>("HalvioButton")
        .Field("ScaleCustomObject", &HalvioButton::ScaleCustomObject)
        .Field("DontScaleOnClick", &HalvioButton::DontScaleOnClick)
        .Property("ButtonEnabled", &HalvioButton::ButtonEnabled, &HalvioButton::SetButtonEnabled)
        .Operation("EmptyFunction", &HalvioButton::EmptyFunction);
    reg.Register<HalvioButtonEventTrigger>("HalvioButtonEventTrigger").Inherits<eng::EventTrigger>();
}

void RegisterScreenParts(eng::ComponentRegistry& reg) {
    // Range bounds the field named just before it, so a new Field call must not come between the
    // two.
    reg.Register<UICoinsAnimation>("UICoinsAnimation").Field("coins", &UICoinsAnimation::coins).Range(0, 200);
    reg.Register<ScreenTextAnimation>("ScreenTextAnimation")
        .Field("messageText", &ScreenTextAnimation::messageText)
        .Field("cg", &ScreenTextAnimation::cg);
    reg.Register<FloatingTextAnimation>("FloatingTextAnimation")
        .Field("messageText", &FloatingTextAnimation::messageText);
    // The upper bound follows ProgressPanel::kEntries. The lower bound is 0, so this range also
    // admits a short list; CheckHudNeeds is what asks for exactly three entries.
    reg.Register<ProgressPanel>("ProgressPanel")
        .Field("entries", &ProgressPanel::entries)
        .Range(0, ProgressPanel::kEntries)
        .Field("progressIconMixed", &ProgressPanel::progressIconMixed)
        .Field("progressIconBlue", &ProgressPanel::progressIconBlue)
        .Field("progressIconYellow", &ProgressPanel::progressIconYellow);
    reg.Register<ProgressPanelEntry>("ProgressPanelEntry")
        .Field("image", &ProgressPanelEntry::image)
        .Field("text", &ProgressPanelEntry::text)
        .Field("previousLineProgress", &ProgressPanelEntry::previousLineProgress)
        .Field("panel", &ProgressPanelEntry::panel);
}

void RegisterAnimators(eng::ComponentRegistry& reg) {
    reg.Register<TextDisplayer>("TextDisplayer")
        .Field("text", &TextDisplayer::text)
        .Field("Player", &TextDisplayer::Player)
        .Field("finishTexts", &TextDisplayer::finishTexts)
        .Field("index", &TextDisplayer::index);
    reg.Register<AspectRatioScaler>("AspectRatioScaler")
        .Field("currentAspectRatio", &AspectRatioScaler::currentAspectRatio)
        .Field("RATIO_TALL", &AspectRatioScaler::RATIO_TALL)
        .Field("RATIO_NORMAL", &AspectRatioScaler::RATIO_NORMAL)
        .Field("RATIO_TABLETS", &AspectRatioScaler::RATIO_TABLETS);
    reg.Register<Gear>("Gear")
        .Field("rotationSpeed", &Gear::rotationSpeed)
        .Field("rotationWrapper", &Gear::rotationWrapper);
    reg.Register<FloatingWarpAnimation>("FloatingWarpAnimation")
        .Field("timeX", &FloatingWarpAnimation::timeX)
        .Field("timeY", &FloatingWarpAnimation::timeY);
    // This type and the two after it are registered by name alone, with no members exposed.
    reg.Register<MaskButtonGlow>("MaskButtonGlow");
    reg.Register<DragToMovePointMover>("DragToMovePointMover");
    reg.Register<DragToMoveTween>("DragToMoveTween");
    reg.Register<MoveToShootTutorialPanel>("MoveToShootTutorialPanel")
        .Field("handTargets", &MoveToShootTutorialPanel::handTargets)
        .Range(0, 64)
        .Field("hand", &MoveToShootTutorialPanel::hand);
}

} // namespace

void RegisterHud(eng::ComponentRegistry& reg) {
    RegisterButtons(reg);
    RegisterScreenParts(reg);
    RegisterAnimators(reg);
}

} // namespace Halvio
