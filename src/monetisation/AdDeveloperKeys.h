// Developer keys for adverts on an emulated phone: V asks for a rewarded video (the developer
// panel's test reward), N for an interstitial, through the ad manager the start-up scenes make;
// without one (a run that starts at a later scene) a press only logs that there is none. Keyboard
// only; nothing happens on a desktop platform, which grants rewards at once.
#pragma once

#include "engine/core/Context.h"

namespace Halvio {

class AdDeveloperKeys : public eng::Subsystem {
  public:
    explicit AdDeveloperKeys(eng::Context& ctx) : ctx_(ctx) {}
    void Update(float deltaTime, float unscaledDeltaTime) override;

    int RewardsGranted() const { return rewards_; }

  private:
    eng::Context& ctx_;
    int rewards_ = 0;
    float lastScale_ = 1.0f;
    float lastVolume_ = 1.0f;
};

} // namespace Halvio
