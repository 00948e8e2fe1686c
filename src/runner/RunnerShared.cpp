#include "src/runner/RunnerShared.h"

namespace Halvio {

RunnerShared& RunnerShared::Of(eng::Context& ctx) {
    if (RunnerShared* s = ctx.Find<RunnerShared>()) return *s;
    return ctx.Add<RunnerShared>();
}

} // namespace Halvio
