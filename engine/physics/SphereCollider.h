// A sphere collider; a non-uniformly scaled object scales the radius by its largest axis.
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
  public:
    Vec3 Center() const { return center_; }
    void SetCenter(Vec3 c);
    float Radius() const { return radius_; }
    void SetRadius(float r);

    ColliderShape Shape() const override;

  private:
    Vec3 center_;
    float radius_ = 0.5f;
};

} // namespace eng
