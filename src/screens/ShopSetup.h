// Registers the level-completed dialog, the skin shop and the skin visuals (preview rotator,
// Android light, colour pulser) with the component registry; RegisterGame calls it once.
#pragma once

namespace eng {
class ComponentRegistry;
}

namespace Halvio {

void RegisterShop(eng::ComponentRegistry& reg);

} // namespace Halvio
