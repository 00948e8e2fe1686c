/*
 * Looks up the PhysicsWorld on each call and forwards the query to it, so nothing is cached
 * between contexts.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Context.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

Collider2D* Physics2D::OverlapPoint(Vec2 worldPoint, uint32_t layerMask) {
    Context* ctx = Context::CurrentOrNull();
    PhysicsWorld* world = ctx ? ctx->Find<PhysicsWorld>() : nullptr;
    return world ? world->OverlapPoint2D(worldPoint, layerMask) : nullptr;
}

} // namespace eng
