#include "src/finish/CastlePart.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "src/game/GMgr.h"

namespace Halvio {

void CastlePart::Awake() {
    rb = eng::Ref<eng::Rigidbody>(GetComponent<eng::Rigidbody>());
    if (eng::Rigidbody* body = rb.Get()) body->SetMass(kMass);
}

void CastlePart::OnCollisionEnter(const eng::Collision& collision) {
    if (!collision.collider || !collision.collider->CompareTag(TAG_DUST)) return;
    if (GMgr* gm = GMgr::Instance()) gm->CastleHitSound();
}

} // namespace Halvio
