/*
 * Turns pointer events into pressed and hovered flags, a squash of the local scale and click
 * calls. The pointer handlers only record state; Update derives the colour from it each frame and
 * eases the graphic's tint towards it.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace eng {

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::Resolve(GetTransform()).interactable;
}

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

Color Button::StateColor() const {
    if (!IsInteractable()) return disabledColor;
    if (pressed_) return pressedColor;
    if (hovered_) return highlightedColor;
    return normalColor;
}

void Button::SetPressedLook(bool pressed) {
    Transform& t = GetTransform();
    // scaled_ lets the rest scale be saved once per press. Without it a second press would save
    // the shrunk scale: 1 becomes 0.94, then 0.8836, and release would restore 0.94.
    if (pressed && !scaled_ && pressedScale != 1.0f) {
        restScale_ = t.LocalScale();
        t.SetLocalScale(restScale_ * pressedScale);
        scaled_ = true;
    } else if (!pressed && scaled_) {
        t.SetLocalScale(restScale_);
        scaled_ = false;
    }
}

void Button::Click() {
    if (!IsInteractable()) return;
    ++clicks_;
    // By index and by copy: a listener may add listeners or clear them.
    for (size_t i = 0; i < listeners_.size(); ++i) {
        auto fn = listeners_[i];
        fn();
    }
    for (size_t i = 0; i < onClick.size(); ++i)
        onClick[i].Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    SetPressedLook(true);
}

// Has no interactable check, so a button disabled while held still gets its scale back.
void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    SetPressedLook(false);
}

void Button::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
}
void Button::OnPointerExit(PointerEventData&) {
    hovered_ = false;
}

void Button::OnPointerClick(PointerEventData& d) {
    d.Use();
    Click();
}

void Button::Update() {
    Graphic* g = Target();
    if (!g) return;
    Color target = StateColor();
    float dt = Ctx().GetTime().UnscaledDeltaTime();
    // Covers a share of the remaining gap: a 0.02 s frame with a 0.08 s fade closes a quarter of
    // it.
    float k = fadeDuration > 0.0f ? std::min(1.0f, dt / fadeDuration) : 1.0f;
    tint_ = Lerp(tint_, target, k);
    g->stateTint = tint_;
}

void Button::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    SetPressedLook(false);
}

} // namespace eng
