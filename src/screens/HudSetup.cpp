#include "src/screens/HudSetup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UI.h"
#include "src/dialogs/HalvioButton.h"
#include "src/dialogs/HalvioButtonEventTrigger.h"
#include "src/screens/UICoinsAnimation.h"

namespace Halvio {

namespace {

void RegisterButtons(eng::ComponentRegistry& reg) {
    reg.RegisterRecord<CustomGobToScaleToggle>("CustomGobToScaleToggle")
        .Field("Enabled", &CustomGobToScaleToggle::Enabled)
        .Field("gobToScale", &CustomGobToScaleToggle::gobToScale);
    reg.Register<HalvioButton>("HalvioButton")
        .Field("ScaleCustomObject", &HalvioButton::ScaleCustomObject)
        .Field("DontScaleOnClick", &HalvioButton::DontScaleOnClick)
        .Property("ButtonEnabled", &HalvioButton::ButtonEnabled, &HalvioButton::SetButtonEnabled)
        .Operation("EmptyFunction", &HalvioButton::EmptyFunction);
    reg.Register<HalvioButtonEventTrigger>("HalvioButtonEventTrigger").Inherits<eng::EventTrigger>();
}

void RegisterScreenParts(eng::ComponentRegistry& reg) {
    reg.Register<UICoinsAnimation>("UICoinsAnimation").Field("coins", &UICoinsAnimation::coins).Range(0, 200);
}

} // namespace

void RegisterHud(eng::ComponentRegistry& reg) {
    RegisterButtons(reg);
    RegisterScreenParts(reg);
}

} // namespace Halvio
