/*
 * Describes an unscaled box from which the physics world builds its shape.
 */
#include "engine/physics/BoxCollider.h"

namespace eng {

void BoxCollider::SetCenter(Vec3 c) {
    center_ = c;
    MarkShapeChanged();
}

void BoxCollider::SetSize(Vec3 s) {
    // Stored with its sign; BoxHalfExtents takes absolute values.
    size_ = s;
    MarkShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

} // namespace eng
