// engine/tween: tweens, timelines (sequences), easings, loops, shakes and delayed calls.
//
//   Ease.h            named easing curves, parsing their names, response-curve eases
//   TweenControls.h   what every tween and timeline can do: delay, loops, clock, link, callbacks,
//                     pause/play/restart/complete/kill; LoopType, TweenUpdate
//   TweenHandle.h     a tween of a value: ease, relative, from, snapping
//   SequenceHandle.h  a timeline: tweens and callbacks at offsets, append, join, intervals
//   TweenManager.h    the subsystem (ctx.Add<eng::TweenManager>()), settings, capacity, every way
//                     to make a tween, kill/complete by target, the frame hooks
//   Tween.h           this file: the game-facing functions below, on the current context
//
// A timeline, word for word ("at 1.3 s call X, at 2 s move over 0.5 s with sine-out"):
//   eng::tween::Sequence()
//       .InsertCallback(1.3f, [this] { X(); })
//       .Insert(2.0f, eng::tween::Move(GetTransform(), target, 0.5f).SetEase(eng::Ease::OutSine))
//       .OnComplete([this] { Done(); })
//       .SetLink(GetObject().SelfRef());
//
// Other modules add shortcuts for their own types on top of To(), without touching this module:
//   namespace eng::tween {
//   TweenHandle Fade(CanvasGroup& g, float alpha, float seconds) {
//       return To([&g] { return g.Alpha(); }, [&g](float a) { g.SetAlpha(a); }, alpha, seconds)
//           .SetTarget(&g)        // so Kill(&g) finds it
//           .SetLink(g.SelfRef()); // so it dies before &g dangles
//   }}
#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenControls.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"

namespace eng::tween {

// Every function below acts on Context::Current().Get<TweenManager>() and has the contract of the
// TweenManager member of the same name.

// [SECTION] The manager
TweenManager& Manager();

// [SECTION] Getter and setter tweens
TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end, float seconds);
TweenHandle To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float seconds);
TweenHandle To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float seconds);
TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float seconds);
TweenHandle To(std::function<Quat()> getter, std::function<void(Quat)> setter, Quat end, float seconds);

// [SECTION] Transforms (target key &transform; they die with the transform's object)
TweenHandle Move(Transform& t, Vec3 end, float seconds);
TweenHandle MoveX(Transform& t, float end, float seconds);
TweenHandle MoveY(Transform& t, float end, float seconds);
TweenHandle MoveZ(Transform& t, float end, float seconds);
TweenHandle LocalMove(Transform& t, Vec3 end, float seconds);
TweenHandle LocalMoveX(Transform& t, float end, float seconds);
TweenHandle LocalMoveY(Transform& t, float end, float seconds);
TweenHandle LocalMoveZ(Transform& t, float end, float seconds);
TweenHandle Rotate(Transform& t, Quat end, float seconds);
TweenHandle LocalRotate(Transform& t, Quat end, float seconds);
TweenHandle LocalRotate(Transform& t, Vec3 endEulerDeg, float seconds, RotateMode mode = RotateMode::Fast);
TweenHandle Scale(Transform& t, float endUniform, float seconds);
TweenHandle Scale(Transform& t, Vec3 end, float seconds);
TweenHandle ScaleX(Transform& t, float end, float seconds);
TweenHandle ScaleY(Transform& t, float end, float seconds);
TweenHandle ScaleZ(Transform& t, float end, float seconds);

// [SECTION] Materials (target key material.get())
TweenHandle Tint(const MaterialPtr& material, Color end, float seconds, std::string_view property = "_Color");
TweenHandle Fade(const MaterialPtr& material, float endAlpha, float seconds,
                 std::string_view property = "_Color");

// [SECTION] Shakes
TweenHandle ShakePosition(Transform& t, float seconds, Vec3 strength, int vibrato = 10, float randomness = 90,
                          bool snapping = false, bool fadeOut = true);
TweenHandle ShakePosition(Transform& t, float seconds, float strength = 1, int vibrato = 10,
                          float randomness = 90, bool snapping = false, bool fadeOut = true);
TweenHandle ShakeRotation(Transform& t, float seconds, Vec3 strengthDeg, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
TweenHandle ShakeRotation(Transform& t, float seconds, float strengthDeg = 90, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);

// [SECTION] Rigid bodies (advanced on the physics step)
TweenHandle MoveBody(const void* body, std::function<Vec3()> position, std::function<void(Vec3)> moveTo,
                     Vec3 end, float seconds);

// [SECTION] Timelines and delayed calls
SequenceHandle Sequence();
// Real time by default: it fires while the game is paused.
TweenHandle DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);

// [SECTION] Control by target
int Kill(const void* target, bool complete = false);
int Kill(const MaterialPtr& material, bool complete = false);
int Complete(const void* target, bool withCallbacks = true);
int KillAll(bool complete = false);
bool IsTweening(const void* target);

} // namespace eng::tween
