#include "src/runner/BallFlash.h"

#include "engine/core/Context.h"
#include "engine/core/Material.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <numbers>

namespace Halvio {

BallFlash& BallFlash::Play(eng::Object& ball) {
    BallFlash* flash = ball.GetComponent<BallFlash>();
    if (!flash) flash = &ball.AddComponent<BallFlash>();
    flash->remaining_ = kDuration;
    return *flash;
}

void BallFlash::Update() {
    if (remaining_ <= 0.0f) return;
    remaining_ -= Ctx().GetTime().UnscaledDeltaTime();
    if (remaining_ <= 0.0f) {
        remaining_ = 0.0f;
        Apply(0.0f);
        return;
    }
    const float t = 1.0f - remaining_ / kDuration;
    Apply(std::fabs(std::sin(std::numbers::pi_v<float> * static_cast<float>(kBlinks) * t)));
}

void BallFlash::OnDisable() {
    // A ball parked or pooled mid-blink must come back in its own colour.
    remaining_ = 0.0f;
    if (haveBase_) Apply(0.0f);
}

void BallFlash::Apply(float amount) {
    eng::MeshRenderer* r = GetObject().GetComponent<eng::MeshRenderer>();
    if (!r) return;
    // Only this ball blinks: the others share its colour's material.
    const eng::MaterialPtr& m = r->GetMaterial();
    if (!m) return;
    if (!haveBase_) {
        base_ = m->GetColor();
        haveBase_ = true;
    }
    m->SetColor(eng::LerpUnclamped(base_, kFlashColor, amount));
}

} // namespace Halvio
