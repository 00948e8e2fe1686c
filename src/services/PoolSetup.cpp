/*
 * Enters MenuPool and TestGamePoolCube in the registry under fixed string names, with MenuPool's
 * expandIfNeeded as a named field and PoolableObject as the cube's base.
 */
#include "src/services/PoolSetup.h"

#include "engine/core/ComponentRegistry.h"
#include "src/services/MenuPool.h"
#include "src/services/PoolableObject.h"
#include "src/services/TestGamePoolCube.h"

namespace Halvio {

void RegisterPools(eng::ComponentRegistry& reg) {
    reg.Register<MenuPool>("MenuPool").Field("expandIfNeeded", &MenuPool::expandIfNeeded);
    reg.Register<TestGamePoolCube>("TestGamePoolCube").Inherits<PoolableObject>();
}

} // namespace Halvio
