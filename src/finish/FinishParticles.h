// A short pooled particle effect (a copy of a template in the pool's catalogue): handed out, it
// plays its particle system; a second after that it returns itself to the pool, so an effect that
// fires on every ball, coin or shot reuses a handful of systems instead of making new ones.
//
// follow, when set, is an object the effect rides along with while that object is active (a
// bullet's trail); the particles already emitted stay where they were born.
#pragma once

#include "src/services/PoolableObject.h"

namespace eng {
class ParticleSystem;
} // namespace eng

namespace Halvio {

class FinishParticles : public PoolableObject {
  public:
    static constexpr float kLifeSeconds = 1.0f;

    float lifeTime = 0.0f; // seconds since handed out
    eng::Ref<eng::ParticleSystem> particle;
    eng::Ref<eng::Object> follow;

    void OnSpawned() override;
    void OnDespawned() override;

  protected:
    // Takes the particle system of its own object when the template names none.
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
};

} // namespace Halvio
