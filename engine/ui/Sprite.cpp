/*
 * Resolves which part of a texture a sprite shows, first in pixels and then, by dividing by the
 * texture's size, in texture coordinates.
 */
#include "engine/ui/Sprite.h"

namespace eng {

UiRect Sprite::PixelRect() const {
    if (rect.w > 0.0f && rect.h > 0.0f) return rect;
    if (!texture) return {};
    return {0.0f, 0.0f, static_cast<float>(texture->width), static_cast<float>(texture->height)};
}

UiRect Sprite::UvRect() const {
    // Without a usable texture size there is nothing to divide by, so the full range stands in.
    if (!texture || texture->width <= 0 || texture->height <= 0) return {0, 0, 1, 1};
    UiRect p = PixelRect();
    float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
    return {p.x / tw, p.y / th, p.w / tw, p.h / th};
}

Sprite Sprite::FromTexture(TexturePtr texture, Vec4 border) {
    Sprite s;
    s.texture = std::move(texture);
    s.border = border;
    return s;
}

} // namespace eng
