/*
 * Keeps a number within limits, shows it through the anchors of a fill and a handle, and reports
 * changes. A press or drag becomes a fraction of the area along the slider's axis, then takes the
 * same path as a value set from code: clamp and round, store, re-anchor, notify. The fraction
 * isn't stored but derived from value_ when needed.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace eng {

namespace {
bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
int AxisOf(Slider::Direction d) {
    return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft ? 0 : 1;
}
void SetAxis(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}
} // namespace

// The limits may come in either order: minValue 10 with maxValue 0 still clamps to 0..10.
float Slider::Clamped(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float t, bool notify) {
    SetValue(Lerp(minValue, maxValue, Clamp01(t)), notify);
}

void Slider::SetValue(float v, bool notify) {
    v = Clamped(v);
    bool changed = v != value_;
    value_ = v;
    // Runs even for an equal value, since the limits or the direction may have changed since the
    // last call.
    UpdateVisuals();
    if (!changed || !notify) return;
    for (size_t i = 0; i < listeners_.size(); ++i) {
        // The index and the copy let a listener add another while it runs: the vector may
        // reallocate, and the newcomer is called in this same pass.
        auto fn = listeners_[i];
        fn(value_);
    }
    for (auto& op : onValueChanged)
        op.InvokeWith(static_cast<int>(std::lround(value_)));
}

bool Slider::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::Resolve(GetTransform()).interactable;
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    int axis = AxisOf(direction);
    bool rev = Reversed(direction);
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        // At t = 0.25, LeftToRight spans anchors 0 to 0.25 and RightToLeft 0.75 to 1.
        if (rev)
            SetAxis(lo, axis, 1.0f - t);
        else
            SetAxis(hi, axis, t);
        fill->SetAnchors(lo, hi);
        fill->LayoutTree();
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        float at = rev ? 1.0f - t : t;
        SetAxis(lo, axis, at);
        // With both anchors equal on this axis, the handle's length along it is its plain
        // sizeDelta.
        SetAxis(hi, axis, at);
        handle->SetAnchors(lo, hi);
        handle->LayoutTree();
    }
}

void Slider::SetFromPointer(Vec2 screenPoint) {
    // Measured along the area the fill (or the handle) moves in: its parent's rect.
    const RectTransform* area = nullptr;
    if (RectTransform* f = fillRect.Get())
        area = f->GetTransform().Parent()
                   ? f->GetTransform().Parent()->GetObject().GetComponent<RectTransform>()
                   : nullptr;
    if (!area)
        if (RectTransform* h = handleRect.Get())
            area = h->GetTransform().Parent()
                       ? h->GetTransform().Parent()->GetObject().GetComponent<RectTransform>()
                       : nullptr;
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    const UiRect& r = area->Rect();
    Vec2 local = area->ScreenToLocal(screenPoint);
    int axis = AxisOf(direction);
    // r.x is the left edge relative to the pivot: with r.x = -100 and r.w = 200, local.x = -50
    // gives 0.25.
    float t =
        axis == 0 ? (r.w > 0.0f ? (local.x - r.x) / r.w : 0.0f) : (r.h > 0.0f ? (local.y - r.y) / r.h : 0.0f);
    t = Clamp01(t);
    SetNormalizedValue(Reversed(direction) ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& d) {
    if (!IsInteractable()) return;
    SetFromPointer(d.position);
}

void Slider::OnDrag(PointerEventData& d) {
    if (!IsInteractable()) return;
    SetFromPointer(d.position);
}

} // namespace eng
