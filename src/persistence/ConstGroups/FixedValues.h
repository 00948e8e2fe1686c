// Fixed templates of the asset registry (Const::FixedValues()); not read by the code.
#pragma once

#include "engine/core/TemplateRef.h"

#include <vector>

namespace Halvio::Constants::Generated {

struct FixedValues {
    std::vector<eng::TemplateRef> coinSequencesDrawingPhase;
};

} // namespace Halvio::Constants::Generated
