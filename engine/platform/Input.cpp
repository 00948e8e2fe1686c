/*
 * Turns queued raw events into the touch, mouse and key state of one frame. PollInput clears the
 * one-frame flags, gathers events and applies them in order. An Apply method returns false when an
 * event would hide an earlier one in the same frame; ApplyOrDefer then puts it in nextDeferred_,
 * which heads the next poll. Mouse and touch events can be replayed as the other kind, marked
 * emulated so they are not turned back again.
 */
#include "engine/platform/Input.h"

#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"

namespace eng {

namespace {
constexpr size_t kEventReserve = 128;

bool IsMouse(InputEventType t) {
    return t == InputEventType::MouseDown || t == InputEventType::MouseUp || t == InputEventType::MouseMove;
}
bool IsTouch(InputEventType t) {
    return t == InputEventType::TouchDown || t == InputEventType::TouchMove || t == InputEventType::TouchUp ||
           t == InputEventType::TouchCancel;
}
bool IsKey(InputEventType t) {
    return t == InputEventType::KeyDown || t == InputEventType::KeyUp;
}
bool ValidButton(int b) {
    return b >= 0 && b < Input::kMouseButtons;
}
// Rejects None and Count, so an accepted key can index the key bitsets.
bool ValidKey(Key k) {
    return k != Key::None && static_cast<int>(k) < kKeyCount;
}
size_t KeyIndex(Key k) {
    return static_cast<size_t>(k);
}
// Ended and cancelled slots stay listed until the next BeginFrame, but FindTouch skips them.
bool Live(TouchPhase p) {
    return p != TouchPhase::Ended && p != TouchPhase::Canceled;
}
} // namespace

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    case TouchPhase::Canceled:
        return "Canceled";
    }
    return "?";
}

Input::Input(Context& ctx) : ctx_(ctx) {
    pending_.reserve(kEventReserve);
    nextDeferred_.reserve(kEventReserve);
    applying_.reserve(kEventReserve);
}

// Screen's flag wins when there is a Screen; multiTouch_ is only the fallback.
bool Input::MultiTouchEnabled() const {
    if (const Screen* s = ctx_.Find<Screen>()) return s->multiTouch;
    return multiTouch_;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    if (Screen* s = ctx_.Find<Screen>()) s->multiTouch = enabled;
    multiTouch_ = enabled;
}

bool Input::GetMouseButtonDown(int b) const {
    return ValidButton(b) && mouseDown_[static_cast<size_t>(b)];
}
bool Input::GetMouseButton(int b) const {
    return ValidButton(b) && mouseHeld_[static_cast<size_t>(b)];
}
bool Input::GetMouseButtonUp(int b) const {
    return ValidButton(b) && mouseUp_[static_cast<size_t>(b)];
}
bool Input::GetKeyDown(Key k) const {
    return ValidKey(k) && keyDown_[KeyIndex(k)];
}
bool Input::GetKey(Key k) const {
    return ValidKey(k) && keyHeld_[KeyIndex(k)];
}
bool Input::GetKeyUp(Key k) const {
    return ValidKey(k) && keyUp_[KeyIndex(k)];
}

void Input::Push(const InputEvent& event) {
    pending_.push_back(event);
}

// Queued like any other event, so it takes effect after those pushed before it.
void Input::CancelAll() {
    InputEvent e;
    e.type = InputEventType::CancelAll;
    Push(e);
}

void Input::PollInput() {
    BeginFrame();
    // Whichever of Window and Input polls first pumps SDL, so the subsystems' order does not
    // delay real events by a frame.
    if (Window* w = ctx_.Find<Window>()) w->PumpEvents();

    applying_.clear();
    // applying_ was just emptied, so the swap leaves nextDeferred_ empty. IsDeferred relies on
    // this: leftovers would make the waiting events hold themselves back again.
    applying_.swap(nextDeferred_);
    // Waiting events are older than the pushed ones, so they go first; the script's events come
    // last.
    applying_.insert(applying_.end(), pending_.begin(), pending_.end());
    pending_.clear();
    script_.TakeFrame(applying_);
    for (const InputEvent& e : applying_)
        ApplyOrDefer(e);
}

