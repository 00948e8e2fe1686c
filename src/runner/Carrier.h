// Which component a collider "carries": one on the collider's own object, else one on the object
// of the rigid body the collider belongs to (a ball's collider may sit on a child of its body).
#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Halvio {

template <class T> T* Carried(const eng::Collider& collider) {
    if (T* t = collider.GetObject().GetComponent<T>()) return t;
    if (eng::Rigidbody* rb = collider.AttachedRigidbody()) return rb->GetObject().GetComponent<T>();
    return nullptr;
}

} // namespace Halvio
