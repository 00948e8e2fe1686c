#include "src/runner/MovableObject.h"

#include "engine/physics/Rigidbody.h"

namespace Halvio {

void MovableObject::Awake() {
    Rb = eng::Ref<eng::Rigidbody>(GetObject().GetComponent<eng::Rigidbody>());
}

void MovableObject::Start() {
    // A body added after this component's creation (content that lists it later) still counts.
    if (!Rb) Rb = eng::Ref<eng::Rigidbody>(GetObject().GetComponent<eng::Rigidbody>());
}

void MovableObject::FixedUpdate() {
    if (GetTransform().Position().y < kLostBelowY) GetObject().SetActive(false);
}

} // namespace Halvio
