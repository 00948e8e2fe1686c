/*
 * Runs the gem's motion and its reactions to hits. Awake starts three endless drifts, and Update
 * spins the gem at a rate that depends on the hit count. OnDiamondCollision raises that count and
 * restarts the growth, pulse and flash tweens, each on its own target so that they do not disturb
 * one another. Explode closes the gem to further hits and plays the burst on a fixed timeline.
 */
#include "src/finish/FinishDiamond.h"

#include "engine/core/Context.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "src/finish/CannonController.h"
#include "src/game/GMgr.h"
#include "src/services/AudioManager.h"
#include "src/services/Feedback.h"
#include "src/services/VibrationMgr.h"
#include "src/util/HalvioMathUtils.h"

namespace Halvio {

void FinishDiamond::Awake() {
    if (eng::MeshRenderer* r = meshRenderer.Get()) {
        defaultDiamondColor = r->GetMaterial()->GetColor();
        // Half is added to each colour channel, so 0.3 becomes 0.8: the flash is a lighter shade
        // of the gem's own colour. Awake has to read the material before a hit tints it.
        whiteDiamondColor = defaultDiamondColor + eng::Color(0.5f, 0.5f, 0.5f, 5.0f);
    }
    Float(xPosWrapper.Get(), 0);
    Float(yPosWrapper.Get(), 1);
    Float(zPosWrapper.Get(), 2);
}

// The diamond drifts back and forth on each axis with its own amplitude and period.
void FinishDiamond::Float(eng::Transform* wrapper, int axis) {
    if (!wrapper) return;
    eng::Random& random = Ctx().GetRandom();
    const float r = random.Range(2.0f, 9.0f) * (random.Range(0, 2) == 0 ? 1.0f : -1.0f);
    eng::Vec3 p = wrapper->LocalPosition();
    p[axis] = -r;
    wrapper->SetLocalPosition(p);
    // The drift starts at -r and ends at r plus the scale wrapper's own offset: with r = 5 and an
    // offset of 1 it swings between -5 and 6.
    const float base = scaleWrapper ? scaleWrapper->GetTransform().LocalPosition()[axis] : 0.0f;
    const float seconds = random.Range(1.0f, 2.0f);
    eng::TweenHandle tween = axis == 0   ? eng::tween::Manager().LocalMoveX(*wrapper, r + base, seconds)
                             : axis == 1 ? eng::tween::Manager().LocalMoveY(*wrapper, r + base, seconds)
                                         : eng::tween::Manager().LocalMoveZ(*wrapper, r + base, seconds);
    tween.SetEase(eng::Ease::InOutSine).SetLoops(-1, eng::LoopType::Yoyo);
}

void FinishDiamond::Update() {
    eng::Object* wrapper = scaleWrapper.Get();
    if (!wrapper) return;
    // No hits give a factor of 1 and a full salvo gives 3.5, so the default 90 degrees per second
    // grows to 315 before the burst multiplier.
    const float factor = HalvioMathUtils::Map(static_cast<float>(AccumulatedShots), 0.0f,
                                              static_cast<float>(CannonController::MAX_BULLETS), 1.0f, 3.5f);
    wrapper->GetTransform().Rotate(
        {0, factor * RotationSpeed * RotationSpeedExplosionMultiplier * Ctx().GetTime().DeltaTime(), 0});
}

void FinishDiamond::OnDiamondCollision() {
    // A late hit would otherwise kill the fade to white that Explode has started and set the
    // colour back.
    if (Exploded) return;
    if (GMgr* gm = GMgr::Instance()) gm->DiamondHitSound();
    ++AccumulatedShots;
    if (eng::Object* w = permanentScaleWrapper.Get()) {
        // Growth aims at a size worked out from the total hits, 3 after a full salvo, so cutting
        // the previous tween short loses nothing.
        eng::tween::Manager().Kill(&w->GetTransform());
        const float grow =
            1.0f + HalvioMathUtils::Map(static_cast<float>(AccumulatedShots), 0.0f,
                                        static_cast<float>(CannonController::MAX_BULLETS), 0.0f, 2.0f);
        eng::tween::Manager().Scale(w->GetTransform(), grow, 0.4f);
    }
    if (eng::Object* w = scaleWrapper.Get()) {
        eng::Transform& t = w->GetTransform();
        eng::tween::Manager().Kill(&t);
        // Back to full size first, so that a hit landing in the middle of a pulse still shows a
        // whole dip to 0.8 and back.
        t.SetLocalScale({1, 1, 1});
        eng::tween::Manager().Scale(t, 0.8f, 0.2f).OnComplete([&t] {
            eng::tween::Manager().Scale(t, 1.0f, 0.1f);
        });
    }
    const float now = Ctx().GetTime().TimeF();
    // Particles play at most once in 0.3 seconds, while hits in between still count, grow and
    // flash.
    if (now > nextHitParticles_) {
        nextHitParticles_ = now + 0.3f;
        for (auto& ps : hitParticleSystems)
            if (ps) ps->Play(true);
    }
    if (eng::MeshRenderer* r = meshRenderer.Get()) {
        const eng::MaterialPtr& m = r->GetMaterial();
        eng::tween::Manager().Kill(m);
        m->SetColor(whiteDiamondColor);
        eng::tween::Manager().Tint(m, defaultDiamondColor, 0.2f);
    }
}

void FinishDiamond::Explode() {
    Exploded = true;
    // The callbacks hold a reference and not a bare pointer, because they run later and the
    // diamond may be gone by then.
    eng::Ref<FinishDiamond> self(this);
    eng::tween::Manager()
        .To([self] { return self ? self->RotationSpeedExplosionMultiplier : 1.0f; },
            [self](float v) {
                if (FinishDiamond* d = self.Get()) d->RotationSpeedExplosionMultiplier = v;
            },
            2.5f, 1.5f)
        .SetLink(SelfRef());
    if (eng::MeshRenderer* r = meshRenderer.Get()) {
        // A hit flash still fading would pull the colour back to the default against this tint.
        eng::tween::Manager().Kill(r->GetMaterial());
        eng::tween::Manager().Tint(r->GetMaterial(), eng::Color::White(), 1.5f);
    }
    eng::Random& random = Ctx().GetRandom();
    if (eng::Object* w = shakeFinishWrapper.Get()) {
        eng::tween::Manager().Kill(&w->GetTransform());
        eng::tween::Manager().ShakePosition(w->GetTransform(), 1.3f, random.Range(0.8f, 1.5f), 10, 90, false,
                                            true);
        eng::tween::Manager().ShakeRotation(w->GetTransform(), 1.3f, random.Range(10.0f, 20.0f), 10, 90,
                                            true);
    }
    // Sound and vibration lead at 1.05 seconds, and the gem vanishes at 1.3, the length given to
    // the shakes. The tint and the spin-up are given 1.5, so the gem is hidden before they finish.
    eng::tween::Manager()
        .Sequence()
        .InsertCallback(1.05f,
                        [self] {
                            if (AudioManager* audio = AudioManager::Instance())
                                audio->Play(FxType::DIAMOND_EXPLODE, FxPlayMode::FRAME, 1, 1);
                            if (FinishDiamond* d = self.Get())
                                d->StartRoutine(VibrationMgr::VibrateContinously(VibrationType::MediumImpact,
                                                                                 6, 0.05f, 0));
                        })
        .InsertCallback(1.3f,
                        [self] {
                            FinishDiamond* d = self.Get();
                            if (!d) return;
                            for (auto& ps : d->particleSystems)
                                if (ps) ps->Stop(true);
                            if (eng::MeshRenderer* r = d->meshRenderer.Get()) {
                                r->SetEnabled(false);
                                Feedback::Play(FeedbackType::DiamondShards, r->GetTransform().Position());
                            }
                            const GMgr* gm = GMgr::Instance();
                            if (d->gemsPS && gm && gm->CollectedCoins > 0)
                                d->gemsPS->Emit(gm->CollectedCoins);
                            VibrationMgr::Vibrate(VibrationType::Success);
                        })
        .SetLink(GetObject().SelfRef());
}

} // namespace Halvio
