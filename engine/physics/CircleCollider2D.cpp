/*
 * Tests a world point against the circle by squared distance in world space.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace eng {

bool CircleCollider2D::OverlapPoint(Vec2 worldPoint) const {
    const Transform& t = GetTransform();
    Vec3 s = t.LossyScale();
    // Radius 0.5 at scale (-3, 1) gives 1.5.
    float r = std::fabs(radius_) * std::max(std::fabs(s.x), std::fabs(s.y));
    Vec3 c = t.TransformPoint({Offset().x, Offset().y, 0.0f});
    return (Vec2{c.x, c.y} - worldPoint).SqrLength() <= r * r;
}

} // namespace eng
