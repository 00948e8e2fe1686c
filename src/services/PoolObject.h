// One copy made by a pool, free (ready) or handed out.
#pragma once

#include "engine/core/Object.h"
#include "src/services/PoolableObject.h"

#include <string>

namespace Halvio {

struct PoolObject {
    eng::Ref<PoolableObject> poolableObject;
    int uniqueID = 0;
    eng::Ref<eng::Object> gob;
    bool ready = true;
    std::string gobName;
    bool deactivation = true;
};

} // namespace Halvio
