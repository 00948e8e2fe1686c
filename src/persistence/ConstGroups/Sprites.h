// Pictures of the asset registry (Const::Sprites()), indexed by skin id (0..14).
#pragma once

#include "engine/core/Material.h"

#include <vector>

namespace Halvio::Constants::Generated {

struct Sprites {
    std::vector<eng::TexturePtr> skinsPlate;  // the plate's texture and the shop's icons
    std::vector<eng::TexturePtr> skinsMagnet; // not read by the code
};

} // namespace Halvio::Constants::Generated
