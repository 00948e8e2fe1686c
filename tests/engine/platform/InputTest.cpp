/*
 * Checks how queued input events become the state a game sees frame by frame. Tests write events
 * into Input's script or push them as the platform would, run frames on the Context and read
 * buttons, keys and touches. The script is a timeline: its calls place events at a cursor and Wait
 * moves that cursor on by frames, so results are listed by frame number. When a press and release
 * of one control arrive together, they are spread over successive frames so that neither is lost.
 */
#include "engine/platform/Input.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// What a player would see of button 0 and the first touch in one frame.
struct FrameView {
    bool down, held, up;
    Vec2 mouse;
    int touches;
    std::string phase; // of touch 0, "" when none
    int fingerId;
    Vec2 touchPos, touchDelta;
};

class InputTest : public testing::Test {
  protected:
    InputTest() : input(ctx.Add<Input>(ctx)) {}

    // Runs one frame and copies what Input then reports, since the next frame replaces it. Without
    // a touch the phase stays empty and fingerId -1, and GetTouch is not called.
    FrameView Step() {
        ctx.Frame(kStep);
        FrameView v{input.GetMouseButtonDown(0),
                    input.GetMouseButton(0),
                    input.GetMouseButtonUp(0),
                    input.MousePosition(),
                    input.TouchCount(),
                    "",
                    -1,
                    {},
                    {}};
        if (input.TouchCount() > 0) {
            const Touch& t = input.GetTouch(0);
            v.phase = TouchPhaseName(t.phase);
            v.fingerId = t.fingerId;
            v.touchPos = t.position;
            v.touchDelta = t.deltaPosition;
        }
        return v;
    }
    std::vector<FrameView> Steps(int n) {
        std::vector<FrameView> out;
        for (int i = 0; i < n; ++i)
            out.push_back(Step());
        return out;
    }
    std::vector<std::string> Phases(int n) {
        std::vector<std::string> out;
        for (const FrameView& v : Steps(n))
            out.push_back(v.phase);
        return out;
    }

    // Must stay declared before input: members are initialised in this order, and the constructor
    // gets input from ctx.Add.
    Context ctx;
    Input& input;
};

TEST_F(InputTest, MouseDragIsOnePressFrameThenDragFramesThenOneReleaseFrame) {
    // Three moves split the 300 units evenly, giving y = 200, 300 and 400 after the press at 100.
    // The release takes a fifth frame at the last position, which already counts as not held.
    input.Script().MouseDrag({100, 100}, {100, 400}, 3);
    auto f = Steps(6);

    EXPECT_TRUE(f[0].down && f[0].held && !f[0].up);
    EXPECT_EQ(f[0].mouse, Vec2(100, 100));
    const float ys[] = {200, 300, 400};
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(f[i].down);
        EXPECT_TRUE(f[i].held);
        EXPECT_FALSE(f[i].up);
        EXPECT_EQ(f[i].mouse, Vec2(100, ys[i - 1]));
    }
    EXPECT_TRUE(!f[4].down && !f[4].held && f[4].up);
    EXPECT_EQ(f[4].mouse, Vec2(100, 400));
    EXPECT_TRUE(!f[5].down && !f[5].held && !f[5].up);
    // The mouse alone makes no touches unless asked to.
    for (const FrameView& v : f)
        EXPECT_EQ(v.touches, 0);
    EXPECT_TRUE(input.Script().Empty());
}

TEST_F(InputTest, CancelledTouchIsNotARelease) {
    input.Script().TouchDown(42, {50, 60}).Wait().TouchMove(42, {70, 60}).Wait().TouchCancel(42).Wait();
    auto f = Steps(4);

    EXPECT_EQ(f[0].phase, "Began");
    EXPECT_EQ(f[1].phase, "Moved");
    EXPECT_EQ(f[2].phase, "Canceled");
    EXPECT_EQ(f[3].touches, 0);
    // The finger also drove mouse button 0: it is let go, but no release (no click) happens.
    EXPECT_TRUE(f[0].down && f[1].held);
    EXPECT_FALSE(f[2].held);
    for (const FrameView& v : f)
        EXPECT_FALSE(v.up);
}

