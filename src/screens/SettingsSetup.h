// Registers the settings dialog and the colour-blind marks for content files.
#pragma once

namespace eng {
class ComponentRegistry;
}

namespace Halvio {

void RegisterSettings(eng::ComponentRegistry& reg);

} // namespace Halvio
