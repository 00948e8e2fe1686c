// Registers the screen and layout components (ScreenUtils, SafeAreaFitter) for content files.
#pragma once

namespace eng {
class ComponentRegistry;
}

namespace Halvio {

void RegisterLayout(eng::ComponentRegistry& reg);

} // namespace Halvio
