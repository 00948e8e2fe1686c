#include "src/finish/GrindFinishTrigger.h"

#include "engine/physics/Collider.h"
#include "src/game/GMgr.h"

namespace Halvio {

void GrindFinishTrigger::OnTriggerStay(eng::Collider& other) {
    if (GMgr* gm = GMgr::Instance()) gm->OnGrinderObjectGrinded(other.GetObject());
}

} // namespace Halvio
