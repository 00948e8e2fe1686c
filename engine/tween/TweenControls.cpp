/*
 * Turns calls on a handle into reads and writes of one playback slot in the manager. Owner() gives
 * nullptr once the manager is gone and Resolve() once the tween is dead or its slot reused, so
 * both are asked anew on each call and a dead handle falls through to a default answer. Plain
 * settings are written straight into the slot. Pausing, restarting, completing, killing and
 * changing the clock go through the manager, which has nesting and counts to look after.
 */
#include "engine/tween/TweenControls.h"

#include "engine/tween/Playback.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace eng {

using tween::detail::Playback;
using tween::detail::State;

template <class Self> bool TweenControls<Self>::IsActive() const {
    TweenManager* m = Owner();
    return m && m->Resolve(id_);
}

template <class Self> bool TweenControls<Self>::IsPlaying() const {
    TweenManager* m = Owner();
    const Playback* p = m ? m->Resolve(id_) : nullptr;
    return p && p->state == State::Running && !p->paused;
}

template <class Self> bool TweenControls<Self>::IsComplete() const {
    TweenManager* m = Owner();
    const Playback* p = m ? m->Resolve(id_) : nullptr;
    return p && p->state == State::Completed;
}

template <class Self> float TweenControls<Self>::Duration(bool includeLoops) const {
    TweenManager* m = Owner();
    return m ? m->DurationOf(id_, includeLoops) : 0.0f;
}

template <class Self> float TweenControls<Self>::Elapsed(bool includeLoops) const {
    TweenManager* m = Owner();
    const Playback* p = m ? m->Resolve(id_) : nullptr;
    if (!p) return 0.0f;
    // A zero duration must leave here, before the division below. With a duration of 1, position
    // 2.5 gives k = 2 and 0.5 s, while position 2.0 gives k = 1 and 1.0 s.
    if (includeLoops || p->duration <= 0.0f || p->position <= 0.0) return static_cast<float>(p->position);
    // Same boundary rule as playback: the end of a loop belongs to that loop.
    double k = std::max(0.0, std::ceil(p->position / p->duration) - 1.0);
    // Keeps rounding in the quotient from naming a loop past the last one.
    if (!p->Endless()) k = std::min(k, static_cast<double>(p->loops - 1));
    return static_cast<float>(p->position - k * p->duration);
}

template <class Self> Self& TweenControls<Self>::SetDelay(float seconds) {
    TweenManager* m = Owner();
    if (Playback* p = m ? m->Resolve(id_) : nullptr) {
        // NaN, infinity and negative values all become no delay.
        p->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
        // Before the start this sets the wait anew, even one partly served. Afterwards only the
        // stored delay changes, and Restart() picks it up.
        if (!p->started) p->delayLeft = p->delay;
    }
    return This();
}

template <class Self> Self& TweenControls<Self>::SetLoops(int loops, LoopType type) {
    TweenManager* m = Owner();
    if (Playback* p = m ? m->Resolve(id_) : nullptr) {
        // Any negative count becomes -1, the endless mark, and 0 becomes 1.
        p->loops = loops < 0 ? -1 : std::max(1, loops);
        p->loopType = type;
    }
    return This();
}

template <class Self> Self& TweenControls<Self>::SetUpdate(bool independentOfTimeScale) {
    return SetUpdate(independentOfTimeScale ? TweenUpdate::Unscaled : TweenUpdate::Scaled);
}

template <class Self> Self& TweenControls<Self>::SetUpdate(TweenUpdate clock) {
    if (TweenManager* m = Owner()) m->SetClock(id_, clock);
    return This();
}

template <class Self> Self& TweenControls<Self>::SetAutoKill(bool autoKill) {
    TweenManager* m = Owner();
    // Finish() reads the flag after OnComplete has run, so that callback can still decide whether
    // the tween stays.
    if (Playback* p = m ? m->Resolve(id_) : nullptr) p->autoKill = autoKill;
    return This();
}

template <class Self> Self& TweenControls<Self>::SetTarget(const void* key) {
    TweenManager* m = Owner();
    if (Playback* p = m ? m->Resolve(id_) : nullptr) p->target = key;
    return This();
}

template <class Self> Self& TweenControls<Self>::SetLink(Ref<Object> object) {
    TweenManager* m = Owner();
    if (Playback* p = m ? m->Resolve(id_) : nullptr) {
        p->linkObject = std::move(object);
        // The flag tells "never linked" from "linked to something now gone". Linking an object
        // that is already destroyed therefore kills the tween at the next pass.
        p->linkedObject = true;
    }
    return This();
}

template <class Self> Self& TweenControls<Self>::SetLink(Ref<Component> component) {
    TweenManager* m = Owner();
    if (Playback* p = m ? m->Resolve(id_) : nullptr) {
        p->linkComponent = std::move(component);
        p->linkedComponent = true;
    }
    return This();
}

template <class Self> Self& TweenControls<Self>::OnComplete(std::function<void()> callback) {
    TweenManager* m = Owner();
    if (Playback* p = m ? m->Resolve(id_) : nullptr) p->onComplete = std::move(callback);
    return This();
}

template <class Self> Self& TweenControls<Self>::OnUpdate(std::function<void()> callback) {
    TweenManager* m = Owner();
    if (Playback* p = m ? m->Resolve(id_) : nullptr) p->onUpdate = std::move(callback);
    return This();
}

template <class Self> Self& TweenControls<Self>::OnStepComplete(std::function<void()> callback) {
    TweenManager* m = Owner();
    if (Playback* p = m ? m->Resolve(id_) : nullptr) p->onStepComplete = std::move(callback);
    return This();
}

template <class Self> Self& TweenControls<Self>::OnKill(std::function<void()> callback) {
    TweenManager* m = Owner();
    if (Playback* p = m ? m->Resolve(id_) : nullptr) p->onKill = std::move(callback);
    return This();
}

template <class Self> Self& TweenControls<Self>::Pause() {
    if (TweenManager* m = Owner()) m->PauseNode(id_, true);
    return This();
}

template <class Self> Self& TweenControls<Self>::Play() {
    if (TweenManager* m = Owner()) m->PauseNode(id_, false);
    return This();
}

template <class Self> Self& TweenControls<Self>::Restart(bool includeDelay) {
    if (TweenManager* m = Owner()) m->RestartNode(id_, includeDelay);
    return This();
}

template <class Self> void TweenControls<Self>::Complete(bool withCallbacks) {
    if (TweenManager* m = Owner()) m->CompleteNode(id_, withCallbacks);
}

template <class Self> void TweenControls<Self>::Kill(bool complete) {
    if (TweenManager* m = Owner()) m->KillNode(id_, complete);
}

// The member bodies live in this .cpp, so other files can link only against the types instantiated
// here; a new kind of handle needs its own line.
template class TweenControls<TweenHandle>;
template class TweenControls<SequenceHandle>;

} // namespace eng
