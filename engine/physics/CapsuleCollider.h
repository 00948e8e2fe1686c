// A capsule collider: a cylinder with hemispherical ends along one local axis.
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
  public:
    Vec3 Center() const { return center_; }
    void SetCenter(Vec3 c);
    float Radius() const { return radius_; }
    void SetRadius(float r);
    // Tip to tip, the end caps included; never shorter than two radii.
    float Height() const { return height_; }
    void SetHeight(float h);
    // The axis: 0 X, 1 Y (default), 2 Z.
    int Direction() const { return direction_; }
    void SetDirection(int axis);

    ColliderShape Shape() const override;

  private:
    Vec3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace eng
