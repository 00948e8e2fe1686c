// The tween subsystem: owns every tween and timeline of a context and advances them each frame.
//
// Add it once per context: ctx.Add<eng::TweenManager>() (it binds to Context::Current(), or pass
// the context). Game code usually goes through the eng::tween functions in Tween.h.
//
// Frame: Update(dt, unscaledDt) runs after routines (see Context.h) and advances Scaled and
// Unscaled tweens; PhysicsStep(step) advances Physics tweens once per physics step. A tween made
// earlier in the frame (a component's Update, a routine) first moves in this frame's update; one
// made by a tween callback waits for the next. Removal of dead tweens is deferred to the end of an
// update, so callbacks may kill, complete or restart anything, their own tween or timeline
// included. Storage is pooled: once warmed up, updates allocate nothing.
#pragma once

#include "engine/core/Context.h"
#include "engine/core/Material.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

namespace tween::detail {
struct Playback;
struct TweenSlot;
struct SequenceSlot;
struct SequenceEntry;
template <class T> class SlotPool;
} // namespace tween::detail

// What a getter/setter tween can animate.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
    std::same_as<T, Color> || std::same_as<T, Quat>;

// Fast: the shortest way to the target rotation. Beyond360: Euler angles interpolated as numbers,
// so (0, 720, 0) turns twice.
enum class RotateMode : uint8_t { Fast, Beyond360 };

class TweenManager : public Subsystem {
  public:
    // Read when a tween is made; changing them later does not touch running tweens.
    struct Settings {
        // The project's default ease: every tween that names none uses it.
        Ease defaultEase = Ease::OutQuad;
        LoopType defaultLoopType = LoopType::Restart;
        bool defaultAutoKill = true;
    };

    TweenManager();
    explicit TweenManager(Context& ctx);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // [SECTION] Settings and capacity
    Settings& GetSettings() { return settings_; }
    const Settings& GetSettings() const { return settings_; }
    // Pre-sizes storage for this many live tweens and timelines (start-up asks for 500 and 300).
    // Never a limit: more tweens grow the pools.
    void SetCapacity(int tweens, int sequences);
    int TweenCapacity() const;
    int SequenceCapacity() const;
    // Alive tweens and timelines (nested ones included).
    int ActiveTweens() const;
    int ActiveSequences() const;

    // [SECTION] Tweens through a getter and a setter
    // T is taken from `end`: float, Vec2, Vec3, Color or Quat (slerped the shortest way; a relative
    // end is applied after the start rotation). The getter is read once, when the tween starts; the
    // setter runs every frame it moves. If they reach into a scene object, SetLink it (and SetTarget
    // it to kill by target). Other modules build their own shortcuts on this (engine/ui/UiTweens.h).
    template <TweenValue T>
    TweenHandle To(std::type_identity_t<std::function<T()>> getter,
                   std::type_identity_t<std::function<void(T)>> setter, T end, float seconds);

    // [SECTION] Transform shortcuts
    // Target key: &transform. The tween dies when the transform's object is destroyed.
    TweenHandle Move(Transform& t, Vec3 end, float seconds); // world position
    TweenHandle MoveX(Transform& t, float end, float seconds);
    TweenHandle MoveY(Transform& t, float end, float seconds);
    TweenHandle MoveZ(Transform& t, float end, float seconds);
    TweenHandle LocalMove(Transform& t, Vec3 end, float seconds);
    TweenHandle LocalMoveX(Transform& t, float end, float seconds);
    TweenHandle LocalMoveY(Transform& t, float end, float seconds);
    TweenHandle LocalMoveZ(Transform& t, float end, float seconds);
    TweenHandle Rotate(Transform& t, Quat end, float seconds); // world rotation
    TweenHandle LocalRotate(Transform& t, Quat end, float seconds);
    // Euler degrees, applied Z then X then Y like Transform::SetLocalEulerAngles.
    TweenHandle LocalRotate(Transform& t, Vec3 endEulerDeg, float seconds,
                            RotateMode mode = RotateMode::Fast);
    TweenHandle Scale(Transform& t, float endUniform, float seconds); // local scale
    TweenHandle Scale(Transform& t, Vec3 end, float seconds);
    TweenHandle ScaleX(Transform& t, float end, float seconds);
    TweenHandle ScaleY(Transform& t, float end, float seconds);
    TweenHandle ScaleZ(Transform& t, float end, float seconds);

    // [SECTION] Material shortcuts
    // Target key: material.get(). Recolours every renderer sharing the material.
    TweenHandle Tint(const MaterialPtr& material, Color end, float seconds,
                     std::string_view property = "_Color");
    TweenHandle Fade(const MaterialPtr& material, float endAlpha, float seconds,
                     std::string_view property = "_Color");

