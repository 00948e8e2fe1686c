/*
 * Counts an object on its first entry only, since the mark stays on the object itself, then
 * updates the progress display.
 */
#include "src/runner/ProgressTrigger.h"

#include "src/game/GMgr.h"
#include "src/runner/Carrier.h"
#include "src/runner/MovableObject.h"
#include "src/runner/PlayerController.h"
#include "src/runner/RunnerGame.h"

namespace Halvio {

void ProgressTrigger::OnTriggerEnter(eng::Collider& other) {
    MovableObject* m = Carried<MovableObject>(other);
    if (!m || m->AlreadyTouchedProgressTrigger) return;
    m->AlreadyTouchedProgressTrigger = true;
    GMgr* g = RunnerGame::Manager();
    if (!g) return;
    ++g->MovedObjects;
    RunnerGame::RefreshProgress();
    // The count is raised before this test, so with 30 objects the 30th crossing sets the flag.
    if (!g->Finished && g->MovedObjects == static_cast<int>(g->AllObjects.size()))
        if (PlayerController* p = g->Player.Get()) p->LevelNearlyFinished = true;
}

} // namespace Halvio
