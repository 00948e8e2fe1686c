// 2D quads in game pixels, drawn over the 3D scene: what the UI canvas, nine-sliced panels and text
// glyphs are made of. Pure CPU: quads collect here in order and the renderer draws them in as few
// draws as texture and clip changes allow (consecutive quads with the same texture and clip share
// one draw). Coordinates are game pixels, origin bottom-left; colours are multiplied with the texture.
#pragma once

#include "engine/core/Material.h"
#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <vector>

namespace eng {

struct SpriteVertex {
    float x, y; // game pixels
    float u, v;
    uint8_t r, g, b, a;
};

// A run of quads with one texture and one clip rectangle.
struct SpriteDraw {
    TexturePtr texture; // null: plain colour
    bool clipped = false;
    PixelRect clip;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
};

// Sides of a nine-slice border, in texture pixels.
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

class SpriteBatch {
  public:
    void Clear();

    // [Clip] quads added from now on are clipped to the rectangle (game pixels) until cleared.
    void SetClipRect(PixelRect rect);
    void ClearClipRect();

    // [Quads] uv: the part of the texture to show (0..1, bottom-left origin).
    void DrawQuad(const TexturePtr& texture, PixelRect rect, Color color = Color::White(),
                  PixelRect uv = {0, 0, 1, 1});
    // Any four corners (bottom-left, bottom-right, top-right, top-left) for rotated or skewed quads.
    void DrawQuad(const TexturePtr& texture, const Vec2 corners[4], const Vec2 uvs[4], Color color);
    void DrawRect(PixelRect rect, Color color) { DrawQuad(nullptr, rect, color); }
    // A panel whose corners keep their size: border in texture pixels, shown at borderScale screen
    // pixels per texture pixel. Borders shrink evenly when the rectangle is smaller than them.
    void DrawNineSlice(const TexturePtr& texture, PixelRect rect, SliceBorder border,
                       Color color = Color::White(), float borderScale = 1.0f, bool fillCenter = true);

    // [Read back] for the renderer and for tests.
    const std::vector<SpriteVertex>& Vertices() const { return vertices_; } // 4 per quad
    const std::vector<SpriteDraw>& Draws() const { return draws_; }
    int QuadCount() const { return static_cast<int>(vertices_.size() / 4); }

  private:
    SpriteDraw& DrawFor(const TexturePtr& texture);
    void Push(Vec2 p, Vec2 uv, const uint8_t rgba[4]);

    std::vector<SpriteVertex> vertices_;
    std::vector<SpriteDraw> draws_;
    bool clipped_ = false;
    PixelRect clip_;
};

} // namespace eng
