/*
 * Ends the runner phase when the entering collider carries a PlayerController; anything else
 * crosses without effect.
 */
#include "src/runner/FinishLineTrigger.h"

#include "src/game/GMgr.h"
#include "src/runner/Carrier.h"
#include "src/runner/PlayerController.h"
#include "src/runner/RunnerGame.h"

namespace Halvio {

void FinishLineTrigger::OnTriggerEnter(eng::Collider& other) {
    if (!Carried<PlayerController>(other)) return;
    if (GMgr* g = RunnerGame::Manager()) g->FinishRunnerPhase();
}

} // namespace Halvio
