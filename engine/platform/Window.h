// The platform window: an SDL2 window with a GL context the renderer draws into (GlSurface).
// Desktop OpenGL 3.3 core is tried first, then OpenGL ES 3.0. With the offscreen option (or
// SDL_VIDEODRIVER=offscreen) there is no display at all and SDL gives an EGL context (Mesa), for
// headless screenshots.
//
// Each frame the window pumps SDL's events: quit asks the context to quit, size changes update
// Screen's window size (drawable pixels), minimising or going to the background pauses the app
// (AppLifecycle), and input events reach Input in game pixels. It applies Screen's settings:
// vsync, fullscreen and whether the screen may sleep. Only Window.cpp talks to SDL.
//
// Full screen is asked of the window manager first (the desktop's own mode). Where the window does
// not cover its display some frames later (X11 without a window manager, or one that ignores the
// request), it is made borderless and moved and sized over the display's bounds by hand; leaving
// full screen gives back the window it was.
#pragma once

#include "engine/core/Context.h"
#include "engine/platform/GlSurface.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

struct WindowOptions {
    std::string title = "Game";
    // Window size in screen points, portrait. Shrunk, keeping its shape, to fit the display.
    int width = 540;
    int height = 960;
    bool fullscreen = false; // desktop fullscreen (the display's own mode)
    bool resizable = true;
    bool highDpi = true;            // drawable pixels may outnumber points on HiDPI displays
    bool offscreen = false;         // no display: SDL's offscreen driver with an EGL context
    bool forceGles = false;         // skip desktop GL and ask for OpenGL ES 3.0 straight away
    bool fullscreenShortcut = true; // F11 and Alt+Enter toggle fullscreen
};

class Window : public Subsystem, public GlSurface {
  public:
    // Opens the window and its GL context, adding an AppLifecycle to the context if it has none
    // (register the result with ctx.Adopt). nullptr with the reason in `error` when there is no
    // display or no usable GL.
    static std::unique_ptr<Window> Create(Context& ctx, const WindowOptions& options, std::string* error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // [SECTION] GlSurface
    void* GetProcAddress(const char* name) override;
    bool IsGles() const override;
    int DrawableWidth() const override;
    int DrawableHeight() const override;
    void SwapBuffers() override;

    // [SECTION] Window
    // Goes through Screen::SetResolution so Screen stays the one place that says fullscreen.
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen();
    void SetTitle(const std::string& title);
    // "x11", "wayland", "offscreen", ...
    std::string VideoDriver() const;
    // "OpenGL 3.3 core: <GL_VERSION> / <GL_RENDERER>" or "OpenGL ES 3.0: ...".
    std::string GlDescription() const;
    bool Offscreen() const;
    bool Paused() const;
    bool VSyncActive() const;

    // [SECTION] Native message box
    // False when offscreen: nobody could answer it.
    bool CanShowMessageBox() const;
    // Blocks until a button is pressed; returns its index, or -1 when the box failed.
    int ShowMessageBox(const std::string& title, const std::string& message,
                       const std::vector<std::string>& buttons);

    // [SECTION] Frame
    // Handles every pending SDL event; runs once per frame however often it is called (Input
    // calls it from its own poll so events are never a frame late).
    void PumpEvents();
    // For the app loop while Paused(), in place of Context::Frame: sleeps until an event arrives
    // (at most waitMs) and handles every pending one, so a restore or a quit is noticed without
    // spinning.
    void PumpWhilePaused(int waitMs);
    void PollInput() override { PumpEvents(); }
    // Applies Screen settings changed during the frame.
    void EndOfFrame() override { ApplySettings(); }
    void ApplySettings();

  private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
