/*
 * Registers a collider with the context's PhysicsWorld while it is enabled, and finds its body by
 * walking up the hierarchy.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Context.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

void Collider::SetTrigger(bool trigger) {
    // Setting the current value again raises no flag.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    triggerDirty_ = true;
}

Rigidbody* Collider::AttachedRigidbody() const {
    for (Transform* t = &GetTransform(); t; t = t->Parent())
        for (auto& c : t->GetObject().Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->IsActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::OnEnable() {
    world_ = Ctx().Find<PhysicsWorld>();
    if (world_) world_->AddCollider(*this);
}

void Collider::OnDisable() {
    // Uses the pointer cached by OnEnable, so removal goes to the world that registered the
    // collider.
    if (world_) world_->RemoveCollider(*this);
    world_ = nullptr;
}

} // namespace eng
