/*
 * Stores the capsule's dimensions; each setter marks the shape changed, so the next sync reads a
 * fresh Shape().
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace eng {

void CapsuleCollider::SetCenter(Vec3 c) {
    center_ = c;
    MarkShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Out-of-range axes are pulled to the nearest valid one: -1 becomes 0 (X), 7 becomes 2 (Z).
    direction_ = std::clamp(axis, 0, 2);
    MarkShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

} // namespace eng
