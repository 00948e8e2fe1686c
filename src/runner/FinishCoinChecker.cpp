/*
 * Lists the coins inside the volume by their trigger entries and exits, and prunes the list each
 * frame so that canOccur can fall.
 */
#include "src/runner/FinishCoinChecker.h"

#include "engine/physics/Collider.h"

#include <algorithm>

namespace Halvio {

void FinishCoinChecker::Awake() {
    canOccur = false;
}

void FinishCoinChecker::OnTriggerEnter(eng::Collider& other) {
    if (!other.CompareTag(TAG_COIN)) return;
    remainingObjects.push_back(other.GetObject().SelfRef());
    canOccur = true;
}

void FinishCoinChecker::OnTriggerExit(eng::Collider& other) {
    if (!other.CompareTag(TAG_COIN)) return;
    const eng::Object* o = &other.GetObject();
    // One exit erases one entry; a coin already pruned by Update is simply not found.
    auto it = std::find_if(remainingObjects.begin(), remainingObjects.end(),
                           [o](const eng::Ref<eng::Object>& r) { return r.Get() == o; });
    if (it != remainingObjects.end()) remainingObjects.erase(it);
}

void FinishCoinChecker::Update() {
    // Prune before the empty test, or a coin switched off inside would hold canOccur up.
    std::erase_if(remainingObjects,
                  [](const eng::Ref<eng::Object>& r) { return !r || !r->ActiveInHierarchy(); });
    if (remainingObjects.empty()) canOccur = false;
}

} // namespace Halvio
