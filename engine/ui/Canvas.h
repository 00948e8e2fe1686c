// A screen-space canvas: the root of a UI tree, drawn over the 3D scene in screen pixels from the
// lower-left corner.
//
// Its children are laid out in UI units of a reference resolution (1080 × 1920) and scaled to the
// screen by ScaleFactor(), which matches width and height halfway on a log scale, so a layout made
// for 1080 × 1920 keeps its proportions on wider and taller phones. Within a canvas, children draw
// in hierarchy order (parents before children, siblings in order: the last sibling is on top);
// canvases draw by ascending sortOrder, equal ones in the order they were enabled.
//
// A Canvas nested under another canvas adds no sorting of its own: it draws as part of its parent.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace eng {

class RectTransform;

class Canvas : public Component {
  public:
    // [SECTION] Settings
    Vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 matches the width, 1 the height; 0.5 is halfway on a log scale.
    float matchWidthOrHeight = 0.5f;
    // Higher draws later (on top) and is raycast first.
    int sortOrder = 0;

    // [SECTION] Scale
    // Screen pixels per UI unit, for the current screen.
    float ScaleFactor() const;
    // exp(lerp(log(w / refW), log(h / refH), match)).
    static float ComputeScaleFactor(Vec2 screen, Vec2 reference, float match);
    // The screen the canvas covers, in pixels (the Screen subsystem's game resolution, or the
    // reference resolution when the context has no Screen).
    Vec2 ScreenSize() const;

    // [SECTION] Layout
    RectTransform& Rect() const { return *rect_; }
    // Root canvases are the ones sorted and drawn; a nested one is part of its parent.
    bool IsRootCanvas() const;
    // Fits the root rect to the screen and lays the tree out; the UI system runs it every frame.
    void Refresh();
    // Order in which the canvas was enabled; breaks sortOrder ties.
    uint64_t EnableSerial() const { return enableSerial_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    RectTransform* rect_ = nullptr;
    uint64_t enableSerial_ = 0;
    float appliedScale_ = 0.0f;
    Vec2 appliedScreen_{};
    // ScaleFactor's inputs and result, as last computed.
    mutable Vec2 scaleScreen_{-1.0f, -1.0f};
    mutable Vec2 scaleReference_{};
    mutable float scaleMatch_ = -1.0f;
    mutable float scale_ = 1.0f;
};

} // namespace eng
