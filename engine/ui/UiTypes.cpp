/*
 * Clips one rect by another: {0, 0, 10, 10} and {6, 4, 10, 10} give {6, 4, 4, 6}.
 */
#include "engine/ui/UiTypes.h"

#include <algorithm>

namespace eng {

UiRect Intersect(const UiRect& a, const UiRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rects that merely share an edge also count as not overlapping.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0.0f, 0.0f};
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace eng
