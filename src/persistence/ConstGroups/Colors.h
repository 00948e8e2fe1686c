// The designer's colours in the asset registry (Const::Colors()): settings icons and shop tabs.
#pragma once

#include "engine/math/Math.h"

namespace Halvio::Constants::Generated {

struct Colors {
    eng::Color white = eng::Color::White();
    eng::Color black{0, 0, 0, 1};
    eng::Color settings_icon_active = eng::Color::White();
    eng::Color settings_icon_inactive{0.5f, 0.5f, 0.5f, 1};
    eng::Color shopHeaderBorderActive = eng::Color::White();
    eng::Color shopHeaderBorderInactive = eng::Color::White();
    eng::Color shopHeaderInnerActive = eng::Color::White();
    eng::Color shopHeaderInnerInactive = eng::Color::White();
};

} // namespace Halvio::Constants::Generated
