// Meshes the game's content names that the stock primitives do not offer, made in code and added
// to the Assets service under their names:
//   "DustGrain"  a faceted grain of dust, 0.32 across (20 flat faces: the low-poly look, and cheap
//                to merge by the hundred)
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

    // Adds every mesh that is not loaded yet.
    static void AddTo(eng::Assets& assets);
};

} // namespace Halvio
