/*
 * Sets the value-specific options of one tween, resolving the slot on each call so that a dead or
 * empty handle changes nothing. Easing and snapping can change at any time; relative is fixed once
 * the tween starts.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSlot.h"

namespace eng {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    TweenManager* m = Owner();
    if (auto* s = m ? m->ResolveTween(id_) : nullptr) {
        s->ease = ease;
        // Rendering prefers a curve over the named ease, so an old one must go.
        s->curve = nullptr;
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(EaseCurve curve) {
    TweenManager* m = Owner();
    if (auto* s = m ? m->ResolveTween(id_) : nullptr) s->curve = std::move(curve);
    return *this;
}

TweenHandle& TweenHandle::SetSnapping(bool snapping) {
    TweenManager* m = Owner();
    if (auto* s = m ? m->ResolveTween(id_) : nullptr) s->snapping = snapping;
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    TweenManager* m = Owner();
    if (auto* s = m ? m->ResolveTween(id_) : nullptr) {
        if (s->started)
            m->Warn("SetRelative() on a tween that already started does nothing");
        else
            s->relative = relative;
    }
    return *this;
}

TweenHandle& TweenHandle::From(bool relative) {
    TweenManager* m = Owner();
    if (auto* s = m ? m->ResolveTween(id_) : nullptr) {
        // Must precede StartFrom(), which starts the tween at once.
        if (relative && !s->started) s->relative = true;
        m->StartFrom(id_);
    }
    return *this;
}

} // namespace eng
