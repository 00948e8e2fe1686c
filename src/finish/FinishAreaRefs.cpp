/*
 * Fills the gaps of one record from another by walking the shared field list, so a field missing
 * there is skipped.
 */
#include "src/finish/FinishAreaRefs.h"

namespace Halvio {

void FinishAreaRefs::FillFrom(const FinishAreaRefs& from) {
    ForEachField([&](const char*, auto member) {
        auto& into = this->*member;
        if constexpr (requires { into.empty(); }) {
            if (into.empty()) into = from.*member;
        } else {
            if (!into) into = from.*member;
        }
    });
}

} // namespace Halvio
