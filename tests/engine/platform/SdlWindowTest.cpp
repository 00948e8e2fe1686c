// The real window on SDL's offscreen driver (EGL on Mesa, no display): SDL events pushed into
// SDL's queue must come out of the pump as the right game-pixel input, pause and quit. This is the
// only test that talks to SDL, to reach the event translation that scripted input bypasses.
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <memory>
#include <string>

namespace eng {
namespace {

// Builds a context with screen, lifecycle, input and a real offscreen window. Tests push SDL
// events, run one frame so that the window pumps them, and then read the result from the other
// objects.
class SdlWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        ctx.GetLog().SetSink([](LogLevel, std::string_view) {});
        screen = &ctx.Add<Screen>(270, 480); // half the window: every window pixel is half a game pixel
        life = &ctx.Add<AppLifecycle>(ctx);
        input = &ctx.Add<Input>(ctx);
        WindowOptions o;
        o.offscreen = true;
        std::string error;
        auto w = Window::Create(ctx, o, &error);
        // Skipping here leaves window null, but the test body does not run after a skip in SetUp.
        if (!w) GTEST_SKIP() << "no offscreen GL on this machine: " << error;
        // The context takes ownership; the fixture keeps a plain pointer for access.
        window = &ctx.Adopt<Window>(std::move(w));
        ctx.Frame(1 / 60.f); // let the driver's own start-up events pass
    }

    // SDL_PushEvent copies the event, so callers may change and push the same variable again. It
    // returns 1 when the event was queued, and 0 when a filter dropped it. The assertion sits in a
    // helper, so a failure leaves Push but not the calling test.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the coordinates must go into the member that belongs to the
        // event type. Motion events carry no button.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        return e;
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        return e;
    }
    static SDL_Event WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    // Owns the objects that the pointers below refer to, so they are valid as long as the fixture
    // lives.
    Context ctx;
    Screen* screen = nullptr;
    AppLifecycle* life = nullptr;
    Input* input = nullptr;
    Window* window = nullptr;
};

TEST_F(SdlWindowTest, OffscreenWindowHasAContextAndReportsItsDrawable) {
    EXPECT_TRUE(window->Offscreen());
    EXPECT_EQ(window->VideoDriver(), "offscreen");
    // A non-null address shows that the GL library is loaded and functions can be looked up by
    // name.
    EXPECT_NE(window->GetProcAddress("glClear"), nullptr);
    EXPECT_EQ(window->DrawableWidth(), 540);
    EXPECT_EQ(window->DrawableHeight(), 960);
    EXPECT_EQ(screen->WindowWidth(), 540);
    EXPECT_EQ(screen->WindowHeight(), 960);
    EXPECT_FALSE(window->CanShowMessageBox());
}

TEST_F(SdlWindowTest, MousePressesArriveInGamePixelsFromTheBottomLeft) {
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    ctx.Frame(1 / 60.f);
    EXPECT_TRUE(input->GetMouseButtonDown(0));
    // Halving gives x = 100 / 2 = 50, and flipping gives y = 480 - 200 / 2 = 380.
    EXPECT_EQ(input->MousePosition(), Vec2(50, 380));

    // Three events in one frame are applied in order. The release of one button and the press of
    // another both survive, while the position is that of the last event: window (0, 0), the top
    // left, which is (0, 480) in game pixels.
    Push(Mouse(SDL_MOUSEMOTION, 540, 960));
    Push(Mouse(SDL_MOUSEBUTTONUP, 540, 960));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT));
    ctx.Frame(1 / 60.f);
    EXPECT_TRUE(input->GetMouseButtonUp(0));
    // SDL's right button becomes index 1 in the input, not SDL's own number.
    EXPECT_TRUE(input->GetMouseButtonDown(1));
    EXPECT_EQ(input->MousePosition(), Vec2(0, 480));
}

TEST_F(SdlWindowTest, MouseEventsMadeUpFromTouchesAreDropped) {
    // SDL can produce mouse events from touches and marks them with this id. Fingers already drive
    // the mouse inside Input, so passing these on would count one touch twice.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    ctx.Frame(1 / 60.f);
    EXPECT_FALSE(input->GetMouseButton(0));
}

