#include "src/finish/FinishDiamondCollider.h"

#include "engine/physics/Collider.h"
#include "src/finish/CastlePart.h"
#include "src/finish/FinishDiamond.h"

namespace Halvio {

void FinishDiamondCollider::OnTriggerEnter(eng::Collider& other) {
    // The gem hides inside the castle and floats through it: only a bullet is taken. Castle parts
    // and track pieces it brushes against stay, or a castle would lose parts it needs to come down
    // (and the same level would hold different bodies from one load to the next).
    if (!other.CompareTag(CastlePart::TAG_DUST)) return;
    FinishDiamond* d = diamond.Get();
    if (d && !d->Revealed) return;
    other.GetObject().SetActive(false);
    if (d) d->OnDiamondCollision();
}

} // namespace Halvio
