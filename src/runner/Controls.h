// The one touch reader of the main scene. Once a frame it reduces the platform's mouse (desktop)
// or first-touch (phone) state to three flags and a screen position, which the plate, the cannon
// and the press-scaling button read instead of asking the platform. It also reports swipes to
// listeners and answers which object lies under the finger.
//
// The per-frame update runs in the input-polling part of the frame (ControlsPoller), before any
// physics step or Update, so every reader of a frame sees the same flags whatever the order of
// the scene's objects.
//
// A bot that decides on physics steps lays its finger here between steps (a step finger): the
// plate's next step then reads where the finger is now, not where the last poll left it, so the
// bot's drag plays out the same whatever number of steps a frame holds. Its presses and releases
// still go through Input, as a person's do.
//
// Sections: [Flags] [Swipes] [Hit tests] [Step finger]
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "src/persistence/SceneSingleton.h"
#include "src/runner/Swipe.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {
class Collider2D;
}

namespace Halvio {

class Controls : public SceneSingleton<Controls> {
  public:
    // A 2D point query's answer: the collider under a world point, if any.
    struct Hit2D {
        eng::Collider2D* collider = nullptr;
        eng::Vec2 point{};
        explicit operator bool() const { return collider != nullptr; }
    };

    // [SECTION] Flags: changed only by the per-frame update.
    // While set the update does nothing, so the flags keep their last values.
    bool InputLocked = false;
    bool TouchDown = false;  // the frame a press begins
    bool TouchUp = false;    // the frame a press ends
    bool IsDragging = false; // from the press frame up to (not including) the release frame
    // Presses seen so far, and where the last one began: a physics step tells a new press from
    // the one it saw before by the count, and counts the drag from where the press began.
    uint32_t PressCount() const { return pressCount_; }
    eng::Vec2 PressPosition() const { return pressPosition_; }

    // More than one finger on the screen.
    bool Multitouch() const;
    // Screen pixels, y up. Desktop: the mouse; phone: the first touch, or (0, 0) without one. The
    // step finger instead, while one is laid.
    eng::Vec2 TouchPosition() const;

    // [SECTION] Swipes: a press that ends elsewhere than it began, reported on its release.
    using SwipeListener = std::function<void(Swipe&)>;
    // Returns an id for RemoveOnSwipeListener.
    int AddOnSwipeListener(SwipeListener listener);
    void RemoveOnSwipeListener(int id);
    void ClearOnSwipeListeners();

    // [SECTION] Hit tests
    // The 2D collider at a world point (a point query); also kept in `hit`.
    Hit2D Raycast(eng::Vec2 worldPoint);
    // The object whose collider the main camera sees under the mouse pointer within 100 units,
    // while a press is down or ends this frame; null otherwise.
    eng::Object* Raycast3D();
    bool Is3DObjectClicked(const eng::Object& gob);
    bool IsAny3DObjectClicked();
    // Whether gob's 2D collider is under the press, or under any finger while several are down.
    // The second argument is not read.
    bool Is2DObjectClicked(const eng::Object& gob, bool THISISFOR2DOBJECTSYOUFOLK = true);

    // The per-frame update; ControlsPoller calls it once per frame.
    void Tick();

    // [SECTION] Step finger (bots only)
    void SetStepFinger(eng::Vec2 at) {
        stepFinger_ = at;
        hasStepFinger_ = true;
    }
    void ClearStepFinger() { hasStepFinger_ = false; }
    bool HasStepFinger() const { return hasStepFinger_; }

    // State of the last update and tests, read-only for game code.
    Hit2D hit;
    Hit2D hit2;
    bool touching = false;
    eng::Vec2 touchPos{};
    const Swipe& LastSwipe() const { return swipe_; }
    eng::Vec2 tmp{};
    eng::Vec2 firstPressPos{};
    eng::Vec2 secondPressPos{};

  protected:
    void Awake() override;

  private:
    bool IsDesktop() const;
    void SwipeCheck();

    Swipe swipe_;
    std::vector<std::pair<int, SwipeListener>> onSwipe_;
    int nextListenerId_ = 1;
    bool pressSeen_ = false; // the current press's start was recorded
    uint32_t pressCount_ = 0;
    eng::Vec2 pressPosition_{};
    eng::Vec2 stepFinger_{};
    bool hasStepFinger_ = false;
};

} // namespace Halvio
