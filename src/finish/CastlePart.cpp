#include "src/finish/CastlePart.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "src/finish/FinishLine.h"
#include "src/game/GMgr.h"

namespace Halvio {

void CastlePart::Awake() {
    rb = eng::Ref<eng::Rigidbody>(GetComponent<eng::Rigidbody>());
    if (eng::Rigidbody* body = rb.Get()) body->SetMass(kMass);
}

void CastlePart::OnCollisionEnter(const eng::Collision& collision) {
    if (!collision.collider || !collision.collider->CompareTag(TAG_DUST)) return;
    GMgr* gm = GMgr::Instance();
    if (!gm) return;
    // The castle stands still until hit; the first grain that meets any part lets all of them go,
    // so the parts above the one hit fall with it instead of hanging in the air.
    if (FinishLine* finish = gm->finishLine.Get()) finish->WakeCastle();
    gm->CastleHitSound();
}

} // namespace Halvio
