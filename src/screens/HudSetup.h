// Registers the press-scaling button, the HUD's own parts, the text effects and the small UI
// animators with the component registry (one call from RegisterGame).
#pragma once

namespace eng {
class ComponentRegistry;
}

namespace Halvio {

void RegisterHud(eng::ComponentRegistry& reg);

} // namespace Halvio
