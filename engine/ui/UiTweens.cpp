/*
 * Builds tweens that read and write one component property through a pair of lambdas. Each
 * function passes getter, setter, end value and duration to the context's TweenManager, then sends
 * the handle through Keyed, which ties it to the component. The lambdas hold the component by
 * reference, so the tween must not outlive it.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace eng::tween {

namespace {
TweenManager& ManagerOf(Component& c) {
    return c.Ctx().Get<TweenManager>();
}

// Keyed by the most derived pointer the caller holds, which is what they pass to Kill.
template <class T> TweenHandle Keyed(TweenHandle handle, T& c) {
    // T is the calling function's parameter type, so a derived graphic is keyed by the address of
    // its Graphic part.
    handle.SetTarget(static_cast<const void*>(&c)).SetLink(c.SelfRef());
    return handle;
}
} // namespace

TweenHandle Fade(CanvasGroup& g, float alpha, float seconds) {
    return Keyed(ManagerOf(g).To([&g] { return g.alpha; }, [&g](float a) { g.alpha = a; }, alpha, seconds),
                 g);
}

TweenHandle Fade(Graphic& g, float alpha, float seconds) {
    return Keyed(
        ManagerOf(g).To([&g] { return g.color.a; }, [&g](float a) { g.color.a = a; }, alpha, seconds), g);
}

// Writes alpha along with the colour, so a Fade running on the same graphic competes with it for
// color.a.
TweenHandle Tint(Graphic& g, Color color, float seconds) {
    return Keyed(ManagerOf(g).To([&g] { return g.color; }, [&g](Color c) { g.color = c; }, color, seconds),
                 g);
}

TweenHandle Value(Slider& s, float value, float seconds) {
    return Keyed(
        ManagerOf(s).To([&s] { return s.Value(); }, [&s](float v) { s.SetValue(v); }, value, seconds), s);
}

TweenHandle AnchorX(RectTransform& r, float x, float seconds) {
    return Keyed(ManagerOf(r).To([&r] { return r.anchoredPosition.x; },
                                 [&r](float v) {
                                     // Leaves y untouched, so something else can move it
                                     // meanwhile; Layout then applies the change without waiting
                                     // for the frame's pass.
                                     r.anchoredPosition.x = v;
                                     r.Layout();
                                 },
                                 x, seconds),
                 r);
}

TweenHandle AnchorPos(RectTransform& r, Vec2 p, float seconds) {
    return Keyed(ManagerOf(r).To([&r] { return r.anchoredPosition; },
                                 [&r](Vec2 v) {
                                     r.anchoredPosition = v;
                                     r.Layout();
                                 },
                                 p, seconds),
                 r);
}

} // namespace eng::tween
