/*
 * Keeps a sphere's centre and radius and hands them over as a ColliderShape; setters store first,
 * then mark the shape changed.
 */
#include "engine/physics/SphereCollider.h"

namespace eng {

void SphereCollider::SetCenter(Vec3 c) {
    center_ = c;
    MarkShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    MarkShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
}

} // namespace eng
