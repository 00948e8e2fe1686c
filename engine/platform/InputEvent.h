// One raw input event, from SDL or from a script; Input turns a frame's worth of them into the
// state game code polls. Positions are game pixels, bottom-left origin.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>

namespace eng {

// Keys the game may ask about. Escape doubles as the platform back key (Android's back button).
enum class Key : uint8_t {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Escape,
    Back = Escape,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Space,
    Return,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Count
};
inline constexpr int kKeyCount = static_cast<int>(Key::Count);
// "A", "Num5", "Escape", "F11"; "None" for anything else.
const char* KeyName(Key key);

enum class InputEventType : uint8_t {
    MouseDown,   // button 0..2 pressed at position
    MouseUp,     // button released at position
    MouseMove,   // pointer moved to position
    TouchDown,   // finger `id` touched at position
    TouchMove,   // finger moved to position
    TouchUp,     // finger lifted at position: a release
    TouchCancel, // the system took the finger away (a call, a gesture): not a release
    KeyDown,
    KeyUp,
    // The app lost its input (went to the background): every finger is cancelled and every
    // button and key let go, with no release reported.
    CancelAll,
};

struct InputEvent {
    InputEventType type = InputEventType::MouseMove;
    int button = 0;       // mouse button 0 left, 1 right, 2 middle
    int64_t fingerId = 0; // touches: the device's id for the finger, any value, stable while down
    Vec2 position{};
    Key key = Key::None;
    // Made by Input itself from an event of the other kind (touch from mouse or the reverse);
    // never emulated again.
    bool emulated = false;
};

} // namespace eng
