// The bot behind --autoplay: it plays the game through the scripted input of eng::Input, the way
// a player would. It presses where the plate is to start a level, then keeps the finger down and
// drags: for each ball in reach it brings the plate to the ball's far side (from behind, so it
// does not knock the ball the wrong way) and sweeps it off the road into the basket of its
// colour. A ball whose row neighbour of the other colour sits within the plate's span is swept in
// the pocket instead: lined up behind it, then dragged sideways level with it. Between runner phases it taps
// the buttons on screen (the grinder, the dialogs; while a dialog is up, only that dialog's), and in the
// cannon phase it holds and sways the finger.
//
// It steers on physics steps, not on frames: after each step it looks at the track and lays its
// finger for the next one (Controls' step finger), so a run with a given seed plays out the same
// windowed at any frame rate as headless. Presses, releases and taps go through Input's script on
// frames, timed in seconds.
//
// WrongBasket mode sweeps every ball into the other colour's basket, which must fail the level
// through the life rule.
//
//   ctx.Add<Halvio::AutoPlayer>(ctx);                      // after Input and the game types
//   ctx.Add<Halvio::AutoPlayer>(ctx, AutoPlayer::Mode::WrongBasket);
#pragma once

#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <vector>

namespace Halvio {

class CannonController;
class GMgr;
class MovableObject;
class PlayerController;
class RunnerStartArea;

class AutoPlayer : public eng::Subsystem {
  public:
    enum class Mode { CorrectBasket, WrongBasket };
    // How fast the bot moves the point it aims the plate at, world units per second: a hand's
    // quick but steady drag, the same whatever the camera's framing.
    static constexpr float kAimUnitsPerSecond = 12.0f;
    // And never faster than this on the screen, in screen heights per second.
    static constexpr float kMaxFingerHeightsPerSecond = 3.75f;

    explicit AutoPlayer(eng::Context& ctx, Mode mode = Mode::CorrectBasket);

    Mode GetMode() const { return mode_; }
    bool Holding() const { return holding_; }
    // The world point the bot wants the plate at (for tests and the debug view).
    eng::Vec3 Aim() const { return aim_; }
    int Taps() const { return taps_; }
    // The ball being handled, and whether it is being pushed ahead or carried in the pocket
    // rather than swept.
    const MovableObject* Ball() const { return ball_.Get(); }
    bool Nudging() const { return handling_ == Handling::Nudge; }
    bool Carrying() const { return handling_ == Handling::Carry; }

    void Update(float deltaTime, float unscaledDeltaTime) override;
    void PhysicsStep(float stepSeconds) override;

  protected:
    struct Geometry {
        float plateHalfX = 1.2f, plateHalfZ = 0.3f, ballRadius = 0.4f, roadHalf = 3.5f;
        float minX = -3.5f, maxX = 3.5f, minZ = -1e9f, maxZ = 1e9f;
        // The stretch of z beside which both baskets ride: only a ball swept off there lands.
        float basketMinZ = -1e9f, basketMaxZ = 1e9f;
    };

