// Tweens of UI properties, on the tween module's getter/setter tweens. Each one's target key is
// the component it animates (tween::Manager().Kill(&group) stops a fade) and it is linked to it, so it dies
// with it. They run on the tween module's default clock: call .SetUpdate(true) on the handle for
// menus that must move while the game is paused (time scale 0).
#pragma once

#include "engine/tween/TweenHandle.h"

namespace eng {

class CanvasGroup;
class Graphic;
class RectTransform;
class Slider;
class Text;

namespace tween {

// [SECTION] Fades and colours
// CanvasGroup::alpha to `alpha` (0..1).
TweenHandle Fade(CanvasGroup& group, float alpha, float seconds);
// The graphic's colour alpha (an image's or a text's) to `alpha`.
TweenHandle Fade(Graphic& graphic, float alpha, float seconds);
// The graphic's whole colour, alpha included.
TweenHandle Tint(Graphic& graphic, Color color, float seconds);

// [SECTION] Values and positions
// The slider's value (in its own range), listeners notified as it moves.
TweenHandle Value(Slider& slider, float value, float seconds);
// RectTransform::anchoredPosition.x, in UI units.
TweenHandle AnchorX(RectTransform& rect, float x, float seconds);
TweenHandle AnchorPos(RectTransform& rect, Vec2 position, float seconds);

} // namespace tween
} // namespace eng
