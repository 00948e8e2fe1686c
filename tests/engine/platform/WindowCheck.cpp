// A manual check of the window, not a CTest test: opens the window (or an offscreen one), fills
// the letterboxed game picture with one colour and the bars with another for a few frames, reads
// the pixels back and prints what it saw; optionally writes them as a PPM picture. Holding mouse
// button 0 turns the picture teal and presses are printed in game pixels; Escape quits.
//
//   platform_window_check [--offscreen] [--gles] [--frames N] [--size WxH] [--ppm FILE] [--alert]
//   --alert: shows a two-button native alert at frame 10 and prints the answer.
#include "engine/platform/Platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Values of the OpenGL constants used below, which do without a GL header.
constexpr unsigned kColorBufferBit = 0x00004000;
constexpr unsigned kScissorTest = 0x0C11;
constexpr unsigned kRgba = 0x1908;
constexpr unsigned kUnsignedByte = 0x1401;

// GL entry points, filled in by Load after the window exists. They are null until then.
struct Gl {
    void (*ClearColor)(float, float, float, float);
    void (*Clear)(unsigned);
    void (*Enable)(unsigned);
    void (*Disable)(unsigned);
    void (*Scissor)(int, int, int, int);
    void (*Viewport)(int, int, int, int);
    void (*ReadPixels)(int, int, int, int, unsigned, unsigned, void*);
    void (*Finish)();
};

// F is deduced from the member passed in, so the looked-up address is cast to exactly that
// signature. A missing function ends the program with code 2, so later calls need no null checks.
template <class F> void Load(eng::GlSurface& s, F& f, const char* name) {
    f = reinterpret_cast<F>(s.GetProcAddress(name));
    if (!f) {
        std::fprintf(stderr, "missing GL function %s\n", name);
        std::exit(2);
    }
}
} // namespace

