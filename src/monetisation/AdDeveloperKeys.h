// Developer keys for adverts on an emulated phone: V asks for a rewarded video (the developer
// panel's test reward), N for an interstitial. Until the start-up scenes create the ad manager,
// the first key press creates one (kept across scene loads) and starts it, so the advert path can
// be tried from the main scene. Keyboard only; nothing happens on a desktop platform, which grants
// rewards at once.
#pragma once

#include "engine/core/Context.h"

namespace Halvio {

class AdDeveloperKeys : public eng::Subsystem {
  public:
    explicit AdDeveloperKeys(eng::Context& ctx) : ctx_(ctx) {}
    void Update(float deltaTime, float unscaledDeltaTime) override;

    int RewardsGranted() const { return rewards_; }

  private:
    void EnsureAdManager();

    eng::Context& ctx_;
    int rewards_ = 0;
    float lastScale_ = 1.0f;
    float lastVolume_ = 1.0f;
};

} // namespace Halvio
