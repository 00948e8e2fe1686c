#include "src/runner/WindTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Halvio {

// The first step inside counts as well as every later one.
void WindTrigger::OnTriggerEnter(eng::Collider& other) {
    OnTriggerStay(other);
}

void WindTrigger::OnTriggerStay(eng::Collider& other) {
    if (eng::Rigidbody* rb = other.AttachedRigidbody()) rb->AddForce(force, eng::ForceMode::Force);
}

} // namespace Halvio
