// The first level's hint of the move the tutorial asks for: an arrow over the first ball that
// pulses and points from the ball to the gutter of its colour. It shows once the run starts, only
// while the stored level count is 1, and goes for good when a ball is scored in its basket or
// after `showSeconds` of running.
//
// Content: the component's object holds the marker as its children (posed for a ball on the
// right, pointing +x; the hint mirrors it for a left ball).
#pragma once

#include "engine/core/Object.h"

namespace Halvio {

class MovableObject;

class BallHint : public eng::Component {
  public:
    float showSeconds = 5.0f;    // of running, then it is gone even if no ball was scored
    float height = 1.1f;         // above the ball's centre, world units
    float pulsePerSecond = 1.6f; // pulses of the marker's size
    float pulseAmount = 0.2f;    // fraction of its size it grows by at the peak

    bool Showing() const { return showing_; }
    const MovableObject* Ball() const { return ball_.Get(); }
    // Mirrors the marker: -1 points left, +1 right.
    float Pointing() const { return pointing_; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Show(bool on);
    MovableObject* FirstBall() const;

    eng::Ref<MovableObject> ball_;
    eng::Ref<eng::Object> level_; // the level copy this hint was decided for
    bool showing_ = false;
    bool done_ = false;
    float shownFor_ = 0.0f;
    float pointing_ = 1.0f;
};

} // namespace Halvio
