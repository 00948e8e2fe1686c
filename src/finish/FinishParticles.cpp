#include "src/finish/FinishParticles.h"

#include "engine/core/Context.h"
#include "engine/render/ParticleSystem.h"
#include "src/services/GamePool.h"

namespace Halvio {

void FinishParticles::Awake() {
    if (!particle) particle = eng::Ref<eng::ParticleSystem>(GetComponent<eng::ParticleSystem>());
}

void FinishParticles::OnSpawned() {
    lifeTime = 0.0f;
    // Only the effect's own system: asking for its children would build a list on every use.
    if (eng::ParticleSystem* ps = particle.Get()) ps->Play(false);
}

void FinishParticles::OnDespawned() {
    follow = {};
    // A copy taken back must not show its last particles when it is handed out somewhere else.
    if (eng::ParticleSystem* ps = particle.Get()) ps->Stop(false, true);
}

void FinishParticles::Update() {
    lifeTime += Ctx().GetTime().DeltaTime();
    if (lifeTime <= kLifeSeconds) return;
    if (GamePool* pool = GamePool::Instance()) pool->Despawn(GetObject());
}

// After every object moved this frame, so the next emission starts where the followed object is.
void FinishParticles::LateUpdate() {
    eng::Object* target = follow.Get();
    if (!target) return;
    if (!target->ActiveInHierarchy()) {
        follow = {};
        if (eng::ParticleSystem* ps = particle.Get()) ps->Stop(false);
        return;
    }
    GetTransform().SetPosition(target->GetTransform().Position());
}

} // namespace Halvio
