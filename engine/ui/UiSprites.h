// The UI's stock pictures, drawn procedurally so a panel needs no file: a white rounded panel
// (nine-sliced), a circle, a soft shadow and plain white. Colours come from the Image's tint.
// tools/ui_assets writes the same pictures as PNG into assets/ui/.
//
// One set per UI system (per context); each picture is made on first use.
#pragma once

#include "engine/ui/Sprite.h"

#include <map>

namespace eng {

class UiSprites {
  public:
    // [SECTION] Picture makers (RGBA8, white with coverage in alpha, rows bottom-up)
    // A rounded square of `size` pixels with corner `radius`, antialiased edge.
    static TexturePtr MakeRoundedRect(int size, float radius);
    // A filled disc of `diameter` pixels.
    static TexturePtr MakeCircle(int diameter);
    // A rounded square's blurred shadow: `size` pixels, corner `radius`, `blur` pixels of falloff.
    static TexturePtr MakeSoftShadow(int size, float radius, float blur);

    // [SECTION] Shared sprites
    const Sprite& White();
    // Nine-sliced with borders equal to the radius; set Image::borderScale to draw the corners
    // at another size.
    const Sprite& RoundedPanel(int radius = 32);
    const Sprite& Circle();
    // Nine-sliced; draw it a little larger than the panel it sits under.
    const Sprite& SoftShadow();

  private:
    Sprite white_, circle_, shadow_;
    std::map<int, Sprite> panels_;
};

} // namespace eng
