#include "src/runner/Basket.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "src/game/GMgr.h"
#include "src/runner/Carrier.h"
#include "src/runner/MovableObject.h"
#include "src/runner/PlayerController.h"
#include "src/runner/RunnerGame.h"

namespace Halvio {

void Basket::Awake() {
    if (!rb) rb = eng::Ref<eng::Rigidbody>(GetObject().GetComponent<eng::Rigidbody>());
}

void Basket::FixedUpdate() {
    GMgr* g = RunnerGame::Manager();
    PlayerController* player = g ? g->Player.Get() : nullptr;
    eng::Rigidbody* body = rb.Get();
    if (!g || g->Finished || !player || !player->enableMovement || !body) return;
    eng::Vec3 p = body->Position();
    p.z += player->forwardSpeed * Ctx().GetTime().FixedDeltaTime();
    body->MovePosition(p);
}

void Basket::OnTriggerEnter(eng::Collider& other) {
    MovableObject* m = Carried<MovableObject>(other);
    GMgr* g = RunnerGame::Manager();
    if (!m || !g) return;
    if (!g->Finished) RunnerGame::PlayBallSound();
    if (!m->InContainer) ++g->CollectedObjectsAll;
    if (g->Fail || m->InContainer) return;
    const bool correct = RightBasket ? m->objectType != ObjectType::Left : m->objectType != ObjectType::Right;
    if (correct) {
        m->InContainer = true;
        RunnerGame::VibrateMovable();
        ++g->CollectedObjectsCorrectBucketCounter;
        (RightBasket ? g->RightBalls : g->LeftBalls).emplace_back(m);
        return;
    }
    g->IncorrectBalls.emplace_back(m);
    if (g->GodMode) return;
    if (!RunnerGame::MissFailsLevel(*m, RunnerGame::Miss::WrongBasket)) return;
    RunnerGame::FlashMineHit();
    if (eng::Object* fx = particle.Get()) {
        fx->GetTransform().SetPosition(m->GetTransform().Position());
        if (auto* ps = fx->GetComponent<eng::ParticleSystem>()) ps->Play(true);
    }
    g->OnFail();
}

} // namespace Halvio
