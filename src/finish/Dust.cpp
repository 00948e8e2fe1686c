/*
 * Looks up the grain's renderer, body and collider once on creation, so Freeze can switch the
 * physics off without searching again.
 */
#include "src/finish/Dust.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace Halvio {

void Dust::Awake() {
    if (!meshRenderer)
        meshRenderer = eng::Ref<eng::MeshRenderer>(GetComponentInChildren<eng::MeshRenderer>(true));
    // Has to come after the renderer lookup, whose result is the fallback here.
    if (!meshFilter) meshFilter = meshRenderer;
    if (!rb) rb = eng::Ref<eng::Rigidbody>(GetComponent<eng::Rigidbody>());
    if (!col) col = eng::Ref<eng::Collider>(GetComponentInChildren<eng::Collider>(true));
}

void Dust::Freeze() {
    if (eng::Rigidbody* body = rb.Get()) body->SetKinematic(true);
    if (eng::Collider* c = col.Get()) c->SetEnabled(false);
}

} // namespace Halvio
