// The designer's materials in the asset registry (Const::Materials()).
#pragma once

#include "engine/core/Material.h"

#include <vector>

namespace Halvio::Constants::Generated {

struct Materials {
    std::vector<eng::MaterialPtr> cube; // the pool's test cubes pick one at random
    eng::MaterialPtr CubesWhite;
    eng::MaterialPtr CubesWhiteDynamic;
    eng::MaterialPtr CubesGrey;
    eng::MaterialPtr CubesEdge;
    eng::MaterialPtr CubesBorder;
    eng::MaterialPtr CubesHelpDarkGrey;
};

} // namespace Halvio::Constants::Generated
