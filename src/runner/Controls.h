// The one touch reader of the main scene. Once a frame it reduces the platform's mouse (desktop)
// or first-touch (phone) state to three flags and a screen position, which the plate, the cannon
// and the press-scaling button read instead of asking the platform. It also reports swipes to
// listeners and answers which object lies under the finger.
//
// The per-frame update runs in the input-polling part of the frame (ControlsPoller), before any
// physics step or Update, so every reader of a frame sees the same flags whatever the order of
// the scene's objects.
//
// Sections: [Flags] [Swipes] [Hit tests]
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "src/persistence/SceneSingleton.h"
#include "src/runner/Swipe.h"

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

    // More than one finger on the screen.
    bool Multitouch() const;
    // Screen pixels, y up. Desktop: the mouse; phone: the first touch, or (0, 0) without one.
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
};

} // namespace Halvio
