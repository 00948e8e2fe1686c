// Meshes the game's content names that the stock primitives do not offer, made in code and added
// to the Assets service under their names:
//   "DustGrain"  a faceted grain of dust, 0.32 across (20 flat faces: the low-poly look, and cheap
//                to merge by the hundred)
//   "MarkRing"   a flat ring, 1 across, in the XY plane facing -Z: the colour-blind mark of the
//                left colour
//   "MarkStar"   a flat five-pointed star, 1 across, likewise: the mark of the right colour
#pragma once

namespace eng {
class Assets;
}

namespace Halvio {

class GameMeshes {
  public:
    GameMeshes() = delete;
    static constexpr const char* kDustGrain = "DustGrain";
    static constexpr float kDustGrainRadius = 0.16f;
    static constexpr const char* kMarkRing = "MarkRing";
    static constexpr const char* kMarkStar = "MarkStar";

    // Adds every mesh that is not loaded yet.
    static void AddTo(eng::Assets& assets);
};

} // namespace Halvio
