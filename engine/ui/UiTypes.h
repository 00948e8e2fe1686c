// Small value types the UI speaks in: rectangles in UI units, alignment, polygon vertices.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>

namespace eng {

// [SECTION] UiRect: x, y is the lower-left corner; local rects are relative to the pivot.
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + w, y + h}; }
    Vec2 Size() const { return {w, h}; }
    Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // Edges count as inside so that a press on a button's border line still hits it.
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
    bool operator==(const UiRect&) const = default;
    static UiRect FromMinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
};
// The overlap of two rects; zero-sized when they do not overlap.
UiRect Intersect(const UiRect& a, const UiRect& b);

// [SECTION] Alignment of text inside its rect.
enum class HAlign : uint8_t { Left, Center, Right };
enum class VAlign : uint8_t { Top, Middle, Bottom };

// [SECTION] A vertex of the polygons graphics hand to UiMeshBuilder (local UI units).
struct UiVertex {
    Vec2 position;
    Vec2 uv; // 0..1, v up (texture rows are bottom-up)
    Color color;
};

} // namespace eng
