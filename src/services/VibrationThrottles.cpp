/*
 * Finds the context's throttle clocks, adding an empty set on first use.
 */
#include "src/services/VibrationThrottles.h"

namespace Halvio {

VibrationThrottles& VibrationThrottles::Of(eng::Context& ctx) {
    if (VibrationThrottles* t = ctx.Find<VibrationThrottles>()) return *t;
    return ctx.Add<VibrationThrottles>();
}

} // namespace Halvio
