// A box collider: an axis-aligned box in its object's local space, scaled with the object.
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
  public:
    Vec3 Center() const { return center_; }
    void SetCenter(Vec3 c);
    // Full edge lengths in local units; negative values count as their absolute value.
    Vec3 Size() const { return size_; }
    void SetSize(Vec3 s);

    ColliderShape Shape() const override;

  private:
    Vec3 center_;
    Vec3 size_{1, 1, 1};
};

} // namespace eng