    // [SECTION] Shakes
    // Local position (units) or local rotation (Euler degrees) swings around its start and returns
    // to it exactly at the end. vibrato: swings per second; randomness: degrees each swing may turn
    // from straight back (0..180); snapping rounds positions; fadeOut shrinks the swings to nothing.
    // Random numbers come from the context's seeded Random. Eases do not apply to shakes.
    TweenHandle ShakePosition(Transform& t, float seconds, Vec3 strength, int vibrato = 10,
                              float randomness = 90, bool snapping = false, bool fadeOut = true);
    TweenHandle ShakePosition(Transform& t, float seconds, float strength = 1, int vibrato = 10,
                              float randomness = 90, bool snapping = false, bool fadeOut = true);
    TweenHandle ShakeRotation(Transform& t, float seconds, Vec3 strengthDeg, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);
    TweenHandle ShakeRotation(Transform& t, float seconds, float strengthDeg = 90, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);

    // [SECTION] Rigid bodies
    // A position tween advanced on the physics step (TweenUpdate::Physics) by the step length, so
    // a moveTo that calls the body's move-to-position feeds the solver once per step. Hooks run in
    // the order subsystems were added: add the TweenManager before the physics subsystem and the
    // move lands in the same step. body is the target key.
    TweenHandle MoveBody(const void* body, std::function<Vec3()> position, std::function<void(Vec3)> moveTo,
                         Vec3 end, float seconds);

    // [SECTION] Timelines and delayed calls
    SequenceHandle Sequence();
    // Calls back after delay seconds, real time unless ignoreTimeScale is false.
    TweenHandle DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);

    // [SECTION] Control by target
    // Every live tween or timeline with this target key, nested ones included (a nested one is left
    // out by its timeline from then on). Returns how many. complete: Complete() them first (nested
    // ones jump to their end without callbacks).
    int Kill(const void* target, bool complete = false);
    int Kill(const MaterialPtr& material, bool complete = false) { return Kill(material.get(), complete); }
    // Completes the top-level ones (not nested) with this target. Returns how many.
    int Complete(const void* target, bool withCallbacks = true);
    int KillAll(bool complete = false);
    // A live, unfinished tween or timeline has this target.
    bool IsTweening(const void* target) const;

    // [SECTION] Frame (called by the context)
    void PhysicsStep(float stepSeconds) override;
    void Update(float deltaTime, float unscaledDeltaTime) override;

  private:
    template <class> friend class TweenControls;
    friend class TweenHandle;
    friend class SequenceHandle;
    using Playback = tween::detail::Playback;
    using TweenSlot = tween::detail::TweenSlot;
    using SequenceSlot = tween::detail::SequenceSlot;
    using SequenceEntry = tween::detail::SequenceEntry;
    enum class Place : uint8_t { At, Append, Join };

    // Used by the handles.
    Playback* Resolve(TweenId id);
    const Playback* Resolve(TweenId id) const;
    TweenSlot* ResolveTween(TweenId id);
    float DurationOf(TweenId id, bool includeLoops) const;
    void SetClock(TweenId id, TweenUpdate clock);
    void PauseNode(TweenId id, bool paused);
    void RestartNode(TweenId id, bool includeDelay);
    void CompleteNode(TweenId id, bool withCallbacks);
    void KillNode(TweenId id, bool complete);
    void StartFrom(TweenId id);
    void SeqAdd(TweenId seq, Place place, double at, TweenId child, const TweenManager* childOwner);
    void SeqAddCallback(TweenId seq, Place place, double at, std::function<void()> callback);
    void SeqAddInterval(TweenId seq, double seconds);
    void Warn(std::string_view what) const;

    // Making.
    uint32_t NewTween(uint8_t channel, uint8_t kind, float seconds);
    TweenHandle TweenAt(uint32_t index);
    TweenHandle TransformTween(Transform& t, uint8_t channel, int axis, const float* end, float seconds);
    void InitPlayback(Playback& p, float seconds, TweenId id);

    // Playing.
    Playback& Node(TweenId id);
    bool Gone(TweenId id);
    void Advance(float scaled, float unscaled, bool physicsPass);
    void AdvanceRoot(TweenId id, float dt);
    void Start(TweenId id);
    void StartSequence(uint32_t index);
    void Goto(TweenId id, double to, bool callbacks);
    void GotoTween(TweenId id, double to, bool callbacks);
    void GotoSequence(TweenId id, double to, bool callbacks);
    void RenderTween(TweenId id);
    void PlaySpan(TweenId seq, double from, double to, bool callbacks);
    void PlayChild(SequenceEntry& e, double to, bool callbacks);
    void EnterLoop(SequenceSlot& q, int loop, bool forward);
    void RewindChildren(SequenceSlot& q);
    void FastForwardChildren(SequenceSlot& q);
    void Finish(TweenId id);
    void Die(TweenId id);
    void Compact();
    void Release(TweenId id);

    Context* ctx_;
    std::shared_ptr<LifeToken> life_;
    Settings settings_;
    std::unique_ptr<tween::detail::SlotPool<TweenSlot>> tweens_;
    std::unique_ptr<tween::detail::SlotPool<SequenceSlot>> sequences_;
    std::vector<TweenId> roots_; // top-level tweens and timelines in the order they were made
    uint64_t serial_ = 0;        // tweens and timelines made so far
    int depth_ = 0;              // nesting of Advance; removal waits until it is back to 0
    int physicsRoots_ = 0;       // at least this many roots use the physics clock (exact after Compact)
    bool needsCompact_ = false;
};

} // namespace eng
