// What tweens and timelines have in common: timing, loops, update clock, callbacks, links and
// control. TweenHandle and SequenceHandle derive from it.
//
// A handle is a small value that names one tween by slot and generation. It stays safe to keep and
// call after the tween died (or its TweenManager went away with its context): every call then does
// nothing and IsActive() is false. Setters return the handle so calls chain.
#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace eng {

class TweenManager;

// Restart: every loop plays from the start. Yoyo: odd loops play backwards.
enum class LoopType : uint8_t { Restart, Yoyo };

// Which clock drives a tween. Scaled: Time::DeltaTime, frozen while TimeScale is 0 (the default).
// Unscaled: real frame time, runs while the game is paused. Physics: advanced in each physics step
// by the step length (scaled time), for setters that move rigid bodies (see TweenManager::MoveBody).
enum class TweenUpdate : uint8_t { Scaled, Unscaled, Physics };

// Slot and generation of a tween or timeline; generation 0 never names a live one.
struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool sequence = false;
};

template <class Self> class TweenControls {
  public:
    // [SECTION] State
    // Alive: not killed. A finished tween with auto-kill off stays alive until killed.
    bool IsActive() const;
    // Alive, not paused, not finished (waiting in its delay counts as playing).
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds of one loop, or of every loop (infinity for endless loops); 0 when dead.
    float Duration(bool includeLoops = true) const;
    // Seconds played since the start (after the delay), within all loops or the current one.
    float Elapsed(bool includeLoops = true) const;

    // [SECTION] Timing
    // Seconds to wait before the first loop; inside a timeline it shifts the tween's offset.
    Self& SetDelay(float seconds);
    // loops: a count (0 counts as 1) or -1 for endless. Inside a timeline endless becomes 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // independentOfTimeScale true: Unscaled; false: Scaled.
    Self& SetUpdate(bool independentOfTimeScale);
    Self& SetUpdate(TweenUpdate clock);
    // Auto-kill (the default, see TweenManager::Settings) frees the tween once it completes; with
    // it off the tween stays for Restart() until killed.
    Self& SetAutoKill(bool autoKill);

    // [SECTION] Ownership
    // The key that TweenManager::Kill(target) and friends match; shortcuts set it to the transform
    // or material they animate.
    Self& SetTarget(const void* key);
    // The tween dies (OnKill runs, nothing else) once the linked object or component is destroyed.
    Self& SetLink(Ref<Object> object);
    Self& SetLink(Ref<Component> component);

    // [SECTION] Callbacks
    // Callbacks may start, kill, complete or restart any tween, their own included. Do not replace
    // a callback from inside itself.
    Self& OnComplete(std::function<void()> callback);     // once it reaches its end (also on Complete)
    Self& OnUpdate(std::function<void()> callback);       // after each frame that moved it
    Self& OnStepComplete(std::function<void()> callback); // after a loop ends, at most once a frame
    Self& OnKill(std::function<void()> callback);         // when it dies, for any reason

    // [SECTION] Control
    // Tweens and timelines inside a timeline follow it: only Kill acts on them directly.
    Self& Pause();
    Self& Play();
    // Back to the start (start values rendered at once), playing; includeDelay waits the delay again.
    Self& Restart(bool includeDelay = true);
    // Jumps to the end (for loops: where the last loop ends; endless: where the current loop ends),
    // runs OnComplete, then auto-kills. withCallbacks false skips a timeline's inserted callbacks
    // (and nested tweens' callbacks) that had not run yet; OnComplete itself still runs.
    void Complete(bool withCallbacks = true);
    // complete false: the value stays where it is; true: Complete() first.
    void Kill(bool complete = false);

    TweenId Id() const { return id_; }
    // The manager that owns the tween, or nullptr once it went away.
    TweenManager* Owner() const { return life_ && life_->alive ? manager_ : nullptr; }

  protected:
    TweenControls() = default;
    TweenControls(TweenManager* manager, std::shared_ptr<LifeToken> life, TweenId id)
        : manager_(manager), life_(std::move(life)), id_(id) {}
    Self& This() { return static_cast<Self&>(*this); }

    TweenManager* manager_ = nullptr;
    std::shared_ptr<LifeToken> life_;
    TweenId id_;
};

} // namespace eng
