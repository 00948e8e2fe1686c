// The base of the 2D colliders: flat shapes in the XY plane of their object's transform, for point
// queries (what lies under a touch) only. They take no part in the 3D simulation and need no
// Rigidbody. See Physics2D.h for the query.
#pragma once

#include "engine/core/Object.h"

namespace eng {

class PhysicsWorld;

class Collider2D : public Component {
  public:
    // Offset of the shape's centre in local units.
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset) { offset_ = offset; }

    // Whether the world point (x, y; z is ignored) lies inside the shape, edges included.
    virtual bool OverlapPoint(Vec2 worldPoint) const = 0;

  protected:
    Collider2D() = default;
    void OnEnable() final;
    void OnDisable() final;
    // The world point in the shape's local XY plane, offset removed.
    Vec2 ToLocal(Vec2 worldPoint) const;

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    Vec2 offset_;
};

} // namespace eng
