/*
 * Adds two independent offsets to a rest position each frame: random jitter while shakeDuration
 * lasts, and the smooth shake started by ShakeOnce. A new ShakeOnce replaces the running one, and
 * a negative onceTime_ means none is running.
 */
#include "src/runner/CameraShake.h"

#include "engine/core/Context.h"

#include <cmath>

namespace Halvio {

namespace {
// Smooth noise in -1..1: a sum of incommensurate sines reads as a hand-held shake, not a buzz.
float Wobble(float t, float seed) {
    // The weights 0.6 and 0.4 add up to 1, which keeps the result within -1..1.
    return 0.6f * std::sin(t * 6.2831853f + seed) + 0.4f * std::sin(t * 2.3f * 6.2831853f + seed * 1.7f);
}
} // namespace

void CameraShake::Awake() {
    // A transform assigned beforehand keeps the originalPos given with it.
    if (!camTransform) {
        camTransform = eng::TransformRef(&GetTransform());
        originalPos = GetTransform().LocalPosition();
    }
}

void CameraShake::ShakeOnce(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds) {
    onceMagnitude_ = magnitude;
    onceRoughness_ = roughness;
    onceFadeIn_ = fadeInSeconds > 0.0f ? fadeInSeconds : 0.0f;
    onceFadeOut_ = fadeOutSeconds > 0.0f ? fadeOutSeconds : 0.0f;
    onceTime_ = 0.0f;
    eng::Random& r = Ctx().GetRandom();
    onceSeed_ = {r.Range(0.0f, 100.0f), r.Range(0.0f, 100.0f), r.Range(0.0f, 100.0f)};
}

void CameraShake::Update() {
    if (!camTransform) return;
    float dt = Ctx().GetTime().DeltaTime();
    eng::Vec3 offset{};
    if (shakeDuration > 0.0f) {
        eng::Random& r = Ctx().GetRandom();
        offset = r.InsideUnitSphere() * shakeAmount;
        // With decreaseFactor 2, a duration of 1 is used up in half a second.
        shakeDuration -= dt * decreaseFactor;
    } else {
        shakeDuration = 0.0f;
    }
    onceOffset_ = {};
    if (onceTime_ >= 0.0f) {
        onceTime_ += dt;
        float total = onceFadeIn_ + onceFadeOut_;
        if (onceTime_ >= total) {
            onceTime_ = -1.0f;
        } else {
            // Fading in over 0.1 s and out over 0.4 s, the strength at 0.3 s is 1 - 0.2 / 0.4 =
            // 0.5.
            float strength = onceTime_ < onceFadeIn_
                                 ? onceTime_ / onceFadeIn_
                                 : 1.0f - (onceTime_ - onceFadeIn_) / (onceFadeOut_ > 0 ? onceFadeOut_ : 1);
            float freq = onceRoughness_ * 0.5f;
            float amp = onceMagnitude_ * 0.1f * strength;
            onceOffset_ =
                eng::Vec3{Wobble(onceTime_ * freq, onceSeed_.x), Wobble(onceTime_ * freq, onceSeed_.y),
                          Wobble(onceTime_ * freq, onceSeed_.z) * 0.3f} *
                amp;
        }
    }
    // Built from the rest position, not the current one, so offsets never pile up.
    camTransform->SetLocalPosition(originalPos + offset + onceOffset_);
}

} // namespace Halvio
