// A picture for UI images: a texture, the rectangle of it to show and the borders that stay
// unstretched when the picture is nine-sliced (rounded panels, bars).
#pragma once

#include "engine/core/Material.h"
#include "engine/ui/UiTypes.h"

namespace eng {

struct Sprite {
    TexturePtr texture;
    // In texture pixels, lower-left origin; an empty rect means the whole texture.
    UiRect rect{};
    // Nine-slice borders in texture pixels: x left, y bottom, z right, w top.
    Vec4 border{};

    bool Valid() const { return texture != nullptr; }
    UiRect PixelRect() const;
    // PixelRect() in 0..1 texture coordinates.
    UiRect UvRect() const;
    Vec2 Size() const { return PixelRect().Size(); }
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }

    static Sprite FromTexture(TexturePtr texture, Vec4 border = {});
};

} // namespace eng