TEST_F(SdlWindowTest, FingersArriveAsTouchesInGamePixels) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window: 0.5 x 270 = 135, and 480 - 0.25 x 480
    // = 360.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    Push(e);
    ctx.Frame(1 / 60.f);
    ASSERT_EQ(input->TouchCount(), 1);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input->GetTouch(0).position, Vec2(135, 360));
    EXPECT_TRUE(input->GetMouseButtonDown(0)); // the first finger drives the mouse

    // The event keeps its touch and finger ids, which ties the release to the touch that began
    // above.
    e.type = SDL_FINGERUP;
    Push(e);
    ctx.Frame(1 / 60.f);
    // An ended touch stays readable during the frame in which it ends.
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlWindowTest, KeysMapToOurKeysAndBackIsEscape) {
    struct Row {
        SDL_Keycode sdl;
        Key key;
    };
    const Row rows[] = {{SDLK_a, Key::A},           {SDLK_z, Key::Z},
                        {SDLK_0, Key::Num0},        {SDLK_9, Key::Num9},
                        {SDLK_F1, Key::F1},         {SDLK_F12, Key::F12},
                        {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape},
                        {SDLK_SPACE, Key::Space},   {SDLK_KP_ENTER, Key::Return}};
    for (const Row& r : rows) {
        SCOPED_TRACE(KeyName(r.key));
        Push(KeyEvent(SDL_KEYDOWN, r.sdl));
        // Press and release get a frame each, so that each edge can be observed by itself.
        ctx.Frame(1 / 60.f);
        EXPECT_TRUE(input->GetKeyDown(r.key));
        Push(KeyEvent(SDL_KEYUP, r.sdl));
        ctx.Frame(1 / 60.f);
        EXPECT_TRUE(input->GetKeyUp(r.key));
    }
}

TEST_F(SdlWindowTest, FullscreenShortcutTogglesScreenAndIsNotPassedOn) {
    Push(KeyEvent(SDL_KEYDOWN, SDLK_F11));
    ctx.Frame(1 / 60.f);
    EXPECT_TRUE(screen->Fullscreen());
    EXPECT_FALSE(input->GetKeyDown(Key::F11));
    // Alt with Return is the second shortcut. It toggles the same state, so it undoes the F11
    // press above.
    Push(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    ctx.Frame(1 / 60.f);
    EXPECT_FALSE(screen->Fullscreen());
    EXPECT_FALSE(input->GetKeyDown(Key::Return));
}

TEST_F(SdlWindowTest, MinimisingPausesUntilRestoredAndHeldInputIsCancelled) {
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    ctx.Frame(1 / 60.f);
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    ctx.Frame(1 / 60.f);
    EXPECT_TRUE(window->Paused());
    EXPECT_TRUE(life->PausedFor(PauseReason::Minimized));
    // The button counts as neither held nor released after the pause. A reported release could be
    // taken by the game for the end of a click that the player never finished.
    EXPECT_FALSE(input->GetMouseButton(0));
    EXPECT_FALSE(input->GetMouseButtonUp(0));

    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    ctx.Frame(1 / 60.f);
    EXPECT_FALSE(window->Paused());

    // Going to the background has a pause reason of its own, apart from Minimized, and is undone
    // by its own event.
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    Push(bg);
    ctx.Frame(1 / 60.f);
    EXPECT_TRUE(life->PausedFor(PauseReason::Background));
    bg.type = SDL_APP_DIDENTERFOREGROUND;
    Push(bg);
    ctx.Frame(1 / 60.f);
    EXPECT_FALSE(window->Paused());
}

TEST_F(SdlWindowTest, PausedLoopStillNoticesTheRestoreWithoutRunningFrames) {
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    // This frame lets the pump see the minimise event; the count is taken afterwards so that it
    // includes this frame.
    ctx.Frame(1 / 60.f);
    ASSERT_TRUE(window->Paused());
    const int64_t frames = ctx.GetTime().FrameCount();
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    window->PumpWhilePaused(1000); // the event is already queued: returns at once
    EXPECT_FALSE(window->Paused());
    // The pause ended through the pump alone, so game time has not advanced.
    EXPECT_EQ(ctx.GetTime().FrameCount(), frames);
}

TEST_F(SdlWindowTest, QuitEventAsksTheContextToQuit) {
    EXPECT_FALSE(ctx.QuitRequested());
    SDL_Event q{};
    q.type = SDL_QUIT;
    // The quit event does not end anything by itself; the pump turns it into a request that the
    // main loop has to check.
    Push(q);
    ctx.Frame(1 / 60.f);
    EXPECT_TRUE(ctx.QuitRequested());
}

TEST_F(SdlWindowTest, VsyncSettingIsAppliedAtTheEndOfTheFrame) {
    // Setting the field has no immediate effect; the window picks it up during the next frame.
    screen->vSync = false;
    ctx.Frame(1 / 60.f);
    EXPECT_FALSE(window->VSyncActive());
    // Asks SDL as well, so the window's own flag cannot merely claim the change.
    EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);
}

} // namespace
} // namespace eng
