// A circle in its object's XY plane; the radius scales with the larger of the X and Y scales, so
// a non-uniformly scaled circle stays round.
#pragma once

#include "engine/physics/Collider2D.h"

namespace eng {

class CircleCollider2D : public Collider2D {
  public:
    float Radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }

    bool OverlapPoint(Vec2 worldPoint) const override;

  private:
    float radius_ = 0.5f;
};

} // namespace eng
