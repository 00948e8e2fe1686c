/*
 * Holds a timeline of input events sorted by frame. The builder calls write at a cursor that Wait
 * moves forward, and return the script so that calls can be chained. TakeFrame hands out what is
 * due and advances nextFrame_ by one per call, so playback follows the number of calls, not real
 * time.
 */
#include "engine/platform/InputScript.h"

#include <algorithm>

namespace eng {

namespace {
InputEvent Pointer(InputEventType type, Vec2 p, int button = 0, int64_t finger = 0) {
    InputEvent e;
    e.type = type;
    e.position = p;
    e.button = button;
    e.fingerId = finger;
    return e;
}
InputEvent KeyEvent(InputEventType type, Key key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}
} // namespace

InputScript::InputScript() {
    entries_.reserve(64);
}

InputScript& InputScript::Wait(int frames) {
    // A negative count is treated as 0, so the cursor cannot be moved back this way.
    cursor_ = Cursor() + std::max(frames, 0);
    return *this;
}

int InputScript::CursorOffset() const {
    return static_cast<int>(Cursor() - nextFrame_);
}

// upper_bound places the event after others of the same frame, so they play in the order they were
// added. With frames 1, 2, 2, 5, a new 2 goes in at index 3.
void InputScript::Put(int64_t frame, const InputEvent& e) {
    auto at = std::upper_bound(entries_.begin(), entries_.end(), frame,
                               [](int64_t f, const Entry& en) { return f < en.frame; });
    entries_.insert(at, Entry{frame, e});
}

InputScript& InputScript::Add(const InputEvent& event) {
    Put(Cursor(), event);
    return *this;
}

InputScript& InputScript::MouseDown(Vec2 p, int button) {
    return Add(Pointer(InputEventType::MouseDown, p, button));
}
InputScript& InputScript::MouseMove(Vec2 p) {
    return Add(Pointer(InputEventType::MouseMove, p));
}
InputScript& InputScript::MouseUp(Vec2 p, int button) {
    return Add(Pointer(InputEventType::MouseUp, p, button));
}
InputScript& InputScript::TouchDown(int64_t id, Vec2 p) {
    return Add(Pointer(InputEventType::TouchDown, p, 0, id));
}
InputScript& InputScript::TouchMove(int64_t id, Vec2 p) {
    return Add(Pointer(InputEventType::TouchMove, p, 0, id));
}
InputScript& InputScript::TouchUp(int64_t id, Vec2 p) {
    return Add(Pointer(InputEventType::TouchUp, p, 0, id));
}
InputScript& InputScript::TouchCancel(int64_t id) {
    return Add(Pointer(InputEventType::TouchCancel, {}, 0, id));
}
InputScript& InputScript::KeyDown(Key key) {
    return Add(KeyEvent(InputEventType::KeyDown, key));
}
InputScript& InputScript::KeyUp(Key key) {
    return Add(KeyEvent(InputEventType::KeyUp, key));
}

// Press and release fall on successive frames, and the last Wait starts the next action on a fresh
// frame.
InputScript& InputScript::Click(Vec2 p, int button) {
    MouseDown(p, button).Wait();
    return MouseUp(p, button).Wait();
}

InputScript& InputScript::Tap(int64_t id, Vec2 p) {
    TouchDown(id, p).Wait();
    return TouchUp(id, p).Wait();
}

InputScript& InputScript::KeyPress(Key key) {
    KeyDown(key).Wait();
    return KeyUp(key).Wait();
}

InputScript& InputScript::MouseDrag(Vec2 from, Vec2 to, int moveFrames, int button) {
    // At least one move, which also keeps the division below from dividing by zero.
    moveFrames = std::max(moveFrames, 1);
    MouseDown(from, button).Wait();
    // Starts at 1 because the press already happened at from. From x 0 to 8 in 4 moves gives 2, 4,
    // 6, 8, and the whole drag moves the cursor on by 1 + 4 + 1 = 6 frames.
    for (int i = 1; i <= moveFrames; ++i)
        MouseMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moveFrames))).Wait();
    return MouseUp(to, button).Wait();
}

InputScript& InputScript::TouchDrag(int64_t id, Vec2 from, Vec2 to, int moveFrames) {
    moveFrames = std::max(moveFrames, 1);
    TouchDown(id, from).Wait();
    for (int i = 1; i <= moveFrames; ++i)
        TouchMove(id, from + (to - from) * (static_cast<float>(i) / static_cast<float>(moveFrames))).Wait();
    // The release repeats the last move's target, so lifting the finger adds no real movement.
    return TouchUp(id, to).Wait();
}

void InputScript::TakeFrame(std::vector<InputEvent>& out) {
    size_t n = 0;
    // Stops at the first later entry, which is enough only because Put keeps the list sorted;
    // overdue entries are taken too.
    while (n < entries_.size() && entries_[n].frame <= nextFrame_)
        out.push_back(entries_[n++].event);
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(n));
    ++nextFrame_;
}

void InputScript::Clear() {
    entries_.clear();
    // The playback position is kept, so new events are placed from the next frame to be taken.
    cursor_ = nextFrame_;
}

} // namespace eng
