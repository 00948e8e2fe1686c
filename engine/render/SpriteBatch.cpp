/*
 * Collects textured quads into one flat vertex list, four vertices per quad, beside a list of
 * draws that each cover a run of those quads. The rectangle form of DrawQuad and DrawNineSlice
 * both end in the four-corner DrawQuad, which has DrawFor pick or open a run and then pushes the
 * vertices. The clip state is read at that moment, so changing it affects later quads only.
 */
#include "engine/render/SpriteBatch.h"

namespace eng {

namespace {
// Adding 0.5 before the truncating cast rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128,
// and 1.0 becomes 255.5, cut to 255.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}
} // namespace

void SpriteBatch::Clear() {
    vertices_.clear();
    draws_.clear();
    clipped_ = false;
}

void SpriteBatch::SetClipRect(PixelRect rect) {
    clipped_ = true;
    clip_ = rect;
}

void SpriteBatch::ClearClipRect() {
    clipped_ = false;
}

SpriteDraw& SpriteBatch::DrawFor(const TexturePtr& texture) {
    // Taken before the new quad's vertices are pushed: with 8 vertices stored, the new quad is
    // number 2.
    uint32_t quad = static_cast<uint32_t>(vertices_.size() / 4);
    if (!draws_.empty()) {
        // Only the last draw may be extended, since joining an earlier one would change the
        // drawing order. The rectangles count only while clipping is on, because clip_ keeps its
        // old value after ClearClipRect.
        SpriteDraw& last = draws_.back();
        if (last.texture == texture && last.clipped == clipped_ && (!clipped_ || last.clip == clip_))
            return last;
    }
    SpriteDraw d;
    d.texture = texture;
    d.clipped = clipped_;
    d.clip = clip_;
    d.firstQuad = quad;
    draws_.push_back(std::move(d));
    return draws_.back();
}

void SpriteBatch::Push(Vec2 p, Vec2 uv, const uint8_t rgba[4]) {
    vertices_.push_back({p.x, p.y, uv.x, uv.y, rgba[0], rgba[1], rgba[2], rgba[3]});
}

void SpriteBatch::DrawQuad(const TexturePtr& texture, PixelRect rect, Color color, PixelRect uv) {
    const Vec2 corners[4] = {{rect.x, rect.y},
                             {rect.x + rect.w, rect.y},
                             {rect.x + rect.w, rect.y + rect.h},
                             {rect.x, rect.y + rect.h}};
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
    DrawQuad(texture, corners, uvs, color);
}

void SpriteBatch::DrawQuad(const TexturePtr& texture, const Vec2 corners[4], const Vec2 uvs[4], Color color) {
    if (color.a <= 0.0f) return;
    if (clipped_ && (clip_.w <= 0.0f || clip_.h <= 0.0f)) return;
    DrawFor(texture).quadCount++;
    const uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (int i = 0; i < 4; ++i)
        Push(corners[i], uvs[i], rgba);
}

void SpriteBatch::DrawNineSlice(const TexturePtr& texture, PixelRect rect, SliceBorder border, Color color,
                                float borderScale, bool fillCenter) {
    float tw = texture && texture->width > 0 ? static_cast<float>(texture->width) : 1.0f;
    float th = texture && texture->height > 0 ? static_cast<float>(texture->height) : 1.0f;
    // Screen sizes of the borders, shrunk together when the rectangle cannot hold them.
    float l = border.left * borderScale, r = border.right * borderScale;
    float b = border.bottom * borderScale, t = border.top * borderScale;
    // With l = 30, r = 10 and a width of 20, k is 0.5 and the borders become 15 and 5, leaving the
    // middle column no width.
    if (l + r > rect.w && l + r > 0.0f) {
        float k = rect.w / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > rect.h && b + t > 0.0f) {
        float k = rect.h / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {rect.x, rect.x + l, rect.x + rect.w - r, rect.x + rect.w};
    const float ys[4] = {rect.y, rect.y + b, rect.y + rect.h - t, rect.y + rect.h};
    // The texture cuts use the unscaled border, so a shrunken corner still shows its whole piece
    // of the texture.
    const float us[4] = {0.0f, border.left / tw, 1.0f - border.right / tw, 1.0f};
    const float vs[4] = {0.0f, border.bottom / th, 1.0f - border.top / th, 1.0f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
            DrawQuad(texture, PixelRect{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, color,
                     PixelRect{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
        }
}

} // namespace eng
