// The layout of a UI object: a rectangle placed relative to its parent's rectangle by anchors, a
// pivot, an anchored position and a size delta, all in UI units (canvas pixels before the
// canvas scale factor).
//
// It drives the object's Transform: the local position is set to the pivot point, so the world
// position of a UI object is its pivot in screen pixels, the space touches come in, and local
// scale and rotation act on drawing and hit testing. Moving the Transform directly (a tween on
// the position, SetPosition to a screen point) is read back into anchoredPosition at the next
// query or layout pass.
//
//   parent rect ──anchors──▶ anchor box ──sizeDelta, pivot, anchoredPosition──▶ this rect
//
// The fields are plain data (content files and game code set them directly); every query brings
// the rect and the Transform up to date first, and the canvas lays its whole tree out once per
// frame. A rect remembers what it was last laid out from (its fields, its parent's rect, where it
// put its Transform), so a pass over an unchanged rect only compares and does no layout work.
// A new RectTransform anchors its centre to the parent's centre with a 100 × 100 size.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/UiTypes.h"

#include <cstdint>

namespace eng {

class UiSystem;

class RectTransform : public Component {
  public:
    enum class Axis : uint8_t { Horizontal, Vertical };

    // [SECTION] Layout fields
    Vec2 anchorMin{0.5f, 0.5f}; // fractions of the parent's rect, 0..1
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f}; // fraction of this rect that sits on the anchored position
    // Pivot point relative to the anchor reference point (the anchor box at the pivot fraction).
    Vec2 anchoredPosition{};
    // Size minus the anchor box's size: the plain size when both anchors coincide.
    Vec2 sizeDelta{100.0f, 100.0f};

    // [SECTION] Editing helpers (UI units)
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Sets the size along one axis, keeping the anchors and the pivot point.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSize(Vec2 size);
    // Fills the parent: anchors 0..1, `inset` inside each edge.
    void Stretch(float inset = 0.0f);
    // Moves the pivot without moving the rect (the anchored position absorbs the shift).
    void SetPivotKeepRect(Vec2 v);

    // [SECTION] Computed rect (each brings the layout up to date first)
    // In local units, relative to the pivot (x = -pivot.x * width).
    const UiRect& Rect() const;
    Vec2 Size() const { return Rect().Size(); }
    // Lower-left, upper-left, upper-right, lower-right corners in screen pixels.
    void GetWorldCorners(Vec2 out[4]) const;
    // The screen-pixel box around the four world corners.
    UiRect ScreenRect() const;
    // A screen pixel to this rect's local units (pivot-relative), through scale and rotation.
    Vec2 ScreenToLocal(Vec2 screenPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    // Counts changes of the rect's size or pivot (not of its position): cheap change detection
    // for graphics that cache geometry built for their rect.
    uint32_t RectVersion() const {
        Rect();
        return rectVersion_;
    }

    // [SECTION] Layout pass
    // Brings this rect (and its ancestors') up to date and writes the Transform's local position.
    void Layout() const;
    // The same for the whole subtree, top-down; the canvas runs it every frame.
    void LayoutTree() const;
    // The canvas owns its root rect: a fixed size, laid out by the canvas, never by anchors.
    void SetRootSize(Vec2 size);
    bool IsRoot() const { return root_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // What the rect was last laid out from.
    struct Inputs {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        UiRect parent;
        bool operator==(const Inputs&) const = default;
    };
    Inputs CurrentInputs(const UiRect& parent) const {
        return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, parent};
    }
    void ReadBack() const;
    void ApplyWithin(const UiRect& parent) const;
    UiSystem* Ui() const;
    const RectTransform* ParentRect() const;
    static const RectTransform* RectOf(const UiSystem* ui, const Object& o);

    mutable UiRect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
    mutable Vec2 writtenLocal_{};
    mutable bool wrote_ = false;
    mutable uint32_t rectVersion_ = 1;
    mutable Inputs used_{};
    mutable bool laidOut_ = false;
    // The system this rect registered with (set when its object first became active).
    UiSystem* ui_ = nullptr;
    bool root_ = false;
};

} // namespace eng
