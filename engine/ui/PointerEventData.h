// What a pointer (the mouse button 0 or the first finger) is doing, handed to every UI event
// handler. Positions are screen pixels, lower-left origin, like Input's.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/UiSystem.h"

#include <cstdint>

namespace eng {

enum class PointerEvent : uint8_t {
    Enter,                   // the pointer came over the object (or a child)
    Exit,                    // ... and left it
    Down,                    // pressed on it
    Up,                      // released, sent to the object that got Down
    Click,                   // released over the same object that got Down, with no drag between
    InitializePotentialDrag, // pressed on something that may be dragged
    BeginDrag,               // moved past the drag threshold
    Drag,                    // every move while dragging
    EndDrag,                 // released (or cancelled) after dragging
};
const char* PointerEventName(PointerEvent e);

struct PointerEventData {
    // The event being delivered.
    PointerEvent event = PointerEvent::Down;
    // -1 for the mouse, else the finger's id.
    int pointerId = -1;
    Vec2 position{};      // now
    Vec2 delta{};         // since the previous frame
    Vec2 pressPosition{}; // where the press began
    // The topmost raycast target under the pointer now (graphic null when none).
    UiRaycastHit currentRaycast{};

    Ref<Object> pointerEnter;    // the hovered target
    Ref<Object> rawPointerPress; // the target pressed, handler or not
    Ref<Object> pointerPress;    // the object that took the press (down or click handler)
    Ref<Object> pointerDrag;     // the object that takes the drag
    bool eligibleForClick = false;
    bool dragging = false;
    // Off: drags begin at the first move (set from an InitializePotentialDrag handler).
    bool useDragThreshold = true;
    // Presses within 0.5 s of each other count up (double taps).
    int clickCount = 0;
    double clickTime = 0.0;

    // A handler that used the event tells the others that ran after it.
    bool used = false;
    void Use() { used = true; }
};

} // namespace eng
