// SDL backend of the platform module: the only file that includes SDL. It implements the window,
// the GL context (desktop 3.3 core, else ES 3.0), the event pump (quit, resize, pause, input) and
// the native message box.
#include "engine/platform/Window.h"

#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

#include <SDL.h>
#include <SDL_syswm.h>
// Xlib's short macros would rename our own enumerators (Key::None).
#undef None
#undef Bool
#undef Status
#undef True
#undef False

#include <algorithm>
#include <cstring>
#include <dlfcn.h>

namespace eng {

namespace {

// XGetGeometry, from the libX11 that SDL has already loaded; null when it has not (no X11).
using XGetGeometryFn = int (*)(Display*, Drawable, ::Window*, int*, int*, unsigned*, unsigned*, unsigned*,
                               unsigned*);
// RTLD_NOLOAD gives a handle only when the library is already in the process, so this never pulls
// X11 into a run that uses another video driver.
XGetGeometryFn FindXGetGeometry() {
    void* lib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!lib) return nullptr;
    auto fn = reinterpret_cast<XGetGeometryFn>(::dlsym(lib, "XGetGeometry"));
    ::dlclose(lib); // the library stays: SDL holds it open
    return fn;
}

constexpr unsigned int kGlVersion = 0x1F02;  // GL_VERSION
constexpr unsigned int kGlRenderer = 0x1F01; // GL_RENDERER
using GetStringFn = const unsigned char* (*)(unsigned int);

Key TranslateKey(SDL_Keycode k) {
    // The three ranges are mapped by offset, so the letters, digits and function keys must stay
    // consecutive in Key. SDLK_c, for example, is 2 past SDLK_a and becomes Key::A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    default:
        return Key::None;
    }
}

// SDL numbers the buttons left, middle, right, while Input gets 0 for left, 1 for right and 2 for
// middle. Any other button gives -1, which Handle drops.
int TranslateButton(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// One kind of GL context to ask for. `name` appears in the error text and, once the attempt
// succeeds, in the window's description.
struct GlAttempt {
    bool gles;
    int major, minor;
    const char* name;
};

} // namespace

// Holds the SDL window, the GL context and what was last applied to them. It is created after
// SDL's video and events are initialised, and its destructor undoes that, so it also cleans up
// when Create fails halfway.
struct Window::Impl {
    explicit Impl(Context& c) : ctx(c) {}
    Context& ctx;
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    bool gles = false;
    bool offscreen = false;
    std::string glName;
    int drawableW = 0, drawableH = 0;
    // Drawable pixels per window point, which turn SDL's mouse positions into the pixels Screen
    // works with.
    float pixelsPerPointX = 1.0f, pixelsPerPointY = 1.0f;
    // The frame PumpEvents last ran in. It starts at -1 so that frame 0 is pumped too.
    int64_t lastPumpFrame = -1;

    bool settingsApplied = false;
    // The applied values are compared with Screen's fields to find changes. vsyncActive is
    // different: it says whether the driver accepted vsync, not just whether it was asked for.
    bool appliedVSync = false, vsyncActive = false, appliedNeverSleep = false, appliedFullscreen = false;

    // Full screen by hand, for a display whose window manager does not carry out SDL's request (or
    // that has none): a borderless window over the display's bounds, and the window it was before.
    bool fullscreenByHand = false;
    int fullscreenCheckIn = 0; // pumps until the request is checked; 0: nothing to check
    // Where the window returns to after full screen by hand.
    SDL_Rect windowed{0, 0, 0, 0};

    ~Impl() {
        // The context goes before the window it was made for, and both before the subsystems they
        // depend on.
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // Full shutdown happens only when no other subsystem is still in use, for instance one
        // started elsewhere in the program.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }

    Screen& GetScreen() { return ctx.Get<Screen>(); }

    XGetGeometryFn xGetGeometry = nullptr;
    // Set after the first lookup even if that found nothing, so a missing libX11 is not searched
    // for on each size query.
    bool xLooked = false;

    // On X11 the server's own figure. SDL reports the size it asked for: a full-screen request on
    // a display without a window manager is never carried out, yet SDL gives the display's size
    // from then on, and the picture would be laid out for a window that is not there.
    bool RealSizeOnX11(int& pw, int& ph) {
        SDL_SysWMinfo info;
        // SDL requires the caller's version in the struct before the query and fails without it.
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
        if (!xLooked) {
            xGetGeometry = FindXGetGeometry();
            xLooked = true;
        }
        if (!xGetGeometry) return false;
        ::Window root{};
        int x = 0, y = 0;
        unsigned w = 0, h = 0, border = 0, depth = 0;
        if (!xGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border,
                          &depth))
            return false;
        pw = static_cast<int>(w);
        ph = static_cast<int>(h);
        // A false return leaves callers with SDL's own figures.
        return pw > 0 && ph > 0;
    }

