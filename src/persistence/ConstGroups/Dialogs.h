// Dialog templates listed in the asset registry (Const::Dialogs()). Not read by the code: the
// dialog manager loads its templates from the "Dialogs" resources folder.
#pragma once

#include "engine/core/TemplateRef.h"

#include <vector>

namespace Halvio::Constants::Generated {

struct Dialogs {
    std::vector<eng::TemplateRef> dialogs;
};

} // namespace Halvio::Constants::Generated
