/*
 * Holds the mesh and the choice between hull and triangles.
 */
#include "engine/physics/MeshCollider.h"

namespace eng {

void MeshCollider::SetMesh(MeshPtr mesh) {
    // There is no equality test, so setting the same mesh again still flags a refresh.
    mesh_ = std::move(mesh);
    MarkShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    MarkShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.kind = convex_ ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::TriangleMesh;
    s.mesh = mesh_.get();
    return s;
}

} // namespace eng
