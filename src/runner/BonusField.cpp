/*
 * Filters trigger entries down to the first collider that carries a PlayerController; used is set
 * even without a manager, so later entries neither touch GodMode nor restart the effects.
 */
#include "src/runner/BonusField.h"

#include "engine/render/ParticleSystem.h"
#include "src/game/GMgr.h"
#include "src/runner/Carrier.h"
#include "src/runner/PlayerController.h"
#include "src/runner/RunnerGame.h"

namespace Halvio {

void BonusField::OnTriggerEnter(eng::Collider& other) {
    if (used || !Carried<PlayerController>(other)) return;
    if (GMgr* g = RunnerGame::Manager()) g->GodMode = true;
    used = true;
    for (eng::Object* fx : {particle1.Get(), particle2.Get()})
        if (fx)
            if (auto* ps = fx->GetComponent<eng::ParticleSystem>()) ps->Play(true);
}

} // namespace Halvio
