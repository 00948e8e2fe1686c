// Controls through the engine's input path: scripted mouse and touches, on the desktop and on an
// emulated phone.
#include "src/runner/Controls.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "tests/harness/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <optional>

namespace Halvio::test {
namespace {

struct ControlsWorld {
    explicit ControlsWorld(const char* platform = "")
        : engine([&] {
              eng::test::HeadlessOptions o;
              o.platform = platform;
              return o;
          }()) {
        controls = &engine.World().CreateObject("Controls").AddComponent<Controls>();
    }
    eng::InputScript& Script() { return engine.Input().Script(); }
    void Frame(int n = 1) { engine.RunFrames(n); }

    eng::test::HeadlessEngine engine;
    Controls* controls = nullptr;
};

struct Flags {
    bool down, up, dragging;
};
Flags Read(const Controls& c) {
    return {c.TouchDown, c.TouchUp, c.IsDragging};
}
#define EXPECT_FLAGS(c, d, u, g)                                                                             \
    do {                                                                                                     \
        Flags f = Read(c);                                                                                   \
        EXPECT_EQ(f.down, d) << "TouchDown";                                                                 \
        EXPECT_EQ(f.up, u) << "TouchUp";                                                                     \
        EXPECT_EQ(f.dragging, g) << "IsDragging";                                                            \
    } while (0)

TEST(Controls, DesktopPressHoldAndRelease) {
    ControlsWorld w;
    w.Script().MouseDown({100, 200}).Wait().MouseMove({120, 220}).Wait().MouseUp({120, 220});
    w.Frame();
    EXPECT_FLAGS(*w.controls, true, false, true);
    w.Frame();
    EXPECT_FLAGS(*w.controls, false, false, true);
    EXPECT_EQ(w.controls->TouchPosition().x, 120.0f);
    w.Frame();
    EXPECT_FLAGS(*w.controls, false, true, false);
    w.Frame();
    EXPECT_FLAGS(*w.controls, false, false, false);
}

TEST(Controls, LockedInputKeepsTheLastFlags) {
    ControlsWorld w;
    w.Script().MouseDown({100, 200});
    w.Frame();
    w.controls->InputLocked = true;
    w.Script().MouseUp({100, 200});
    for (int i = 0; i < 3; ++i) {
        w.Frame();
        EXPECT_FLAGS(*w.controls, true, false, true);
    }
}

TEST(Controls, PhoneReadsTheFirstTouch) {
    ControlsWorld w("android");
    EXPECT_EQ(w.controls->TouchPosition().x, 0.0f);
    w.Script().TouchDown(7, {300, 400}).Wait().TouchMove(7, {310, 420}).Wait().TouchUp(7, {310, 420});
    w.Frame();
    EXPECT_FLAGS(*w.controls, true, false, true);
    EXPECT_EQ(w.controls->TouchPosition().x, 300.0f);
    w.Frame();
    EXPECT_FLAGS(*w.controls, false, false, true);
    EXPECT_EQ(w.controls->TouchPosition().y, 420.0f);
    w.Frame();
    EXPECT_FLAGS(*w.controls, false, true, false);
    w.Frame();
    EXPECT_FLAGS(*w.controls, false, false, false);
    EXPECT_EQ(w.controls->TouchPosition().x, 0.0f);
}

TEST(Controls, CancelledTouchIsNoRelease) {
    ControlsWorld w("ios");
    w.Script().TouchDown(1, {300, 400}).Wait().TouchCancel(1);
    w.Frame();
    w.Frame(); // the cancel frame: the touch is still listed, cancelled
    EXPECT_FLAGS(*w.controls, false, false, true);
    w.Frame(); // no touch left
    EXPECT_FLAGS(*w.controls, false, false, false);
}

TEST(Controls, DesktopIgnoresTheFingerPathAndPhoneTheMouseButton) {
    // The same scripted mouse press: a desktop reads the button, a phone reads the finger the
    // emulation makes of it, so both see one press.
    for (const char* platform : {"linux", "android"}) {
        ControlsWorld w(platform);
        w.Script().MouseDown({50, 60});
        w.Frame();
        EXPECT_TRUE(w.controls->TouchDown) << platform;
        EXPECT_EQ(w.controls->TouchPosition().x, 50.0f) << platform;
    }
}

// [Swipes] One drag per row, in order: a diagonal keeps the previous row's direction.
TEST(Controls, SwipeDirectionTable) {
    ControlsWorld w;
    int events = 0;
    SwipeDirection last = SwipeDirection::LEFT;
    w.controls->AddOnSwipeListener([&](Swipe& s) {
        ++events;
        last = s.Direction();
    });
    const struct {
        float dx, dy;
        bool event;
        SwipeDirection expected;
    } rows[] = {
        {100, 100, true, SwipeDirection::LEFT}, // 45°: matches no rule, the initial LEFT stays
        {0, 200, true, SwipeDirection::UP},
        {-150, 150, true, SwipeDirection::UP}, // 45°: keeps UP
        {200, 30, true, SwipeDirection::RIGHT},
        {40, -300, true, SwipeDirection::DOWN},
        {-200, -20, true, SwipeDirection::LEFT},
        {0, 0, false, SwipeDirection::LEFT}, // released where it began: no swipe
    };
    for (const auto& row : rows) {
        const int before = events;
        w.Script().MouseDrag({270, 480}, {270 + row.dx, 480 + row.dy}, 3);
        w.Frame(6);
        EXPECT_EQ(events - before, row.event ? 1 : 0) << row.dx << ", " << row.dy;
        EXPECT_EQ(last, row.expected) << row.dx << ", " << row.dy;
    }
}

// The release of a press whose start nobody recorded is no swipe (not one from a stale start).
TEST(Controls, ListenerAddedMidPressSeesTheNextSwipeOnly) {
    ControlsWorld w;
    int events = 0;
    w.Script().MouseDown({100, 100});
    w.Frame();
    w.controls->AddOnSwipeListener([&](Swipe&) { ++events; });
    w.Script().MouseUp({300, 100});
    w.Frame(2);
    EXPECT_EQ(events, 0);
    w.Script().MouseDrag({100, 100}, {300, 100}, 2);
    w.Frame(5);
    EXPECT_EQ(events, 1);
}

TEST(Controls, NoListenersNoSwipeBookkeeping) {
    ControlsWorld w;
    w.Script().MouseDrag({100, 100}, {300, 100}, 2);
    w.Frame(5);
    EXPECT_EQ(w.controls->firstPressPos.x, 0.0f);
    const int id = w.controls->AddOnSwipeListener([](Swipe&) {});
    w.controls->ClearOnSwipeListeners();
    w.Script().MouseDrag({100, 100}, {300, 100}, 2);
    w.Frame(5);
    EXPECT_EQ(w.controls->secondPressPos.x, 0.0f);
    (void)id;
}

// [2D hit test] With two fingers down the second finger finds its object; with one, only the
// press position counts.
TEST(Controls, SecondFingerFinds2DObject) {
    ControlsWorld w("android");
    w.engine.Input().SetMultiTouchEnabled(true);
    eng::Object& camObject = w.engine.World().CreateObject("Camera");
    camObject.SetTag("MainCamera");
    camObject.GetTransform().SetPosition({0, 0, -10});
    auto& cam = camObject.AddComponent<eng::Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 5.0f;
    auto square = [&](const char* name, float x) -> eng::Object& {
        eng::Object& o = w.engine.World().CreateObject(name);
        o.GetTransform().SetPosition({x, 0, 0});
        o.AddComponent<eng::BoxCollider2D>().SetSize({1, 1});
        return o;
    };
    eng::Object& a = square("A", -2);
    eng::Object& b = square("B", 2);
    auto screenOf = [&](eng::Object& o) {
        eng::Vec3 s = cam.WorldToScreenPoint(o.GetTransform().Position());
        return eng::Vec2{s.x, s.y};
    };
    w.Script().TouchDown(1, screenOf(a));
    w.Frame();
    EXPECT_TRUE(w.controls->Is2DObjectClicked(a));
    EXPECT_FALSE(w.controls->Is2DObjectClicked(b));
    w.Script().TouchDown(2, screenOf(b));
    w.Frame();
    EXPECT_TRUE(w.controls->Multitouch());
    EXPECT_TRUE(w.controls->Is2DObjectClicked(b));
    EXPECT_FALSE(w.controls->touching); // the first finger is on A, not on B
}

} // namespace
} // namespace Halvio::test
