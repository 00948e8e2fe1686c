/*
 * Hit-tests a world point against the rectangle.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace eng {

bool BoxCollider2D::OverlapPoint(Vec2 worldPoint) const {
    Vec2 p = ToLocal(worldPoint);
    // Edges count as inside: width 1 accepts local x of 0.5.
    return std::fabs(p.x) <= std::fabs(size_.x) * 0.5f && std::fabs(p.y) <= std::fabs(size_.y) * 0.5f;
}

} // namespace eng