void Input::BeginFrame() {
    ++polledFrames_;
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    keyDown_.reset();
    keyUp_.reset();
    anyKeyDown_ = false;
    // Packs the live touches to the front in their old order. With slots held, ended, held, the
    // third moves to index 1 and the count becomes 2. kept never passes i, so no unread slot is
    // overwritten.
    int kept = 0;
    for (int i = 0; i < touchCount_; ++i) {
        TouchSlot s = touches_[static_cast<size_t>(i)];
        if (!Live(s.touch.phase)) continue;
        s.touch.phase = TouchPhase::Stationary;
        s.touch.deltaPosition = {};
        touches_[static_cast<size_t>(kept++)] = s;
    }
    touchCount_ = kept;
}

bool Input::IsDeferred(const InputEvent& e) const {
    // Once an event of a finger, the mouse or a key waits, everything after it on the same
    // channel waits too, so the order of a player's actions survives.
    for (const InputEvent& d : nextDeferred_) {
        // CancelAll affects every channel, so it waits behind any deferred event, and later events
        // wait behind it.
        if (d.type == InputEventType::CancelAll || e.type == InputEventType::CancelAll) return true;
        if (IsMouse(d.type) && IsMouse(e.type)) return true;
        // Each finger is its own channel: one that waits does not hold up the others.
        if (IsTouch(d.type) && IsTouch(e.type) && d.fingerId == e.fingerId) return true;
        if (IsKey(d.type) && IsKey(e.type) && d.key == e.key) return true;
    }
    return false;
}

void Input::ApplyOrDefer(const InputEvent& e) {
    // IsDeferred must be asked first, because Apply would change the state ahead of an older event
    // that still waits.
    if (IsDeferred(e) || !Apply(e)) nextDeferred_.push_back(e);
}

bool Input::Apply(const InputEvent& e) {
    if (IsMouse(e.type)) return ApplyMouse(e);
    if (IsTouch(e.type)) return ApplyTouch(e);
    if (IsKey(e.type)) return ApplyKey(e);
    // Whatever the three checks above do not claim ends up here, so a new event type needs its own
    // branch or it will cancel everything.
    ApplyCancelAll();
    return true;
}

// The copy may itself be deferred, separately from the event it came from; its emulated mark goes
// with it into the next frame.
void Input::Emulate(const InputEvent& from, InputEventType as) {
    InputEvent e = from;
    e.type = as;
    e.emulated = true;
    if (IsTouch(as)) e.fingerId = kMouseFinger;
    if (IsMouse(as)) e.button = 0;
    ApplyOrDefer(e);
}

bool Input::ApplyMouse(const InputEvent& e) {
    const bool asTouch = mouseEmulatesTouch && !e.emulated;
    if (e.type == InputEventType::MouseMove) {
        mousePosition_ = e.position;
        if (asTouch && mouseHeld_[0]) Emulate(e, InputEventType::TouchMove);
        return true;
    }
    if (!ValidButton(e.button)) return true;
    const size_t b = static_cast<size_t>(e.button);
    if (e.type == InputEventType::MouseDown) {
        if (mouseHeld_[b]) return true;
        // Press, release, press in one poll takes three frames: the first press shows now, the
        // release waits because mouseDown_ is set, and the second press waits again because
        // mouseUp_ is set in the release's frame.
        if (mouseUp_[b]) return false;
        mouseHeld_[b] = mouseDown_[b] = true;
        mousePosition_ = e.position;
        if (asTouch && b == 0) Emulate(e, InputEventType::TouchDown);
        return true;
    }
    // Also swallows the real release that arrives after a cancel has already let the button go.
    if (!mouseHeld_[b]) return true;
    if (mouseDown_[b]) return false;
    mouseHeld_[b] = false;
    mouseUp_[b] = true;
    mousePosition_ = e.position;
    if (asTouch && b == 0) Emulate(e, InputEventType::TouchUp);
    return true;
}

int Input::FindTouch(int64_t deviceId) const {
    for (int i = 0; i < touchCount_; ++i) {
        const TouchSlot& s = touches_[static_cast<size_t>(i)];
        if (s.deviceId == deviceId && Live(s.touch.phase)) return i;
    }
    return -1;
}

// Ended touches still hold their number this frame: with 0 just ended and 1 held, a new finger
// gets 2; a frame later it would get 0. The search ends because touchCount_ is finite.
int Input::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = false;
        for (int i = 0; i < touchCount_ && !used; ++i)
            used = touches_[static_cast<size_t>(i)].touch.fingerId == id;
        if (!used) return id;
    }
}

