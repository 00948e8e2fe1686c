// What the player is doing this frame: touches, mouse buttons and keys, polled by game code.
// Input is rebuilt once per frame in PollInput from raw events: those the platform window pushes
// (SDL) and those of the InputScript (tests, headless runs, the bot). It needs no SDL at all.
//
// Every press is seen: a press and release that arrive in the same frame show as a press this
// frame and a release the next one. Positions are game pixels, bottom-left origin (Screen).
#pragma once

#include "engine/core/Context.h"
#include "engine/platform/InputEvent.h"
#include "engine/platform/InputScript.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

namespace eng {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };
const char* TouchPhaseName(TouchPhase phase);

struct Touch {
    // Small and reused like a phone's: the lowest index free when the finger went down (0 for
    // the first finger), whatever id the device gave it.
    int fingerId = 0;
    Vec2 position{};
    Vec2 deltaPosition{}; // movement since the previous frame; zero on Began
    TouchPhase phase = TouchPhase::Began;
};

class Input : public Subsystem {
  public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kMouseButtons = 3;
    // The device id a mouse-emulated finger goes down with.
    static constexpr int64_t kMouseFinger = INT64_MIN;

    explicit Input(Context& ctx);

    // [SECTION] Touches
    // Fingers down this frame, plus those that ended or were cancelled this frame (listed once
    // with that phase, gone the next frame). Order: the order they went down.
    int TouchCount() const { return touchCount_; }
    const Touch& GetTouch(int index) const { return touches_[static_cast<size_t>(index)].touch; }
    // Off (the default): only one finger at a time is tracked; others are ignored until lifted
    // and pressed again. Stored in Screen::multiTouch when the context has a Screen.
    bool MultiTouchEnabled() const;
    void SetMultiTouchEnabled(bool enabled);

    // [SECTION] Mouse: button 0 left, 1 right, 2 middle; other numbers read as not pressed.
    bool GetMouseButtonDown(int button) const; // pressed this frame
    bool GetMouseButton(int button) const;     // held
    bool GetMouseButtonUp(int button) const;   // released this frame
    Vec2 MousePosition() const { return mousePosition_; }

    // [SECTION] Keyboard
    bool GetKeyDown(Key key) const; // pressed this frame
    bool GetKey(Key key) const;     // held
    bool GetKeyUp(Key key) const;   // released this frame
    bool AnyKeyDown() const { return anyKeyDown_; }

    // [SECTION] Emulation between mouse and touch
    // Mouse button 0 also acts as a finger: set when an emulated phone runs on a desktop, so the
    // touch code paths get a player.
    bool mouseEmulatesTouch = false;
    // The first finger also drives mouse button 0 and the mouse position, as phones do. A
    // cancelled finger lets the button go without a release.
    bool touchEmulatesMouse = true;

    // [SECTION] Event sources
    // The script consumed one frame per poll, after the platform's events of the same frame.
    InputScript& Script() { return script_; }
    // A raw event from the platform window, applied at the next poll (or this one, when pushed
    // during the poll's own pumping).
    void Push(const InputEvent& event);
    // Cancels every finger and lets go of every button and key at the next poll, with no release
    // reported: the app went to the background mid-gesture.
    void CancelAll();
    int64_t PolledFrames() const { return polledFrames_; }

    // [SECTION] Frame
    void PollInput() override;

  private:
    struct TouchSlot {
        Touch touch;
        int64_t deviceId = 0;
    };
    void BeginFrame();
    // Applies one event; false when it has to wait for the next frame so a press is not lost.
    bool Apply(const InputEvent& e);
    void ApplyOrDefer(const InputEvent& e);
    bool ApplyMouse(const InputEvent& e);
    bool ApplyTouch(const InputEvent& e);
    bool ApplyKey(const InputEvent& e);
    void ApplyCancelAll();
    void Emulate(const InputEvent& from, InputEventType as);
    int FindTouch(int64_t deviceId) const; // index of a live (not ended) touch, or -1
    int FreeFingerId() const;
    bool IsDeferred(const InputEvent& e) const;

    Context& ctx_;
    InputScript script_;
    std::vector<InputEvent> pending_;  // pushed by the platform
    std::vector<InputEvent> deferred_; // waiting for this frame
    std::vector<InputEvent> nextDeferred_;
    std::vector<InputEvent> applying_;

    std::array<TouchSlot, kMaxTouches> touches_{};
    int touchCount_ = 0;
    bool multiTouch_ = false;
    int64_t primaryFinger_ = 0; // device id of the finger that drives the mouse
    bool hasPrimaryFinger_ = false;

    std::array<bool, kMouseButtons> mouseHeld_{};
    std::array<bool, kMouseButtons> mouseDown_{};
    std::array<bool, kMouseButtons> mouseUp_{};
    Vec2 mousePosition_{};

    std::bitset<kKeyCount> keyHeld_, keyDown_, keyUp_;
    bool anyKeyDown_ = false;
    int64_t polledFrames_ = 0;
};

} // namespace eng
