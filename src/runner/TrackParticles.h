// A particle effect of the track in one of a few looks (a coin's sparkle, a bonus burst,
// confetti, the smoke of a lost ball, a wind gust), built on creation as an eng::ParticleSystem
// on this object. Components that play an effect (CoinTrigger.hitPS, Basket.particle, ...) name
// this object and play the ParticleSystem they find on it.
#pragma once

#include "engine/core/Object.h"

namespace Halvio {

enum class TrackParticlesPreset { Sparkle, Burst, Confetti, Smoke, Gust };

class TrackParticles : public eng::Component {
  public:
    TrackParticlesPreset preset = TrackParticlesPreset::Sparkle;
    eng::Color color{1, 1, 1, 1};
    // Gust: the box the gust's streaks start in (local units).
    eng::Vec3 extent{1, 1, 1};

  protected:
    void Awake() override;
};

} // namespace Halvio