TEST_F(InputTest, LiftedTouchIsARelease) {
    input.Script().TouchDrag(7, {10, 10}, {10, 40}, 2);
    auto f = Steps(5);
    EXPECT_EQ(f[0].phase, "Began");
    EXPECT_EQ(f[0].touchDelta, Vec2(0, 0));
    EXPECT_EQ(f[1].phase, "Moved");
    EXPECT_EQ(f[1].touchDelta, Vec2(0, 15));
    EXPECT_EQ(f[2].phase, "Moved");
    EXPECT_EQ(f[3].phase, "Ended");
    EXPECT_EQ(f[3].touchPos, Vec2(10, 40));
    EXPECT_EQ(f[4].touches, 0);
    EXPECT_TRUE(f[3].up);
    // The device's id 7 shows as the phone-style index 0.
    EXPECT_EQ(f[0].fingerId, 0);
}

TEST_F(InputTest, HeldStillFingerIsStationaryAndMovingToTheSameSpotIsNoMove) {
    // Frame 1 has no event, and the move in frame 2 names the place where the finger already is,
    // so both read as Stationary. Only the change of x in frame 3 counts.
    input.Script().TouchDown(1, {5, 5}).Wait(2).TouchMove(1, {5, 5}).Wait().TouchMove(1, {6, 5});
    EXPECT_EQ(Phases(4), (std::vector<std::string>{"Began", "Stationary", "Stationary", "Moved"}));
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreBothSeen) {
    // Everything arrives within one frame, as a quick tap between two polls would.
    input.Script()
        .MouseDown({1, 2})
        .MouseUp({1, 2})
        .TouchDown(3, {4, 4})
        .TouchUp(3, {4, 4})
        .KeyDown(Key::Space)
        .KeyUp(Key::Space);
    // Otherwise finger 3 would press mouse button 0 as well and mix with the real click checked
    // below. It is set before the first frame, when the script's events are taken up.
    input.touchEmulatesMouse = false;

    ctx.Frame(kStep);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetKeyDown(Key::Space));

    ctx.Frame(kStep);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::Space));

    ctx.Frame(kStep);
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, TwoClicksInOneFrameBecomeFourFramesInOrder) {
    input.Script().MouseDown({1, 1}).MouseUp({1, 1}).MouseDown({2, 2}).MouseUp({2, 2});
    auto f = Steps(5);
    EXPECT_TRUE(f[0].down);
    EXPECT_TRUE(f[1].up);
    EXPECT_TRUE(f[2].down);
    EXPECT_EQ(f[2].mouse, Vec2(2, 2));
    EXPECT_TRUE(f[3].up);
    EXPECT_TRUE(!f[4].down && !f[4].up && !f[4].held);
}

TEST_F(InputTest, SecondFingerIsIgnoredUnlessMultiTouchIsOn) {
    input.Script()
        .TouchDown(10, {1, 1})
        .Wait()
        .TouchDown(11, {2, 2})
        .Wait()
        .TouchUp(10, {1, 1})
        .Wait()
        .TouchMove(11, {3, 3});
    auto f = Steps(4);
    EXPECT_EQ(f[1].touches, 1);
    EXPECT_EQ(f[2].phase, "Ended");
    // The ignored finger does not turn into a touch when the first one lifts.
    EXPECT_EQ(f[3].touches, 0);

    input.SetMultiTouchEnabled(true);
    input.Script()
        .TouchDown(10, {1, 1})
        .Wait()
        .TouchDown(11, {2, 2})
        .Wait()
        .TouchUp(10, {1, 1})
        .Wait()
        .TouchDown(12, {5, 5});
    ctx.Frame(kStep);
    ctx.Frame(kStep);
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    ctx.Frame(kStep);
    ctx.Frame(kStep);
    // Finger index 0 was freed by the lift and is handed out again.
    ASSERT_EQ(input.TouchCount(), 2);
    // The finger that stayed down comes first with fingerId 1 and the new one second with 0. The
    // place in the list is not the fingerId, so a finger has to be followed by its id.
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).fingerId, 0);
    EXPECT_EQ(input.GetTouch(1).position, Vec2(5, 5));
}

