/*
 * Runs a coin from its idle motion to its pick-up. The wrapper bobs by a looping tween and spins
 * in Update; the first touch by the player tag pays, plays the effect, hides the wrapper and asks
 * the shared throttle whether to sound.
 */
#include "src/runner/CoinTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "src/game/GMgr.h"
#include "src/runner/RunnerGame.h"
#include "src/runner/RunnerShared.h"
#include "src/services/Feedback.h"

namespace Halvio {

double CoinTrigger::NextCoinSound(eng::Context& ctx) {
    return RunnerShared::Of(ctx).nextCoinSound;
}

void CoinTrigger::Start() {
    eng::Object* w = wrapper.Get();
    if (!w) return;
    eng::Transform& t = w->GetTransform();
    bob_ = eng::tween::Manager()
               .LocalMoveZ(t, t.LocalPosition().z + 1.0f, 1.0f)
               .SetEase(eng::Ease::InOutSine)
               .SetLoops(-1, eng::LoopType::Yoyo);
}

void CoinTrigger::Update() {
    if (eng::Object* w = wrapper.Get()) w->GetTransform().Rotate(rotationSpeed * Ctx().GetTime().DeltaTime());
}

void CoinTrigger::OnTriggerEnter(eng::Collider& other) {
    if (!other.CompareTag(TAG_PLAYER) || Collided) return;
    // Set before anything is paid, so a second collider of the plate cannot collect the coin
    // again.
    Collided = true;
    if (GMgr* g = RunnerGame::Manager()) g->CollectedCoins += kCoinValue;
    RunnerGame::CountCoinsUp();
    // The pooled sparks where the coin was; a coin on a track without the game's pool keeps its
    // own sparkle.
    const eng::Object* w0 = wrapper.Get();
    const eng::Vec3 at = w0 ? w0->GetTransform().Position() : GetTransform().Position();
    if (!Feedback::Play(FeedbackType::Coin, at))
        if (eng::Object* fx = hitPS.Get())
            if (auto* ps = fx->GetComponent<eng::ParticleSystem>()) ps->Play(true);
    if (eng::Object* w = wrapper.Get()) w->SetActive(false);
    RunnerShared& shared = RunnerShared::Of(Ctx());
    const double now = Ctx().GetTime().GameTime();
    // After a coin sounds at 2.00 s the limit is 2.05: one at 2.03 stays silent without moving the
    // limit, and one at 2.06 sounds.
    if (now > shared.nextCoinSound) {
        shared.nextCoinSound = now + kSoundInterval;
        RunnerGame::PlayCoinSound();
        RunnerGame::VibrateCoin();
    }
}

} // namespace Halvio