bool Input::ApplyTouch(const InputEvent& e) {
    const bool drivesMouse = touchEmulatesMouse && !e.emulated;
    if (e.type == InputEventType::TouchDown) {
        // A second down for a finger that is already live is dropped.
        if (FindTouch(e.fingerId) >= 0) return true;
        int live = 0;
        for (int i = 0; i < touchCount_; ++i) {
            const TouchSlot& s = touches_[static_cast<size_t>(i)];
            // The same finger lifted and pressed again within one frame: the new press shows next
            // frame, so game code sees the end of the old touch first.
            if (s.deviceId == e.fingerId) return false;
            live += Live(s.touch.phase) ? 1 : 0;
        }
        // Ended touches count towards kMaxTouches but not towards live, so with multi-touch off a
        // new finger may go down in the frame the old one ends.
        if ((live > 0 && !MultiTouchEnabled()) || touchCount_ == kMaxTouches) return true;
        TouchSlot& s = touches_[static_cast<size_t>(touchCount_)];
        s.deviceId = e.fingerId;
        s.touch.fingerId = FreeFingerId();
        s.touch.position = e.position;
        s.touch.deltaPosition = {};
        s.touch.phase = TouchPhase::Began;
        ++touchCount_;
        // Only a finger going down can become primary. When the primary lifts, one already held
        // does not take over the mouse.
        if (drivesMouse && !hasPrimaryFinger_) {
            hasPrimaryFinger_ = true;
            primaryFinger_ = e.fingerId;
            Emulate(e, InputEventType::MouseDown);
        }
        return true;
    }

    int i = FindTouch(e.fingerId);
    if (i < 0) return true;
    Touch& t = touches_[static_cast<size_t>(i)].touch;
    const bool primary = drivesMouse && hasPrimaryFinger_ && primaryFinger_ == e.fingerId;
    if (e.type == InputEventType::TouchMove) {
        if (t.phase == TouchPhase::Began) {
            // Keeps phase Began and a zero delta, so the first frame still reads as a press, at
            // the newest position.
            t.position = e.position;
        } else if (!(e.position == t.position)) {
            // Moves within one frame add up: from x 10 to 13 and then 18 gives 3 + 5 = 8.
            t.deltaPosition += e.position - t.position;
            t.position = e.position;
            t.phase = TouchPhase::Moved;
        }
        if (primary) Emulate(e, InputEventType::MouseMove);
        return true;
    }
    // A finger has to be seen down for one frame before it can end.
    if (t.phase == TouchPhase::Began) return false;
    if (e.type == InputEventType::TouchUp) {
        // The lift may carry a last bit of movement, which is added before the phase changes.
        t.deltaPosition += e.position - t.position;
        t.position = e.position;
        t.phase = TouchPhase::Ended;
        if (primary) {
            hasPrimaryFinger_ = false;
            Emulate(e, InputEventType::MouseUp);
        }
        return true;
    }
    // The event's position is ignored, so the touch stays where it was last seen; a scripted
    // cancel carries only a default position.
    t.phase = TouchPhase::Canceled;
    if (primary) {
        hasPrimaryFinger_ = false;
        // Cleared directly rather than through an emulated MouseUp, which would set mouseUp_ and
        // read as a click.
        mouseHeld_[0] = false;
    }
    return true;
}

// Follows the same one-change-per-frame rule as the mouse buttons; a KeyDown for a held key is
// dropped, so auto-repeat gives no new press.
bool Input::ApplyKey(const InputEvent& e) {
    if (!ValidKey(e.key)) return true;
    const size_t k = KeyIndex(e.key);
    if (e.type == InputEventType::KeyDown) {
        if (keyHeld_[k]) return true;
        if (keyUp_[k]) return false;
        keyHeld_[k] = keyDown_[k] = true;
        anyKeyDown_ = true;
        return true;
    }
    if (!keyHeld_[k]) return true;
    if (keyDown_[k]) return false;
    keyHeld_[k] = false;
    keyUp_[k] = true;
    return true;
}

void Input::ApplyCancelAll() {
    for (int i = 0; i < touchCount_; ++i) {
        TouchSlot& s = touches_[static_cast<size_t>(i)];
        if (s.touch.phase == TouchPhase::Began) {
            // Seen down this frame; the cancel follows on the next.
            InputEvent c;
            c.type = InputEventType::TouchCancel;
            c.fingerId = s.deviceId;
            nextDeferred_.push_back(c);
        } else if (Live(s.touch.phase)) {
            s.touch.phase = TouchPhase::Canceled;
        }
    }
    // The held flags are cleared without setting the up flags, so no release is seen. Down flags
    // set earlier in this poll stay until the next BeginFrame.
    hasPrimaryFinger_ = false;
    mouseHeld_.fill(false);
    keyHeld_.reset();
}

} // namespace eng
