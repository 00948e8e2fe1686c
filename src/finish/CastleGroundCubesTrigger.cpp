/*
 * Reports a castle part to GMgr the first time one of its tagged colliders enters the trigger.
 */
#include "src/finish/CastleGroundCubesTrigger.h"

#include "engine/physics/Collider.h"
#include "src/finish/CastlePart.h"
#include "src/game/GMgr.h"

namespace Halvio {

void CastleGroundCubesTrigger::OnTriggerEnter(eng::Collider& other) {
    if (!other.CompareTag(CASTLE_PART_TAG)) return;
    CastlePart* part = other.GetObject().GetComponentInParent<CastlePart>();
    if (!part || part->Collected) return;
    // Marked before the report, so further colliders of the same part are ignored.
    part->Collected = true;
    if (GMgr* gm = GMgr::Instance()) gm->OnCastlePartCollected(*part);
}

} // namespace Halvio
