/*
 * Calls a bound operation on its target; one marked by Destroy() still receives it.
 */
#include "engine/core/OperationRef.h"

#include "engine/core/TypeInfo.h"

namespace eng {

bool OperationRef::InvokeWith(int argument) const {
    Component* c = target_.Get();
    if (!c || !operation_) return false;
    operation_->invoke(*c, argument);
    return true;
}

} // namespace eng
