/*
 * Reads the local clock of the current engine context.
 */
#include "src/devtools/TimeManager.h"

#include "engine/core/Context.h"

namespace Halvio {

eng::DateTime TimeManager::TimeNow() {
    return eng::Context::Current().LocalNow();
}

} // namespace Halvio
