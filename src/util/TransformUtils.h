// Static conversions between screen percentages and world positions, renderer scales and UI
// rectangle sizes. World conversions use the visible rectangle ScreenUtils measured (H = 2 ×
// orthographic size, W = H × aspect, centred on the world origin: 0 % is the left or bottom edge,
// 50 % the centre, 100 % the right or top edge); UI sizes use the screen in pixels instead.
//
//   TransformUtils::PercentToXY(50, 50)                 // (0, 0), the centre of the view
//   TransformUtils::SetPercentXY(coin, 10, 90)          // near the top-left corner, z kept
//   TransformUtils::SetPercentWidth(panelRect, 80)      // 80 % of the screen's width in pixels
//
// Sections: [Screen] [World positions] [Renderer sizes] [UI rectangle sizes] [Lists]
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "src/util/ScreenArea.h"

#include <vector>

namespace eng {
class MeshRenderer;
class RectTransform;
} // namespace eng

namespace Halvio {

class TransformUtils {
  public:
    TransformUtils() = delete;

    // [SECTION] Screen (world units)
    static float ScreenWidth();  // W
    static float ScreenHeight(); // H
    static float PercentToX(float percent);
    static float PercentToY(float percent);
    static eng::Vec2 PercentToXY(float xPercent, float yPercent);
    static float WidthToPercent(float width);
    static float HeightToPercent(float height);
    static float XToPercent(float x);
    static float YToPercent(float y);
    // Against a given width or height S: (S / 2 + x) / S × 100.
    static float XToPercent(float x, float sourceScreenWidth);
    static float YToPercent(float y, float sourceScreenHeight);
    static float PercentToScaleX(float percent);
    static float PercentToScaleY(float percent);
    static eng::Vec2 PercentToScale(float percentWidth, float percentHeight);

    // [SECTION] World positions of components' objects
    static float XInPercent(const eng::Component& c);
    static float YInPercent(const eng::Component& c);
    // The same as PercentToX/Y/XY; the component is not read.
    static float GetPercentX(const eng::Component& c, float percent);
    static float GetPercentY(const eng::Component& c, float percent);
    static eng::Vec2 GetPercentXY(const eng::Component& c, float percentX, float percentY);
    // Set world x and/or y to the percentage's coordinate, keeping the other axes.
    static void SetPercentX(eng::Component& c, float percent);
    static void SetPercentY(eng::Component& c, float percent);
    static void SetPercentXY(eng::Component& c, float xPercent, float yPercent);

    // [SECTION] Renderer sizes: a flat mesh's local scale is its size
    static float GetWidth(const eng::MeshRenderer& r);  // local scale x
    static float GetHeight(const eng::MeshRenderer& r); // local scale y
    static void SetWidth(eng::MeshRenderer& r, float width);
    static void SetHeight(eng::MeshRenderer& r, float height);
    static void SetSize(eng::MeshRenderer& r, float width, float height);
    // World bounds as percent of W, H.
    static float WidthInPercent(const eng::MeshRenderer& r);
    static float HeightInPercent(const eng::MeshRenderer& r);
    // The local scale that makes the mesh `percent` % of W (H): W / mesh width / 100 × percent.
    // 0 for a renderer without a mesh or of zero extent.
    static float PercentToWidth(const eng::MeshRenderer& r, float percent);
    static float PercentToHeight(const eng::MeshRenderer& r, float percent);
    static eng::Vec2 GetPercentSize(const eng::MeshRenderer& r, float percentWidth, float percentHeight);
    static void SetPercentWidth(eng::MeshRenderer& r, float percent);
    static void SetPercentHeight(eng::MeshRenderer& r, float percent);
    static void SetPercentSize(eng::MeshRenderer& r, float percentWidth, float percentHeight);

    // [SECTION] UI rectangle sizes (screen pixels; the rectangle itself is not read)
    static float PercentToWidth(const eng::RectTransform& rt, float percentWidth);
    static float PercentToHeight(const eng::RectTransform& rt, float percentHeight);
    static float GetPercentWidth(const eng::RectTransform& rt, float percentWidth);
    static float GetPercentHeight(const eng::RectTransform& rt, float percentHeight);
    static eng::Vec2 GetPercentSize(const eng::RectTransform& rt, float percentWidth, float percentHeight);
    // The size relative to the anchors (sizeDelta, UI units), one or both axes.
    static void SetSize(eng::RectTransform& rt, float width, float height);
    static void SetWidth(eng::RectTransform& rt, float width);
    static void SetHeight(eng::RectTransform& rt, float height);
    // From screen-pixel percentages, turned into the UI units of the rectangle's canvas, so that
    // 50 % covers half the screen whatever the canvas scale.
    static void SetPercentSize(eng::RectTransform& rt, float percentWidth, float percentHeight);
    static void SetPercentWidth(eng::RectTransform& rt, float percentWidth);
    static void SetPercentHeight(eng::RectTransform& rt, float percentHeight);
    // The screen in pixels (the game resolution); 0 × 0 without a Screen.
    static eng::Vec2 ScreenPixels();

    // [SECTION] Lists
    // True when some component of `list` sits on the same object as `component`.
    template <class T>
    static bool ContainsComponent(const std::vector<T*>& list, const eng::Component& component) {
        for (const T* c : list)
            if (c && &c->GetObject() == &component.GetObject()) return true;
        return false;
    }
};

} // namespace Halvio