    // Frames a window manager gets to carry out a full-screen request before it is done by hand.
    static constexpr int kFullscreenGraceFrames = 20;

    // keepWindowed: the window as it is now is the one to come back to (not so for a window that
    // opened full screen, whose windowed size is the one it was made with).
    void EnterFullscreen(bool keepWindowed) {
        // While the display is covered by hand, the current rectangle is the full-screen one.
        // Saving it would lose the size to come back to.
        if (keepWindowed && !fullscreenByHand) {
            SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
            SDL_GetWindowSize(window, &windowed.w, &windowed.h);
        }
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            ctx.GetLog().Warning(std::string("Window: fullscreen change failed: ") + SDL_GetError());
        // Starts the countdown that CheckFullscreen runs down. An offscreen window has no display
        // to cover, so it gets no check.
        fullscreenCheckIn = offscreen ? 0 : kFullscreenGraceFrames;
    }

    void LeaveFullscreen() {
        // Cancels a check still pending, which could otherwise cover the display after the player
        // has gone back to a window.
        fullscreenCheckIn = 0;
        // Here SDL itself made the window full screen, so SDL also restores the old size and
        // position.
        if (!fullscreenByHand) {
            if (SDL_SetWindowFullscreen(window, 0) != 0)
                ctx.GetLog().Warning(std::string("Window: fullscreen change failed: ") + SDL_GetError());
            return;
        }
        fullscreenByHand = false;
        SDL_SetWindowBordered(window, SDL_TRUE);
        if (windowed.w > 0 && windowed.h > 0) {
            // Size comes before position because the saved position may be SDL's "centred" marker,
            // which is worked out from the window's size at that moment.
            SDL_SetWindowSize(window, windowed.w, windowed.h);
            SDL_SetWindowPosition(window, windowed.x, windowed.y);
        }
    }

    // Whether the window really covers its display, by the server's own figure where there is one.
    bool FillsDisplay(const SDL_Rect& bounds) {
        int w = 0, h = 0;
        if (!RealSizeOnX11(w, h)) SDL_GL_GetDrawableSize(window, &w, &h);
        // Larger than the display also counts as covering it.
        return w >= bounds.w && h >= bounds.h;
    }

