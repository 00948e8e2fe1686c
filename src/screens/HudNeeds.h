// What the HUD's code needs of the scene, checked when the scene loads (called from
// CheckSceneNeeds): every reference UIMgr, ProgressPanel and ScreenTextAnimation use, exactly
// three progress entries, and a HalvioButtonEventTrigger beside every HalvioButton. A HUD that
// lacks one would otherwise load and fail at the first press; the error names the scene file, the
// object and the field.
#pragma once

#include "engine/core/Result.h"

namespace eng {
class Template;
}

namespace Halvio {

eng::Result<void> CheckHudNeeds(const eng::Template& scene);
// Only the last check, for templates with buttons of their own (the dialogs).
eng::Result<void> CheckHalvioButtons(const eng::Template& t);

} // namespace Halvio
