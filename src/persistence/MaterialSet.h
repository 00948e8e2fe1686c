// One theme palette (content/themes/<name>.json, a data asset): materials whose positions have
// fixed roles. ThemeChanger copies them onto the scene's shared materials.
//
//   0 left balls   1 left basket   2 right balls   3 right basket   4 unused   5 ground
//   6 background gradient
// Track: the dressing of the runner tracks, in the order of ThemeChanger::TrackMaterials
//   0-2 the three band tones   3 verge   4 foliage   5 trunk   6 kerb accent   7 kerb light
//   8 cone   9 chequer dark
#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/Material.h"

#include <vector>

namespace Halvio {

class MaterialSet : public eng::DataAsset {
  public:
    static constexpr int kLeftObjects = 0;
    static constexpr int kLeftBasket = 1;
    static constexpr int kRightObjects = 2;
    static constexpr int kRightBasket = 3;
    static constexpr int kGround = 5;
    static constexpr int kBackgroundGradient = 6;
    // A palette needs at least this many entries.
    static constexpr int kRoleCount = 7;

    std::vector<eng::MaterialPtr> Materials;
    // Optional: a palette without it leaves the track dressing as it is.
    std::vector<eng::MaterialPtr> Track;
};

} // namespace Halvio
