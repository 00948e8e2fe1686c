// Blinks a ball that went wrong toward white a few times, so that the player sees which one cost
// the life. Added to the ball on its first miss; a second miss restarts the blinking. Each blink
// lasts long enough to be caught at a glance (a quick flicker was missed by players watching the
// plate); MissMarker marks the spot beside it.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace Halvio {

class BallFlash : public eng::Component {
  public:
    static constexpr float kDuration = 1.2f; // seconds of real time: the failing miss slows the game
    static constexpr int kBlinks = 3;
    static constexpr eng::Color kFlashColor = eng::Color::White();

    // Starts (or restarts) the blinking of the ball's renderer.
    static BallFlash& Play(eng::Object& ball);
    bool Flashing() const { return remaining_ > 0.0f; }

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    void Apply(float amount);
    float remaining_ = 0.0f;
    bool haveBase_ = false;
    eng::Color base_;
};

} // namespace Halvio
