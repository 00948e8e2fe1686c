// Pictures for the fifteen plate skins, drawn in code until painted ones come with the assets:
// "skins/plate_<id>" in the Assets service, 64 × 64 RGBA. Normal skins (0..8) are one hue each with
// a motif of their own (ring, dots, checks, target, bands, diamond, plus, sunburst, waves); epic
// skins (9..14) are two-colour patterns that repeat across the picture (stripes, chevrons, bars,
// a rainbow, checks), so their scrolling shows.
#pragma once

#include "engine/core/Material.h"

#include <string>

namespace eng {
class Assets;
}

namespace Halvio {

class PlateSkinPictures {
  public:
    PlateSkinPictures() = delete;
    static constexpr int kSize = 64;

    static std::string NameOf(int skin) { return "skins/plate_" + std::to_string(skin); }
    static eng::TexturePtr Make(int skin);
    // Adds every skin's picture that is not loaded yet under NameOf(id).
    static void AddTo(eng::Assets& assets);
};

} // namespace Halvio
