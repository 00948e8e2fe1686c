// A coin on the track: it bobs and spins until the plate touches it, then pays 10 into
// GMgr.CollectedCoins, sparkles and disappears. Coins picked up within 0.05 s of each other share
// one sound and one vibration (the throttle is common to all coins); every coin still pays.
#pragma once

#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace eng {
class Context;
}

namespace Halvio {

class CoinTrigger : public eng::Component {
  public:
    static constexpr const char* TAG_PLAYER = "Player";
    static constexpr int kCoinValue = 10;
    static constexpr float kSoundInterval = 0.05f;

    eng::Ref<eng::Object> wrapper;      // the visible coin
    eng::Ref<eng::Object> hitPS;        // played on pick-up (an object with a ParticleSystem)
    eng::Vec3 rotationSpeed{0, 0, -60}; // degrees per second about the wrapper's own axes
    bool Collided = false;

    // The shared throttle: the game time after which a coin may sound again.
    static double NextCoinSound(eng::Context& ctx);

    void OnTriggerEnter(eng::Collider& other) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    eng::TweenHandle bob_;
};

} // namespace Halvio
