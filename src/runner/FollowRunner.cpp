/*
 * Copies the plate's progress into this object's z on each physics step, and leaves it alone while
 * there is no manager or plate.
 */
#include "src/runner/FollowRunner.h"

#include "engine/physics/Rigidbody.h"
#include "src/game/GMgr.h"
#include "src/runner/PlayerController.h"
#include "src/runner/RunnerGame.h"

namespace Halvio {

void FollowRunner::Awake() {
    rb_ = eng::Ref<eng::Rigidbody>(GetObject().GetComponent<eng::Rigidbody>());
}

void FollowRunner::FixedUpdate() {
    GMgr* g = RunnerGame::Manager();
    PlayerController* p = g ? g->Player.Get() : nullptr;
    if (!p) return;
    eng::Vec3 pos = GetTransform().Position();
    // With offsetZ at -6 and the runner point at z 40, the piece goes to z 34.
    pos.z = p->PlayerRealPosition.z + offsetZ;
    if (eng::Rigidbody* body = rb_.Get())
        body->MovePosition(pos);
    else
        GetTransform().SetPosition(pos);
}

} // namespace Halvio
