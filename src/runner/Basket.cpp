/*
 * Carries a basket forward with the runner in the physics step and judges the balls that enter its
 * trigger. A judged ball ends either in the manager's list for its basket side or in
 * IncorrectBalls, and only a wrong one can go on to fail the level. The manager's Fail, Finished
 * and GodMode flags decide how far each judgement runs.
 */
#include "src/runner/Basket.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "src/game/GMgr.h"
#include "src/runner/Carrier.h"
#include "src/runner/MovableObject.h"
#include "src/runner/PlayerController.h"
#include "src/runner/RunnerGame.h"
#include "src/services/Feedback.h"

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
    // Step length is speed times the fixed step: at speed 10 and a 0.02 s step the basket advances
    // 0.2 units.
    p.z += player->forwardSpeed * Ctx().GetTime().FixedDeltaTime();
    body->MovePosition(p);
}

// A puff in the ball's own colour where it lands in its basket; the wrong-basket flash keeps the
// colours of its template, so it reads as a warning whatever the ball.
void Basket::BallFeedback(MovableObject& ball, FeedbackType type) {
    const eng::Vec3 at = ball.GetTransform().Position();
    const eng::MeshRenderer* r = type == FeedbackType::BallInBasket
                                     ? ball.GetObject().GetComponentInChildren<eng::MeshRenderer>()
                                     : nullptr;
    // A ball without a renderer or material falls through to the template's colours.
    if (r && r->ActiveMaterial()) {
        const eng::Color c = r->ActiveMaterial()->GetColor();
        Feedback::Play(type, at, &c);
        return;
    }
    Feedback::Play(type, at);
}

void Basket::OnTriggerEnter(eng::Collider& other) {
    MovableObject* m = Carried<MovableObject>(other);
    GMgr* g = RunnerGame::Manager();
    if (!m || !g) return;
    if (!g->Finished) RunnerGame::PlayBallSound();
    if (!m->InContainer) ++g->CollectedObjectsAll;
    // The total above is raised first, so a ball landing after a fail still counts there but is
    // not judged.
    if (g->Fail || m->InContainer) return;
    // Only the opposite colour is wrong, so a Coin type passes in either basket.
    const bool correct = RightBasket ? m->objectType != ObjectType::Left : m->objectType != ObjectType::Right;
    if (correct) {
        // Set at once so that another trigger entry of this ball cannot collect it twice.
        m->InContainer = true;
        BallFeedback(*m, FeedbackType::BallInBasket);
        RunnerGame::VibrateMovable();
        ++g->CollectedObjectsCorrectBucketCounter;
        (RightBasket ? g->RightBalls : g->LeftBalls).emplace_back(m);
        return;
    }
    g->IncorrectBalls.emplace_back(m);
    if (!g->Finished) BallFeedback(*m, FeedbackType::WrongBasket);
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
