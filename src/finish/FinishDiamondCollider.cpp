#include "src/finish/FinishDiamondCollider.h"

#include "engine/physics/Collider.h"
#include "src/finish/FinishDiamond.h"

namespace Halvio {

void FinishDiamondCollider::OnTriggerEnter(eng::Collider& other) {
    other.GetObject().SetActive(false);
    if (FinishDiamond* d = diamond.Get()) d->OnDiamondCollision();
}

} // namespace Halvio
