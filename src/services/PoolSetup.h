// Registers the pools' menu twin and the development cube with the component registry.
#pragma once

namespace eng {
class ComponentRegistry;
}

namespace Halvio {

void RegisterPools(eng::ComponentRegistry& reg);

} // namespace Halvio
