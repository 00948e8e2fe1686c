// A rectangle seen as percentages: 0 % is its left (bottom) edge, 50 % its centre, 100 % its right
// (top) edge, and the centre is the origin of its coordinates. The main camera's visible world
// rectangle is one (ScreenUtils::Area()); a screen-space UI canvas, whose local origin is the
// screen's centre, is another. Values beyond 0..100 lie outside: -50 and 150 are one full width or
// height beyond the edges, where the dialogs wait before sliding in.
#pragma once

#include "engine/math/Math.h"

namespace Halvio {

struct ScreenArea {
    float width = 0;  // W, in the area's own units (world units, UI units)
    float height = 0; // H

    float PercentToX(float percent) const { return width / 100.0f * percent - width / 2.0f; }
    float PercentToY(float percent) const { return height / 100.0f * percent - height / 2.0f; }
    eng::Vec2 PercentToXY(float xPercent, float yPercent) const {
        return {PercentToX(xPercent), PercentToY(yPercent)};
    }
    // Coordinates back to percent; 0 when the area has no size.
    float XToPercent(float x) const { return width == 0 ? 0 : (width / 2.0f + x) / width * 100.0f; }
    float YToPercent(float y) const { return height == 0 ? 0 : (height / 2.0f + y) / height * 100.0f; }
    // Sizes convert without the centre offset.
    float WidthToPercent(float w) const { return width == 0 ? 0 : w / width * 100.0f; }
    float HeightToPercent(float h) const { return height == 0 ? 0 : h / height * 100.0f; }
    float PercentToScaleX(float percent) const { return width * percent / 100.0f; }
    float PercentToScaleY(float percent) const { return height * percent / 100.0f; }
};

} // namespace Halvio
