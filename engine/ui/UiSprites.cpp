/*
 * Computes the UI's stock pictures pixel by pixel from distance formulas, with the shape held in
 * alpha. The Make functions build a new texture on each call; the sprite getters call them once
 * and keep the result in members, so a returned reference stays good as long as its UiSprites
 * object.
 */
#include "engine/ui/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace eng {

namespace {

TexturePtr NewTexture(const char* name, int w, int h) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = w;
    t->height = h;
    t->repeat = false;
    t->filterLinear = true;
    // Every byte starts at 255, opaque white; Fill then rewrites alpha alone, and White uses the
    // texture as it is.
    t->rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
    return t;
}

// Signed distance from a pixel centre to a rounded square's edge (negative inside).
float RoundedDistance(float px, float py, float half, float radius) {
    // Measured from the corner circle's centre: with half 10 and radius 4, the point (10, 0) has
    // qx = 4 and qy = -6, giving 4 + 0 - 4 = 0, on the edge.
    float qx = std::fabs(px) - (half - radius);
    float qy = std::fabs(py) - (half - radius);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

template <class Alpha> void Fill(Texture& t, Alpha&& alpha) {
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            float a = Clamp01(alpha(static_cast<float>(x) + 0.5f - t.width * 0.5f,
                                    static_cast<float>(y) + 0.5f - t.height * 0.5f));
            t.rgba[(static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4 + 3] =
                static_cast<uint8_t>(std::lround(a * 255.0f));
        }
}

} // namespace

TexturePtr UiSprites::MakeRoundedRect(int size, float radius) {
    auto t = NewTexture("ui_rounded_panel", size, size);
    float half = size * 0.5f;
    radius = std::min(radius, half);
    // Alpha falls from 1 to 0 across one pixel around the edge; a distance of 0 gives 0.5, stored
    // as 128.
    Fill(*t, [&](float x, float y) { return 0.5f - RoundedDistance(x, y, half - 0.5f, radius); });
    return t;
}

TexturePtr UiSprites::MakeCircle(int diameter) {
    auto t = NewTexture("ui_circle", diameter, diameter);
    float r = diameter * 0.5f - 0.5f;
    Fill(*t, [&](float x, float y) { return 0.5f - (std::sqrt(x * x + y * y) - r); });
    return t;
}

TexturePtr UiSprites::MakeSoftShadow(int size, float radius, float blur) {
    auto t = NewTexture("ui_soft_shadow", size, size);
    float half = size * 0.5f - blur;
    radius = std::min(radius, half);
    Fill(*t, [&](float x, float y) {
        float d = RoundedDistance(x, y, half, radius); // 0 on the panel's edge
        // The falloff starts half a blur inside the edge and ends a full blur outside: with blur
        // 32, d = -16 gives 0, d = 0 a third and d = 32 gives 1.
        float k = Clamp01((d + blur * 0.5f) / (blur * 1.5f));
        // Smooth falloff, dark enough under the panel to read as depth on bright backgrounds.
        float s = 1.0f - k * k * (3.0f - 2.0f * k);
        return s * 0.55f;
    });
    return t;
}

const Sprite& UiSprites::White() {
    if (!white_.Valid()) white_ = Sprite::FromTexture(NewTexture("ui_white", 4, 4));
    return white_;
}

const Sprite& UiSprites::RoundedPanel(int radius) {
    // Clamped before the lookup, so radii 0 and 2 share one panel.
    radius = std::clamp(radius, 2, 256);
    Sprite& s = panels_[radius];
    if (!s.Valid()) {
        // Radius 32 makes 68 pixels with borders of 33, leaving 2 in the middle to stretch.
        int size = radius * 2 + 4;
        float r = static_cast<float>(radius);
        s = Sprite::FromTexture(MakeRoundedRect(size, r), {r + 1, r + 1, r + 1, r + 1});
    }
    return s;
}

const Sprite& UiSprites::Circle() {
    if (!circle_.Valid()) circle_ = Sprite::FromTexture(MakeCircle(128));
    return circle_;
}

const Sprite& UiSprites::SoftShadow() {
    if (!shadow_.Valid()) {
        const int size = 160;
        const float blur = 32.0f, radius = 32.0f;
        float b = blur + radius + 4.0f;
        shadow_ = Sprite::FromTexture(MakeSoftShadow(size, radius, blur), {b, b, b, b});
    }
    return shadow_;
}

} // namespace eng
