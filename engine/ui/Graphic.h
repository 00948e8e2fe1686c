// The base of everything a canvas draws (images, text): a colour, whether touches can hit it, and
// the geometry it adds to the canvas's draw list each frame.
//
// A graphic draws only under an enabled root canvas, when its object is active and it is enabled.
// It is hit by touches when raycastTarget is on, its canvas has an enabled GraphicRaycaster, no
// canvas group above it turned blocksRaycasts off, and the point is inside its rect (through
// scale and rotation) and inside every RectMask2D above it.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace eng {

class RectTransform;
class UiMeshBuilder;

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplied into color by selectables' colour transitions (a pressed button darkens), so
    // the authored colour stays what game code set.
    Color stateTint = Color::White();
    // color * stateTint with the groups' alpha multiplied in.
    Color DrawColor(float groupAlpha) const {
        Color c = color * stateTint;
        c.a *= groupAlpha;
        return c;
    }

    RectTransform& Rect() const;

    // Appends the geometry in local UI units. groupAlpha: the canvas groups' alpha above it,
    // to multiply into every colour.
    virtual void Populate(UiMeshBuilder& builder, float groupAlpha) = 0;
    // A point in local UI units (pivot-relative); default: inside the rect.
    virtual bool HitTestLocal(Vec2 local) const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    mutable RectTransform* rect_ = nullptr;
};

} // namespace eng
