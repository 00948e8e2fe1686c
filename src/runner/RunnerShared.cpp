/*
 * Finds or creates the context's shared values and keeps a single miss tally, tied to the level
 * copy it was counted for.
 */
#include "src/runner/RunnerShared.h"

namespace Halvio {

RunnerShared& RunnerShared::Of(eng::Context& ctx) {
    if (RunnerShared* s = ctx.Find<RunnerShared>()) return *s;
    return ctx.Add<RunnerShared>();
}

RunnerShared::MissTally RunnerShared::Misses(const eng::Object* level) const {
    // Asking about another copy gives zeros and leaves the stored tally untouched.
    if (!level || missLevel_.Get() != level) return {};
    return misses_;
}

void RunnerShared::CountMiss(eng::Object* level, bool wrongBasket) {
    if (!level) return;
    if (missLevel_.Get() != level) {
        missLevel_ = eng::Ref<eng::Object>(level);
        misses_ = {};
    }
    ++(wrongBasket ? misses_.wrongBasket : misses_.fellOff);
}

} // namespace Halvio
