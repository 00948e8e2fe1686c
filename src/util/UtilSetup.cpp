/*
 * Makes ObjectMover known to the component registry by name and binds its three curves as named
 * fields.
 */
#include "src/util/UtilSetup.h"

#include "engine/core/ComponentRegistry.h"
#include "src/util/ObjectMover.h"

namespace Halvio {

void RegisterUtil(eng::ComponentRegistry& reg) {
    reg.Register<ObjectMover>("ObjectMover")
        .Field("xCurve", &ObjectMover::xCurve)
        .Field("yCurve", &ObjectMover::yCurve)
        .Field("zCurve", &ObjectMover::zCurve);
}

} // namespace Halvio