    // Once the window manager had its frames: if the window still does not cover the display (no
    // window manager, or one that ignores the request), cover it by hand.
    void CheckFullscreen() {
        // Runs once per pumped frame. 0 means idle and stays 0. A count of 20 passes this line on
        // the twentieth pump, when it reaches 0, so each request is checked once.
        if (fullscreenCheckIn == 0 || --fullscreenCheckIn > 0) return;
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0 || FillsDisplay(bounds))
            return;
        ctx.GetLog().Info(
            "Window: the full-screen request was not carried out; covering the display by hand");
        // SDL's own full-screen state is dropped first, because SDL does not change the border of
        // a window it regards as full screen.
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
        // Makes LeaveFullscreen restore the border and the saved rectangle itself, and keeps
        // EnterFullscreen from saving over that rectangle.
        fullscreenByHand = true;
        UpdateSize();
    }

    // Re-reads the window's size and passes it on to Screen, whose letterbox and position mappings
    // depend on it. It must run after anything that may resize the window, or clicks and touches
    // would be mapped with the old size.
    void UpdateSize() {
        int pw = 0, ph = 0, ww = 0, wh = 0;
        SDL_GL_GetDrawableSize(window, &pw, &ph);
        SDL_GetWindowSize(window, &ww, &wh);
        // X11 has no HiDPI scaling of its own: points are pixels there.
        if (int xw = 0, xh = 0; RealSizeOnX11(xw, xh)) pw = ww = xw, ph = wh = xh;
        drawableW = pw;
        drawableH = ph;
        // A drawable 1600 pixels wide in a window 800 points wide gives 2.0. A zero size falls
        // back to 1.0 to avoid a division by zero.
        pixelsPerPointX = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
        pixelsPerPointY = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
        GetScreen().SetWindowSize(pw, ph);
    }

    // SDL positions are window points, top-left origin; Input wants game pixels.
    Vec2 ToGame(float pointX, float pointY) {
        float gx = 0, gy = 0;
        // The result is not tested, so a position on the letterbox bars goes through unclamped,
        // such as a negative x to the left of the picture. This lets a drag carry on past the
        // picture's edge.
        GetScreen().WindowToScreen(pointX * pixelsPerPointX, pointY * pixelsPerPointY, gx, gy);
        return {gx, gy};
    }
    // SDL gives finger positions as fractions of the window, so they are scaled by the drawable
    // size directly: 0.5 on a drawable 1080 wide is pixel 540. pixelsPerPoint plays no part here.
    Vec2 FingerToGame(float nx, float ny) {
        float gx = 0, gy = 0;
        GetScreen().WindowToScreen(nx * static_cast<float>(drawableW), ny * static_cast<float>(drawableH), gx,
                                   gy);
        return {gx, gy};
    }

    void Lifecycle(bool pause, PauseReason reason) {
        // AppLifecycle is looked up on each call, and without one the event has no effect.
        if (AppLifecycle* l = ctx.Find<AppLifecycle>()) pause ? l->Pause(reason) : l->Resume(reason);
    }

    void HandleWindowEvent(const SDL_WindowEvent& w) {
        switch (w.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateSize();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            Lifecycle(true, PauseReason::Minimized);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window may come back maximised, so this event ends the minimised pause as
        // well. When the window was not minimised, there is simply a resume with no matching
        // pause.
        case SDL_WINDOWEVENT_MAXIMIZED:
            Lifecycle(false, PauseReason::Minimized);
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            Lifecycle(true, PauseReason::Hidden);
            break;
        case SDL_WINDOWEVENT_SHOWN:
            Lifecycle(false, PauseReason::Hidden);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            ctx.RequestQuit();
            break;
        default:
            break;
        }
    }

    // Handles one SDL event. Cases that return are finished or dropped, and only those that break
    // reach the Push at the end with a filled-in `e`.
    void Handle(const SDL_Event& ev, Window& self) {
        Input* input = ctx.Find<Input>();
        InputEvent e;
        switch (ev.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            ctx.RequestQuit();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            Lifecycle(true, PauseReason::Background);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            Lifecycle(false, PauseReason::Background);
            return;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(ev.window);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch screens also send made-up mouse events; Input does its own emulation.
            if (ev.button.which == SDL_TOUCH_MOUSEID) return;
            e.button = TranslateButton(ev.button.button);
            if (e.button < 0) return;
            e.type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp;
            e.position = ToGame(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
            e.type = InputEventType::MouseMove;
            e.position = ToGame(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Skips touches SDL makes up from the mouse, the counterpart of the mouse check above.
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            e.type = ev.type == SDL_FINGERDOWN ? InputEventType::TouchDown
                     : ev.type == SDL_FINGERUP ? InputEventType::TouchUp
                                               : InputEventType::TouchMove;
            e.fingerId = static_cast<int64_t>(ev.tfinger.fingerId);
            e.position = FingerToGame(ev.tfinger.x, ev.tfinger.y);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat of a held key is dropped, so holding a key gives one KeyDown, and
            // holding F11 does not flip full screen back and forth.
            if (ev.key.repeat) return;
            SDL_Keycode k = ev.key.keysym.sym;
            bool alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
            if (options.fullscreenShortcut && (k == SDLK_F11 || (alt && k == SDLK_RETURN))) {
                // Only the press toggles, but a matching release stops here as well, so neither
                // reaches Input as a key.
                if (ev.type == SDL_KEYDOWN) self.ToggleFullscreen();
                return;
            }
            e.key = TranslateKey(k);
            if (e.key == Key::None) return;
            e.type = ev.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            break;
        }
        default:
            return;
        }
        // A run may have no Input. The window and lifecycle cases above still work then.
        if (input) input->Push(e);
    }

    // Makes a window and a context for one attempt. SDL reads the GL attributes when it creates
    // the window, so they are set first and each attempt gets a window of its own. On success both
    // stay in Impl. On failure the reason is appended to `errors` and both are gone again.
    bool TryContext(const GlAttempt& a, std::string& errors) {
        // Clears what an earlier attempt set, such as the forward-compatible flag, which the ES
        // attempt does not want.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            a.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        if (!a.gles) SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // These sizes are minimums, so the driver may give more bits.
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

        Uint32 flags = SDL_WINDOW_OPENGL;
        if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

        int w = std::max(options.width, 1), h = std::max(options.height, 1);
        SDL_Rect usable;
        if (!offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            // Leave room for the title bar; keep the portrait shape.
            float fit = std::min({1.0f, 0.92f * static_cast<float>(usable.w) / static_cast<float>(w),
                                  0.92f * static_cast<float>(usable.h) / static_cast<float>(h)});
            // A 1080x1920 window on a usable area of 1920x1040 gets fit = 0.92 * 1040 / 1920,
            // about 0.498, and becomes 538x956. The cap of 1.0 means a window is shrunk but never
            // enlarged.
            w = std::max(1, static_cast<int>(static_cast<float>(w) * fit));
            h = std::max(1, static_cast<int>(static_cast<float>(h) * fit));
        }
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  flags);
        // The windowed rectangle for a window that opens full screen. Its position is SDL's
        // "centred" marker, so leaving full screen by hand puts the window in the middle of the
        // display.
        windowed = {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), w, h};
        if (!window) {
            errors += std::string(a.name) + ": window: " + SDL_GetError() + "; ";
            return false;
        }
        gl = SDL_GL_CreateContext(window);
        if (gl && SDL_GL_MakeCurrent(window, gl) == 0) {
            auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
            // A context can be created and still be unusable, so it must answer a simple query
            // before it is accepted.
            if (getString && getString(kGlVersion)) {
                gles = a.gles;
                glName = a.name;
                return true;
            }
            errors += std::string(a.name) + ": the context answers no GL_VERSION; ";
        } else {
            errors += std::string(a.name) + ": " + SDL_GetError() + "; ";
        }
        if (gl) SDL_GL_DeleteContext(gl);
        // Cleared so that the next attempt starts afresh and the destructor does not free the same
        // context or window again.
        gl = nullptr;
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
};

