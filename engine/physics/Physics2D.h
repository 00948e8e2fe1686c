// Point queries against the 2D colliders of the current context's PhysicsWorld.
#pragma once

#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {

class Collider2D;

class Physics2D {
  public:
    // The enabled 2D collider on a layer in `layerMask` that contains the point; where several do,
    // the one nearest a camera looking along +Z (smallest world z), then the most recently enabled.
    // Null when none does or the context has no PhysicsWorld.
    static Collider2D* OverlapPoint(Vec2 worldPoint, uint32_t layerMask = kAllLayers);
};

} // namespace eng
