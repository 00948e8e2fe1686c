#include "src/screens/HudSetup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/EventTrigger.h"
#include "src/dialogs/HalvioButton.h"
#include "src/dialogs/HalvioButtonEventTrigger.h"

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

} // namespace

void RegisterHud(eng::ComponentRegistry& reg) {
    RegisterButtons(reg);
}

} // namespace Halvio
