// Registers the motion helpers' components with the component registry.
#pragma once

namespace eng {
class ComponentRegistry;
}

namespace Halvio {

void RegisterUtil(eng::ComponentRegistry& reg);

} // namespace Halvio
