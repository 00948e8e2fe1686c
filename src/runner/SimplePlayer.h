// The bot behind --autoplay-simple: a first-time player who does what the tutorial says and no
// more. It picks the nearest ball ahead, drives the plate straight into it and, once the ball sits
// on the plate's face, drags towards the side of the ball's colour until it drops into the gutter;
// then the next ball, one at a time. It knows no trick of coming alongside and sweeping, and it
// reacts late: what it sees turns into finger movement a quarter of a second of game time later.
// Everything else (pressing to start, the dialogs, the cannon) it does as AutoPlayer does.
//
//   ctx.Add<Halvio::SimplePlayer>(ctx);   // after Input and the game types
#pragma once

#include "src/runner/AutoPlayer.h"

#include <array>

namespace Halvio {

class SimplePlayer : public AutoPlayer {
  public:
    // Seconds of game time between seeing the track and the hand acting on it.
    static constexpr float kReactionSeconds = 0.25f;
    // A beginner drags more slowly than the practised bot.
    static constexpr float kAimUnitsPerSecond = 9.0f;

    explicit SimplePlayer(eng::Context& ctx);

    // Whether the ball in hand sits on the face and is being taken to its side.
    bool OnItsWay() const { return carrying_; }

  protected:
    void Steer(GMgr& g, PlayerController& p, float stepSeconds) override;

  private:
    struct Intent {
        double at = 0.0; // steering clock when it was decided
        eng::Vec3 target{};
    };

    MovableObject* PickBall(GMgr& g, const Geometry& geo, eng::Vec3 plate) const;
    eng::Vec3 Decide(GMgr& g, PlayerController& p, const Geometry& geo);

    // Decisions waiting out the reaction time, oldest first; a ring, so a step allocates nothing.
    static constexpr size_t kPending = 64;
    std::array<Intent, kPending> pending_{};
    size_t head_ = 0, count_ = 0;
    eng::Vec3 acting_{};
    bool hasActing_ = false;
    bool carrying_ = false;
    eng::Ref<MovableObject> target_;
};

} // namespace Halvio
