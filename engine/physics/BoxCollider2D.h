// A rectangle in its object's XY plane, rotated and scaled with the object.
#pragma once

#include "engine/physics/Collider2D.h"

namespace eng {

class BoxCollider2D : public Collider2D {
  public:
    // Full width and height in local units.
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }

    bool OverlapPoint(Vec2 worldPoint) const override;

  private:
    Vec2 size_{1, 1};
};

} // namespace eng