// Sets up SDL, tries the GL contexts in order, then brings Screen and the window into line.
// Returns null, with the reason in `error` if given, when SDL's video or all the contexts tried
// fail. Screen and AppLifecycle are added when absent, because sizing needs the one and pause
// events go to the other.
std::unique_ptr<Window> Window::Create(Context& ctx, const WindowOptions& options, std::string* error) {
    if (!ctx.Find<Screen>()) ctx.Add<Screen>();
    if (!ctx.Find<AppLifecycle>()) ctx.Add<AppLifecycle>(ctx);

    // An explicit request beats whatever SDL_VIDEODRIVER says.
    if (options.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Input makes its own mouse from touches and touches from the mouse; SDL's would double them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("SDL video: ") + SDL_GetError();
        // No Impl exists yet at this point, so its destructor cannot do this shutdown.
        SDL_Quit();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(ctx);
    impl->options = options;
    const char* driver = SDL_GetCurrentVideoDriver();
    // Asks which driver SDL really chose, since the environment can select the offscreen one
    // without options.offscreen.
    impl->offscreen = driver && std::strcmp(driver, "offscreen") == 0;

    static constexpr GlAttempt kDesktop{false, 3, 3, "OpenGL 3.3 core"};
    static constexpr GlAttempt kEs{true, 3, 0, "OpenGL ES 3.0"};
    std::string errors;
    // Desktop GL comes first and ES only if that fails. forceGles skips the desktop attempt.
    // `errors` collects the reason of each attempt that failed.
    bool ok = (!options.forceGles && impl->TryContext(kDesktop, errors)) || impl->TryContext(kEs, errors);
    if (!ok) {
        if (error)
            *error = "no GL context (" + std::string(driver ? driver : "no video driver") + "): " + errors;
        return nullptr; // Impl's destructor shuts SDL down again
    }

    Screen& screen = ctx.Get<Screen>();
    // Records full screen in Screen and keeps the game resolution. ApplySettings reads it from
    // there, and would otherwise take the window for a windowed one.
    if (options.fullscreen) screen.SetResolution(screen.Width(), screen.Height(), true);
    float ddpi = 0;
    // When the display reports no usable figure, Screen keeps the DPI it already has.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(impl->window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        screen.SetDpi(ddpi);
    impl->UpdateSize();

    std::unique_ptr<Window> w(new Window(std::move(impl)));
    // The first call applies everything, whatever Screen's values are, and must follow the
    // creation of the context because the swap interval belongs to the current one.
    w->ApplySettings();
    ctx.GetLog().Info("Window: " + w->VideoDriver() + ", " + w->GlDescription() + ", drawable " +
                      std::to_string(w->DrawableWidth()) + "x" + std::to_string(w->DrawableHeight()));
    return w;
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is a complete type, as unique_ptr needs that to delete it.
Window::~Window() = default;

void* Window::GetProcAddress(const char* name) {
    return SDL_GL_GetProcAddress(name);
}
bool Window::IsGles() const {
    return impl_->gles;
}
int Window::DrawableWidth() const {
    return impl_->drawableW;
}
int Window::DrawableHeight() const {
    return impl_->drawableH;
}
void Window::SwapBuffers() {
    SDL_GL_SwapWindow(impl_->window);
}

// Goes through Screen so that its flag and the window agree, and applies the change at once. The
// game resolution stays as it is.
void Window::SetFullscreen(bool fullscreen) {
    Screen& s = impl_->GetScreen();
    s.SetResolution(s.Width(), s.Height(), fullscreen);
    ApplySettings();
}

void Window::ToggleFullscreen() {
    SetFullscreen(!impl_->GetScreen().Fullscreen());
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(impl_->window, title.c_str());
}

std::string Window::VideoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

std::string Window::GlDescription() const {
    auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
    auto text = [&](unsigned int what) {
        const unsigned char* s = getString ? getString(what) : nullptr;
        // A missing function or a null answer becomes "?", since building a string from a null
        // pointer is undefined.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return impl_->glName + ": " + text(kGlVersion) + " / " + text(kGlRenderer);
}

bool Window::Offscreen() const {
    return impl_->offscreen;
}

bool Window::Paused() const {
    const AppLifecycle* l = impl_->ctx.Find<AppLifecycle>();
    return l && l->Paused();
}

// True only when vsync was asked for and the driver accepted it, so a frame clock can tell whether
// SwapBuffers will pace the loop.
bool Window::VSyncActive() const {
    return impl_->vsyncActive;
}

bool Window::CanShowMessageBox() const {
    return !impl_->offscreen;
}

// Blocks until answered and returns the index of the pressed button in `buttons`, or -1 when the
// box could not be shown or was closed without a choice.
int Window::ShowMessageBox(const std::string& title, const std::string& message,
                           const std::vector<std::string>& buttons) {
    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < buttons.size(); ++i) {
        Uint32 flags = 0;
        if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        // Return picks the first button and Escape the last. With a single button both flags land
        // on it, so either key answers.
        if (i + 1 == buttons.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        // Only the pointer to the text is stored, which is enough because `buttons` outlives the
        // blocking call below.
        data.push_back({flags, static_cast<int>(i), buttons[i].c_str()});
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = impl_->window;
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        impl_->ctx.GetLog().Warning(std::string("Window: message box failed: ") + SDL_GetError());
        return -1;
    }
    return pressed;
}

void Window::PumpEvents() {
    int64_t frame = impl_->ctx.GetTime().FrameCount();
    // A second call in the same frame does nothing, so events arriving in mid-frame wait for the
    // next one.
    if (frame == impl_->lastPumpFrame) return;
    impl_->lastPumpFrame = frame;
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
        impl_->Handle(ev, *this);
    // Follows the events, so a resize that completes the full-screen request is handled before the
    // check. Being reached once a frame, it makes the countdown count frames.
    impl_->CheckFullscreen();
}

// Sleeps until an event comes or the time is up, so a paused game uses little processor time. It
// leaves lastPumpFrame alone, because the frame count may stand still during a pause and
// PumpEvents' test would then block every later call.
void Window::PumpWhilePaused(int waitMs) {
    SDL_Event ev;
    // A wait of zero or less becomes 1 ms, so the call never waits without limit.
    if (!SDL_WaitEventTimeout(&ev, waitMs > 0 ? waitMs : 1)) return;
    impl_->Handle(ev, *this);
    while (SDL_PollEvent(&ev))
        impl_->Handle(ev, *this);
}

// Compares Screen's settings with those last applied and touches only what changed, so calling it
// often costs little. Each applied value is stored before the SDL call, so a request that fails is
// not repeated until the setting changes again.
void Window::ApplySettings() {
    Impl& m = *impl_;
    Screen& s = m.GetScreen();
    const bool first = !m.settingsApplied;
    m.settingsApplied = true;
    if (first || s.vSync != m.appliedVSync) {
        m.appliedVSync = s.vSync;
        // SDL returns 0 when the interval was accepted. With vsync off, the result is false even
        // if the call succeeded.
        m.vsyncActive = SDL_GL_SetSwapInterval(s.vSync ? 1 : 0) == 0 && s.vSync;
    }
    if (first || s.neverSleep != m.appliedNeverSleep) {
        m.appliedNeverSleep = s.neverSleep;
        if (s.neverSleep)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
    if (first || s.Fullscreen() != m.appliedFullscreen) {
        m.appliedFullscreen = s.Fullscreen();
        if (s.Fullscreen())
            m.EnterFullscreen(!first);
        else if (!first)
            m.LeaveFullscreen();
        // Picks up the new size now rather than waiting for SDL's resize event.
        m.UpdateSize();
    }
}

} // namespace eng