TEST_F(InputTest, MultiTouchSwitchLivesInScreenWhenThereIsOne) {
    // Screen is added after Input, so Input cannot rely on finding it at construction. The flag
    // then has one home: writing through Input shows in Screen, and a change in Screen shows in
    // Input.
    auto& screen = ctx.Add<Screen>();
    input.SetMultiTouchEnabled(true);
    EXPECT_TRUE(screen.multiTouch);
    screen.multiTouch = false;
    EXPECT_FALSE(input.MultiTouchEnabled());
}

TEST_F(InputTest, MouseDrivesATouchOnAnEmulatedPhone) {
    // Touches drive the mouse by default, so both directions are on here, and the emulated finger
    // must not be fed back as mouse input.
    input.mouseEmulatesTouch = true;
    input.Script().MouseDrag({20, 20}, {20, 80}, 2);
    auto f = Steps(5);
    EXPECT_EQ(f[0].phase, "Began");
    EXPECT_EQ(f[0].fingerId, 0);
    EXPECT_EQ(f[1].phase, "Moved");
    EXPECT_EQ(f[2].phase, "Moved");
    EXPECT_EQ(f[2].touchPos, Vec2(20, 80));
    EXPECT_EQ(f[3].phase, "Ended");
    EXPECT_EQ(f[4].touches, 0);
    // The real button is reported once, not doubled back from the emulated finger.
    EXPECT_TRUE(f[0].down);
    EXPECT_TRUE(f[3].up);
    // Moving with the button up makes no touch.
    input.Script().MouseMove({1, 1});
    EXPECT_EQ(Step().touches, 0);
}

TEST_F(InputTest, KeysPressHoldAndReleaseWithEscapeAsBack) {
    // Back and Escape are one key: pressed under one name, it is released under the other. Wait(2)
    // puts that release in frame 2 together with the F5 press, and KeyPress lets F5 go a frame
    // later.
    input.Script().KeyDown(Key::Back).Wait(2).KeyUp(Key::Escape).KeyPress(Key::F5);
    ctx.Frame(kStep);
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.AnyKeyDown());
    ctx.Frame(kStep);
    EXPECT_FALSE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.GetKey(Key::Escape));
    EXPECT_FALSE(input.AnyKeyDown());
    ctx.Frame(kStep);
    EXPECT_TRUE(input.GetKeyUp(Key::Escape));
    EXPECT_TRUE(input.GetKeyDown(Key::F5));
    ctx.Frame(kStep);
    EXPECT_TRUE(input.GetKeyUp(Key::F5));
    EXPECT_FALSE(input.GetKey(Key::F5));
    EXPECT_FALSE(input.GetKey(Key::None));
    EXPECT_STREQ(KeyName(Key::F5), "F5");
    EXPECT_STREQ(KeyName(Key::Back), "Escape");
}

TEST_F(InputTest, PausingTheAppCancelsHeldFingersWithoutReleasing) {
    auto& life = ctx.Add<AppLifecycle>(ctx);
    input.Script().TouchDown(5, {9, 9}).KeyDown(Key::A);
    ctx.Frame(kStep);
    ctx.Frame(kStep);
    // A game that acts on releases would take the pause for a click if an up were reported, so the
    // finger and the key are dropped without one.
    life.Pause(PauseReason::Minimized);
    auto f = Steps(2);
    EXPECT_EQ(f[0].phase, "Canceled");
    EXPECT_FALSE(f[0].held);
    EXPECT_FALSE(f[0].up);
    EXPECT_FALSE(input.GetKey(Key::A));
    EXPECT_FALSE(input.GetKeyUp(Key::A));
    EXPECT_EQ(f[1].touches, 0);
}

