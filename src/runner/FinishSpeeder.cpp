/*
 * Tracks the movable objects inside the volume and changes the plate's forwardSpeed as it empties.
 * Entries fill the list and raise the context's shared flag; exits and the per-frame prune shrink
 * the list. Update takes an empty list with the flag still up as the moment of emptying, so it
 * writes the speed once instead of on every empty frame.
 */
#include "src/runner/FinishSpeeder.h"

#include "src/game/GMgr.h"
#include "src/runner/Carrier.h"
#include "src/runner/MovableObject.h"
#include "src/runner/PlayerController.h"
#include "src/runner/RunnerGame.h"
#include "src/runner/RunnerShared.h"

#include <algorithm>

namespace Halvio {

namespace {
PlayerController* Plate() {
    GMgr* g = RunnerGame::Manager();
    return g ? g->Player.Get() : nullptr;
}
} // namespace

bool FinishSpeeder::CanOccur(eng::Context& ctx) {
    return RunnerShared::Of(ctx).finishSpeederCanOccur;
}
void FinishSpeeder::SetCanOccur(eng::Context& ctx, bool value) {
    RunnerShared::Of(ctx).finishSpeederCanOccur = value;
}

void FinishSpeeder::OnTriggerEnter(eng::Collider& other) {
    MovableObject* m = Carried<MovableObject>(other);
    if (!m) return;
    // Stores the carrying object rather than the collider, so the exit handler can match it by the
    // same lookup.
    remainingObjects.push_back(m->GetObject().SelfRef());
    SetCanOccur(Ctx(), true);
}

void FinishSpeeder::OnTriggerExit(eng::Collider& other) {
    if (MovableObject* m = Carried<MovableObject>(other)) {
        const eng::Object* o = &m->GetObject();
        auto it = std::find_if(remainingObjects.begin(), remainingObjects.end(),
                               [o](const eng::Ref<eng::Object>& r) { return r.Get() == o; });
        if (it != remainingObjects.end()) remainingObjects.erase(it);
    }
    // Typical order: the last ball leaves, the next Update sets 7, then the plate leaves and gets
    // 4.
    if (Carried<PlayerController>(other) && remainingObjects.empty())
        if (PlayerController* p = Plate()) p->forwardSpeed = kPlateLeftSpeed;
}

void FinishSpeeder::Update() {
    // A ball switched off or destroyed inside never reports leaving.
    std::erase_if(remainingObjects,
                  [](const eng::Ref<eng::Object>& r) { return !r || !r->ActiveInHierarchy(); });
    if (remainingObjects.empty() && CanOccur(Ctx())) {
        SetCanOccur(Ctx(), false);
        if (PlayerController* p = Plate()) p->forwardSpeed = kEmptiedSpeed;
    }
}

} // namespace Halvio
