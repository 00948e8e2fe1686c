/*
 * Registers both components by name alone, with no fields or operations for content to reach.
 */
#include "src/util/LayoutSetup.h"

#include "engine/core/ComponentRegistry.h"
#include "src/util/SafeArea.h"
#include "src/util/ScreenUtils.h"

namespace Halvio {

void RegisterLayout(eng::ComponentRegistry& reg) {
    reg.Register<ScreenUtils>("ScreenUtils");
    reg.Register<SafeAreaFitter>("SafeAreaFitter");
}

} // namespace Halvio