TEST_F(InputTest, CancellingAFingerThatJustWentDownShowsItDownFirst) {
    // The platform's order: the finger lands, then the app is sent away, both before one poll.
    InputEvent down;
    down.type = InputEventType::TouchDown;
    down.fingerId = 5;
    input.Push(down);
    // Both events wait for the same frame. The cancel is put off to the following one, so this
    // touch is seen to begin before it is cancelled.
    input.CancelAll();
    EXPECT_EQ(Phases(3), (std::vector<std::string>{"Began", "Canceled", ""}));
}

// A bot adds input while the game updates; it must land on the next frame, not be lost.
class ClickingBot : public Component {
  public:
    Input* input = nullptr;
    int clicksLeft = 2;
    void Update() override {
        // Waiting until the button is neither held nor just released keeps the clicks apart. A
        // click takes a press frame and a release frame, so two clicks with an idle frame before
        // each fit into the eight frames of the test.
        if (clicksLeft > 0 && !input->GetMouseButton(0) && !input->GetMouseButtonUp(0)) {
            input->Script().Click({30, 30});
            --clicksLeft;
        }
    }
};

TEST_F(InputTest, ScriptWrittenDuringAFrameStartsOnTheNextFrame) {
    auto& bot = ctx.GetWorld().CreateObject("Bot").AddComponent<ClickingBot>();
    bot.input = &input;
    int downs = 0, ups = 0;
    for (int i = 0; i < 8; ++i) {
        ctx.Frame(kStep);
        downs += input.GetMouseButtonDown(0) ? 1 : 0;
        ups += input.GetMouseButtonUp(0) ? 1 : 0;
        if (i == 0) {
            EXPECT_FALSE(input.GetMouseButton(0)); // written in frame 0, seen in frame 1
        }
        if (i == 1) {
            EXPECT_TRUE(input.GetMouseButtonDown(0));
        }
    }
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);
}

TEST_F(InputTest, PlatformEventsOfAFrameComeBeforeItsScript) {
    InputEvent move;
    move.type = InputEventType::MouseMove;
    move.position = {1, 1};
    input.Push(move);
    input.Script().MouseMove({2, 2});
    ctx.Frame(kStep);
    EXPECT_EQ(input.MousePosition(), Vec2(2, 2));
}

TEST_F(InputTest, ScriptCursorAndClear) {
    InputScript& s = input.Script();
    s.Wait(3);
    EXPECT_EQ(s.CursorOffset(), 3);
    // KeyPress puts the down at offset 3 and the up at 4, leaving the cursor at 5. Offsets count
    // from the next frame, so running one brings 5 to 4.
    s.KeyPress(Key::A);
    EXPECT_EQ(s.CursorOffset(), 5);
    EXPECT_EQ(s.PendingEvents(), 2);
    ctx.Frame(kStep);
    EXPECT_EQ(s.CursorOffset(), 4);
    s.Clear();
    EXPECT_TRUE(s.Empty());
    EXPECT_EQ(s.CursorOffset(), 0);
    // Without Clear the press would show in the third of these frames.
    for (int i = 0; i < 5; ++i) {
        ctx.Frame(kStep);
        EXPECT_FALSE(input.GetKey(Key::A));
    }
}

TEST_F(InputTest, OutOfRangeButtonsAndStrayEventsAreIgnored) {
    // Button 7 is out of range, button 1 was never pressed, and fingers 99 and 98 never went down.
    // The loop below also asks about -1 and 7, which must answer false and not fail.
    input.Script()
        .MouseDown({1, 1}, 7)
        .MouseUp({1, 1}, 1)
        .TouchMove(99, {1, 1})
        .TouchUp(99, {1, 1})
        .TouchCancel(98);
    ctx.Frame(kStep);
    for (int b = -1; b <= 7; ++b)
        EXPECT_FALSE(input.GetMouseButton(b) || input.GetMouseButtonUp(b)) << b;
    EXPECT_EQ(input.TouchCount(), 0);
}

} // namespace
} // namespace eng
