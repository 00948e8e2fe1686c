// Shakes a transform about its rest position: for `shakeDuration` seconds from the scene, and on
// request one shake of given magnitude and roughness that fades in and out (ShakeOnce, used by the
// failing-miss flash). Put it on a transform nothing else moves (the camera under its follow rig),
// because it writes the local position every frame.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/TransformRef.h"

namespace Halvio {

class CameraShake : public eng::Component {
  public:
    eng::TransformRef camTransform;
    float shakeDuration = 0.0f; // seconds left
    float shakeAmount = 0.7f;   // world units
    float decreaseFactor = 1.0f;
    eng::Vec3 originalPos{}; // local rest position

    // magnitude: world units × 0.1 at full strength; roughness: oscillations per second × 2.
    void ShakeOnce(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds);
    bool IsShakingOnce() const { return onceTime_ >= 0.0f; }
    // The offset the running ShakeOnce adds this frame (zero when none runs).
    eng::Vec3 OnceOffset() const { return onceOffset_; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    float onceMagnitude_ = 0.0f;
    float onceRoughness_ = 0.0f;
    float onceFadeIn_ = 0.0f;
    float onceFadeOut_ = 0.0f;
    float onceTime_ = -1.0f;
    eng::Vec3 onceSeed_{};
    eng::Vec3 onceOffset_{};
};

} // namespace Halvio
