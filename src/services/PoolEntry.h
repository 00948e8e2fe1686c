// One template of a pool's catalogue.
#pragma once

#include "engine/core/Template.h"

#include <string>

namespace Halvio {

struct PoolEntry {
    eng::TemplatePtr template_;
    std::string templateName; // the template root's name: the key it is requested by
    int preloadCount = 0;     // copies made in advance (the template's poolCount)
    int uniqueID = 0;         // 1-based place in the folder's load order
    bool deactivation = true; // copied to each copy
};

} // namespace Halvio
