// engine/tween: tweens, timelines (sequences), easings, loops, shakes and delayed calls.
//
//   Ease.h            named easing curves, parsing their names, response-curve eases
//   TweenControls.h   what every tween and timeline can do: delay, loops, clock, link, callbacks,
//                     pause/play/restart/complete/kill; LoopType, TweenUpdate
//   TweenHandle.h     a tween of a value: ease, relative, from, snapping
//   SequenceHandle.h  a timeline: tweens and callbacks at offsets, append, join, intervals
//   TweenManager.h    the subsystem (ctx.Add<eng::TweenManager>()) and the whole making and
//                     control surface: settings, capacity, To<T>() for any value kind, transform,
//                     material and rigid-body shortcuts, shakes, timelines, delayed calls,
//                     kill/complete by target, the frame hooks
//   Tween.h           this file: everything above, and the current context's manager
//
// A timeline, word for word ("at 1.3 s call X, at 2 s move over 0.5 s with sine-out"):
//   auto& tweens = eng::tween::Manager();
//   tweens.Sequence()
//       .InsertCallback(1.3f, [this] { X(); })
//       .Insert(2.0f, tweens.Move(GetTransform(), target, 0.5f).SetEase(eng::Ease::OutSine))
//       .OnComplete([this] { Done(); })
//       .SetLink(GetObject().SelfRef());
//
// Other modules add shortcuts for their own types on top of To(), without touching this module
// (engine/ui/UiTweens.h does so for canvas groups, graphics, sliders and rectangles):
//   namespace eng::tween {
//   TweenHandle Fade(Panel& panel, float alpha, float seconds) {
//       return panel.Ctx()
//           .Get<TweenManager>()
//           .To([&panel] { return panel.alpha; }, [&panel](float a) { panel.alpha = a; }, alpha, seconds)
//           .SetTarget(&panel)         // so Kill(&panel) finds it
//           .SetLink(panel.SelfRef()); // so it dies before &panel dangles
//   }}
#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenControls.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"

namespace eng::tween {

// Context::Current().Get<TweenManager>(): the manager game code makes its tweens with.
TweenManager& Manager();

} // namespace eng::tween
