// On the root of every level template: the track's title and its place on the difficulty curve
// (1 the gentlest; 0 for the test level), shown in the run report.
#pragma once

#include "engine/core/Object.h"

#include <string>

namespace Halvio {

class LevelInfo : public eng::Component {
  public:
    std::string displayName;
    int difficulty = 1;
};

} // namespace Halvio