    // One physics step of steering while the plate runs: decides where the plate should go and
    // moves the finger towards it for the next step.
    virtual void Steer(GMgr& g, PlayerController& p, float stepSeconds);
    // Moves the aim point towards `target` at a hand's speed over one step and drags the finger
    // to put the plate's cursor on it.
    void DriveTowards(eng::Vec3 target, PlayerController& p, const Geometry& geo, float aimUnitsPerSecond,
                      float stepSeconds);
    // Seconds of physics steps steered so far: the bot's own clock, the same at any frame rate.
    double SteerClock() const { return steerClock_; }
    // This step is the first steered one of a run, or the first after steps without steering.
    bool SteerResumed() const { return steerResumed_; }
    Geometry Measure(GMgr& g, PlayerController& p) const;
    // The side (-1 left, +1 right) this bot sends a ball to.
    float SideOf(const MovableObject& ball) const;
    bool OnRoad(const MovableObject& m, const Geometry& geo) const;
    eng::Context& Ctx() const { return ctx_; }
    // The walls of the level in play, read once per level.
    void CollectWalls(GMgr& g);
    // A wall stands between the ball and the edge it has to go over.
    bool SweepBlocked(const MovableObject& ball, const Geometry& geo) const;
    // The ball rests against the plate's face, between its prongs.
    bool OnFace(const MovableObject& ball, const Geometry& geo, eng::Vec3 plate) const;
    // Carrying in the pocket: line the face up behind the ball and drive through it; once it is
    // on the face, drag diagonally towards its side (straight on where a wall lines that side).
    eng::Vec3 PlanCarry(const MovableObject& ball, const Geometry& geo, eng::Vec3 plate) const;
    // How far ahead of a carried ball, forward and sideways, the plate is dragged.
    static constexpr float kCarryLead = 1.5f;
    // Sweeping in the pocket: come up behind the ball until it sits between the prongs against the
    // back, then drag the plate sideways at that depth, so the prong on the far side pushes the
    // ball over the edge. The plate then covers the ball's own stretch of the row only, not its
    // neighbour's a prong's width away.
    eng::Vec3 PlanPocket(const MovableObject& ball, const Geometry& geo, eng::Vec3 plate) const;
    // The ball's centre ahead of the plate's when it rests against the back; how far off the
    // plate's centre line it still counts as between the prongs.
    static constexpr float kPocketSeat = 0.5f;
    static constexpr float kPocketHalfWidth = 0.6f;
    // The longest a ball is worked in the pocket before the bot looks again.
    static constexpr double kPocketSeconds = 2.5;

  private:
    enum class Phase { Align, Approach, Sweep, Nudge };
    enum class Handling { Sweep, Nudge, Carry };

    bool IsMobile() const;
    // The plate is running and the bot may steer it.
    bool Running(const GMgr& g, const PlayerController& p) const;
    // Every ball of the level is at rest (asleep).
    bool Settled(const GMgr& g) const;
    void Press(eng::Vec2 at);
    void MoveTo(eng::Vec2 at);
    void Release();
    bool TapSomething();
    void PlayCannon(float unscaledDeltaTime);
    CannonController* Cannon() const;
    bool CursorOnGem(eng::Vec2& out) const;
    bool Reachable(const MovableObject& m, const Geometry& geo, eng::Vec3 plate) const;
    // Another ball of the other colour lies where sweeping `ball` to its side would drag it along.
    bool SweepWouldCarryOther(GMgr& g, const MovableObject& ball, const Geometry& geo) const;
    // Another ball of the other colour lies where carrying `ball` in the pocket, lined up behind it
    // and then off towards its side, would gather it too.
    bool CarryWouldCarryOther(GMgr& g, const MovableObject& ball, const Geometry& geo) const;
    MovableObject* PickBall(GMgr& g, const Geometry& geo, eng::Vec3 plate, Handling& how) const;
    eng::Vec3 PlanFor(MovableObject& ball, const Geometry& geo, eng::Vec3 plate);
    eng::Vec3 PlanNudge(MovableObject& ball, const Geometry& geo, eng::Vec3 plate);

    eng::Context& ctx_;
    Mode mode_;
    bool holding_ = false;
    eng::Vec2 finger_{};
    eng::Vec3 aim_{};
    bool aimSet_ = false;
    float cooldown_ = 0.0f;      // unscaled seconds before the next press or tap
    float cannonSeconds_ = 0.0f; // of the salvo being held
    float startPress_ = 0.0f;    // seconds a press that should start the run is still held for
    float settleWait_ = 0.0f;    // seconds waited for the balls to settle before the start
    double steerClock_ = 0.0;
    int64_t steps_ = 0; // physics steps seen
    int64_t lastSteeredStep_ = -2;
    bool steerResumed_ = true;
    int taps_ = 0;
    eng::Ref<MovableObject> ball_;
    eng::Ref<RunnerStartArea> startArea_;
    Phase phase_ = Phase::Align;
    Handling handling_ = Handling::Sweep;
    float nudgeFromZ_ = 0.0f;                      // where the nudged ball was when the push began
    double handlingSince_ = 0.0;                   // steering clock when the ball in hand was picked
    eng::Ref<eng::Object> wallsOf_;                // the level whose walls are in walls_
    std::vector<eng::Vec3> walls_;                 // min and max corners, two per wall
    float basketMinZ_ = -1e9f, basketMaxZ_ = 1e9f; // relative to the right basket's z
};

} // namespace Halvio