int main(int argc, char** argv) {
    eng::WindowOptions options;
    int frames = 30;
    const char* ppm = nullptr;
    bool alert = false;
    // Options with a value take it with ++i and require that another argument follows. A trailing
    // --frames therefore falls through to the unknown argument branch and exits with code 2.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--offscreen")
            options.offscreen = true;
        else if (a == "--gles")
            options.forceGles = true;
        else if (a == "--frames" && i + 1 < argc)
            frames = std::atoi(argv[++i]);
        else if (a == "--ppm" && i + 1 < argc)
            ppm = argv[++i];
        else if (a == "--alert")
            alert = true;
        else if (a == "--size" && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &options.width, &options.height);
        else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    options.title = "platform window check";

    eng::Context ctx;
    auto& screen = ctx.Add<eng::Screen>();
    ctx.Add<eng::AppLifecycle>(ctx);
    auto& input = ctx.Add<eng::Input>(ctx);
    auto& platform = ctx.Add<eng::PlatformInfo>(ctx);
    std::string error;
    // A window that cannot be created gives exit code 1, unlike the code 2 of a bad argument.
    auto created = eng::Window::Create(ctx, options, &error);
    if (!created) {
        std::fprintf(stderr, "window: %s\n", error.c_str());
        return 1;
    }
    // The context now owns the window; the reference stays usable for the rest of main, where ctx
    // lives.
    auto& window = ctx.Adopt<eng::Window>(std::move(created));
    std::printf("driver %s, %s, gles %d, drawable %dx%d, game %dx%d, dpi %.0f\n",
                window.VideoDriver().c_str(), window.GlDescription().c_str(), window.IsGles() ? 1 : 0,
                window.DrawableWidth(), window.DrawableHeight(), screen.Width(), screen.Height(),
                screen.Dpi());

    Gl gl{};
    Load(window, gl.ClearColor, "glClearColor");
    Load(window, gl.Clear, "glClear");
    Load(window, gl.Enable, "glEnable");
    Load(window, gl.Disable, "glDisable");
    Load(window, gl.Scissor, "glScissor");
    Load(window, gl.Viewport, "glViewport");
    Load(window, gl.ReadPixels, "glReadPixels");
    Load(window, gl.Finish, "glFinish");

    eng::FrameClock clock;
    std::vector<unsigned char> pixels;
    // Zero sizes cannot match a real drawable, so the first frame prints its size too.
    int lastW = 0, lastH = 0;
    bool lastFull = false;
    // Stops after the requested number of frames or as soon as quit is requested, whichever comes
    // first.
    for (int f = 0; f < frames && !ctx.QuitRequested(); ++f) {
        // Frame pumps the events, so input, window size and quit state are read after it. Tick is
        // told whether vsync already paces the loop, in which case it must not sleep as well.
        ctx.Frame(clock.Tick(screen.targetFrameRate, window.VSyncActive()));
        if (input.GetMouseButtonDown(0) || input.GetMouseButtonUp(0))
            std::printf("frame %d: button 0 %s at game (%.1f, %.1f)\n", f,
                        input.GetMouseButtonDown(0) ? "down" : "up", input.MousePosition().x,
                        input.MousePosition().y);
        if (input.GetKeyDown(eng::Key::Escape)) ctx.RequestQuit();
        // Needs a --frames value above 10, with frames to spare after that, because the answer
        // arrives in a later frame.
        if (alert && f == 10)
            platform.ShowAlert({"Check", "Which button?", "Yes", [] { std::printf("alert answered: Yes\n"); },
                                "Later", [] { std::printf("alert answered: Later\n"); }});
        // Read anew each frame, since the window can be resized or switched to fullscreen between
        // frames.
        int w = window.DrawableWidth(), h = window.DrawableHeight();
        if (w != lastW || h != lastH || screen.Fullscreen() != lastFull) {
            lastW = w;
            lastH = h;
            lastFull = screen.Fullscreen();
            std::printf("frame %d: drawable %dx%d, fullscreen %d\n", f, w, h, lastFull ? 1 : 0);
        }
        int vx, vy, vw, vh;
        screen.ViewportInWindow(vx, vy, vw, vh);
        gl.Viewport(0, 0, w, h);
        // glClear ignores the viewport but obeys the scissor rectangle. The whole drawable is
        // cleared first with the scissor off, which paints the bars; the second clear is confined
        // to the picture. In the opposite order the bar colour would cover the picture.
        gl.Disable(kScissorTest);
        gl.ClearColor(0.12f, 0.12f, 0.14f, 1.0f);
        gl.Clear(kColorBufferBit);
        gl.Enable(kScissorTest);
        gl.Scissor(vx, vy, vw, vh);
        // The picture turns from orange to teal while mouse button 0 is held.
        if (input.GetMouseButton(0))
            gl.ClearColor(0.1f, 0.7f, 0.6f, 1.0f);
        else
            gl.ClearColor(0.95f, 0.55f, 0.15f, 1.0f);
        gl.Clear(kColorBufferBit);
        gl.Disable(kScissorTest);
        // Only the last planned frame is read back, so quitting early prints no pixels and writes
        // no picture. The read comes before SwapBuffers because the back buffer's contents are
        // undefined after a swap.
        if (f + 1 == frames) {
            gl.Finish();
            // Four bytes per pixel. Rows of w x 4 bytes fit GL's default 4-byte row alignment, so
            // they are packed without gaps, as the index arithmetic below assumes.
            pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
            gl.ReadPixels(0, 0, w, h, kRgba, kUnsignedByte, pixels.data());
            auto at = [&](int x, int y) {
                const unsigned char* p =
                    &pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
                std::printf("pixel (%d,%d) from bottom-left: %d %d %d\n", x, y, p[0], p[1], p[2]);
            };
            std::printf("viewport %d,%d %dx%d\n", vx, vy, vw, vh);
            at(w / 2, h / 2);
            // The corner shows the bar colour when the window has bars, and the picture colour
            // when the shapes match.
            at(0, 0);
            if (ppm) {
                FILE* out = std::fopen(ppm, "wb");
                if (!out) return 1;
                std::fprintf(out, "P6\n%d %d\n255\n", w, h);
                // GL delivers the bottom row first and PPM expects the top row first, so rows are
                // written in reverse. Three of the four bytes are written per pixel, because PPM
                // has no alpha.
                for (int y = h - 1; y >= 0; --y)
                    for (int x = 0; x < w; ++x)
                        std::fwrite(&pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) +
                                             static_cast<size_t>(x)) *
                                            4],
                                    1, 3, out);
                std::fclose(out);
                std::printf("wrote %s\n", ppm);
            }
        }
        window.SwapBuffers();
    }
    std::printf("frames %lld, quit requested %d, paused %d\n",
                static_cast<long long>(ctx.GetTime().FrameCount()), ctx.QuitRequested() ? 1 : 0,
                window.Paused() ? 1 : 0);
    return 0;
}
