// The diamond hidden in the castle. It floats on three nested wrappers and spins; every bullet
// that reaches it is a hit: it grows, spins faster, pulses and flashes. After the salvo a diamond
// with more than three hits bursts into gems (Explode), one gem per coin of the level's reward.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/TransformRef.h"

#include <vector>

namespace eng {
class MeshRenderer;
class ParticleSystem;
} // namespace eng

namespace Halvio {

class FinishDiamond : public eng::Component {
  public:
    std::vector<eng::Ref<eng::ParticleSystem>> particleSystems;    // stopped when it bursts
    std::vector<eng::Ref<eng::ParticleSystem>> hitParticleSystems; // played on hits
    eng::Ref<eng::ParticleSystem> gemsPS;
    eng::Ref<eng::Object> scaleWrapper;          // spin and hit pulse
    eng::Ref<eng::Object> permanentScaleWrapper; // growth with hits
    eng::Ref<eng::Object> shakeFinishWrapper;
    float RotationSpeed = 90.0f; // degrees per second
    eng::Ref<eng::MeshRenderer> meshRenderer;
    eng::Color defaultDiamondColor = eng::Color::White();
    eng::Color whiteDiamondColor = eng::Color::White();
    eng::TransformRef xPosWrapper;
    eng::TransformRef yPosWrapper;
    eng::TransformRef zPosWrapper;
    int AccumulatedShots = 0;
    float RotationSpeedExplosionMultiplier = 1.0f;
    bool Exploded = false;
    // Out of its castle. While the castle hides it, a grain slipping through a gap in the walls
    // flies on past it, into the back of the keep, instead of scoring on a gem nobody can see.
    bool Revealed = false;

    void OnDiamondCollision();
    void Explode();

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Float(eng::Transform* wrapper, int axis);
    float nextHitParticles_ = 0.0f;
};

} // namespace Halvio
