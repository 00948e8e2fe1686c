/*
 * Keeps a flat collider registered with the PhysicsWorld found at enable time, and converts world
 * points for shape tests.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Context.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

void Collider2D::OnEnable() {
    world_ = Ctx().Find<PhysicsWorld>();
    if (world_) world_->AddCollider2D(*this);
}

void Collider2D::OnDisable() {
    if (world_) world_->RemoveCollider2D(*this);
    world_ = nullptr;
}

Vec2 Collider2D::ToLocal(Vec2 worldPoint) const {
    const Transform& t = GetTransform();
    Vec3 local = t.InverseTransformPoint({worldPoint.x, worldPoint.y, t.Position().z});
    // The offset is in local units, so it comes off after the inverse transform.
    return Vec2{local.x, local.y} - offset_;
}

} // namespace eng
