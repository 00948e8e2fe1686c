// The UI demo: the demo scene over a small 3D backdrop, in a window (or SDL's offscreen driver),
// captured to PNG. With --interactive it keeps running and prints what was tapped, for checking
// real clicks by hand (xdotool under Xvfb).
//
//   ui_demo [--shot FILE] [--frames N] [--offscreen] [--interactive] [--seconds S] [--window WxH] [--dev]
//           [--root DIR]
// --dev opens the developer overlay (F1 toggles it in any case). --root names the checkout whose
// assets/ holds the font (default: the working folder).
#include "UiDemoScene.h"

#include "engine/core/Assets.h"
#include "engine/core/Context.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/DevOverlay.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

using namespace eng;

namespace {
// Kept out of main so the demo's own code reads without ImGui calls in it.
void ImGuiText(uidemo::DemoScene& demo);
} // namespace

// Parses the options, fills a Context with the services, builds the backdrop and the demo scene,
// then steps frames and captures the last state to PNG. Exit codes: 2 for an unknown argument, 1
// when the window can't be created or the final capture fails, otherwise 0.
int main(int argc, char** argv) {
    std::string shot = "/tmp/ui.png";
    int frames = 30;
    bool offscreen = false, interactive = false, dev = false;
    double seconds = 60.0;
    // These stay in force for whatever --window fails to parse: "720x1280" replaces both, while
    // "720" alone changes only the width.
    int ww = 540, wh = 960;
    std::string root = ".";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances i past the value, so the loop doesn't take it for an option. With nothing left
        // it returns an empty string: a trailing --shot then turns capturing off, and a trailing
        // --frames gives 0.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--shot")
            shot = next();
        else if (a == "--frames")
            frames = std::atoi(next().c_str());
        else if (a == "--offscreen")
            offscreen = true;
        else if (a == "--dev")
            dev = true;
        else if (a == "--interactive")
            interactive = true;
        else if (a == "--seconds")
            seconds = std::atof(next().c_str());
        else if (a == "--root")
            root = next();
        else if (a == "--window")
            std::sscanf(next().c_str(), "%dx%d", &ww, &wh);
        else {
            std::fprintf(stderr, "ui_demo: unknown argument %s\n", a.c_str());
            return 2;
        }
    }

    Context ctx;
    ctx.Add<Assets>(ctx, AssetRoot::At(root));
    // The UI works in this fixed 1080x1920 space whatever the window size; the default 540x960
    // window has the same 9:16 shape at half the scale.
    Screen& screen = ctx.Add<Screen>(1080, 1920);
    ctx.Add<Input>(ctx);
    WindowOptions opt;
    opt.title = "UI demo";
    opt.width = ww;
    opt.height = wh;
    opt.offscreen = offscreen;
    std::string error;
    auto created = Window::Create(ctx, opt, &error);
    if (!created) {
        std::fprintf(stderr, "ui_demo: no window: %s\n", error.c_str());
        return 1;
    }
    Window& window = ctx.Adopt(std::move(created));
    Renderer& renderer = ctx.Add<Renderer>(ctx, &window);
    ctx.Add<TweenManager>(ctx);
    EventSystem::Of(ctx);

    // A backdrop that reads as the game behind the menu: sky, a plate and a few balls.
    RenderSettings& rs = renderer.Settings();
    rs.backgroundGradient = true;
    rs.backgroundTop = Color::FromBytes(110, 185, 255);
    rs.backgroundBottom = Color::FromBytes(225, 240, 255);
    Object& camObj = ctx.GetWorld().CreateObject("Camera");
    camObj.SetTag("MainCamera");
    camObj.GetTransform().SetPosition({0, 9, -9});
    camObj.GetTransform().LookAt({0, 0, 2});
    camObj.AddComponent<Camera>().fieldOfView = 55.0f;
    Object& sun = ctx.GetWorld().CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({45, 30, 0});
    sun.AddComponent<Light>();
    auto plateMat = std::make_shared<Material>("Plate");
    plateMat->SetColor(Color::FromBytes(245, 240, 232));
    ctx.GetWorld().CreateObject("Plate").AddComponent<MeshRenderer>(Primitives::Cylinder(4.0f, 0.3f, 48),
                                                                    plateMat);
    const Color ballColors[3] = {Color::FromBytes(255, 82, 82), Color::FromBytes(64, 156, 255),
                                 Color::FromBytes(255, 200, 50)};
    // One sphere mesh is shared by all seven balls, while each gets its own material for its
    // colour.
    auto sphere = Primitives::Sphere(0.5f, 24, 16);
    for (int i = 0; i < 7; ++i) {
        auto m = std::make_shared<Material>("Ball");
        m->SetColor(ballColors[i % 3]);
        Object& b = ctx.GetWorld().CreateObject("Ball");
        // Balls sit on a circle of radius 2.4 around (0, 0.5, 2), 0.9 radians apart. The last is
        // at 6 * 0.9 = 5.4, short of a full turn (about 6.28), so it doesn't land on the first.
        float a = static_cast<float>(i) * 0.9f;
        b.GetTransform().SetPosition({std::sin(a) * 2.4f, 0.5f, 2.0f + std::cos(a) * 2.4f});
        b.AddComponent<MeshRenderer>(sphere, m);
    }

    uidemo::DemoScene demo;
    // Flushed on each tap so that a script reading stdout through a pipe sees the line at once.
    demo.onEvent = [&ctx](const std::string& what) {
        ctx.GetLog().Info("tapped " + what);
        std::printf("tapped %s\n", what.c_str());
        std::fflush(stdout);
    };
    uidemo::Build(ctx, demo);
    uidemo::Wire(demo);
    DevOverlay& overlay = ctx.Add<DevOverlay>(ctx);
    overlay.SetVisible(dev);
    // The panel holds a reference to demo, so demo must stay alive for as long as frames can draw
    // the overlay.
    overlay.AddPanel("Demo", [&demo] { ImGuiText(demo); });
    ctx.GetLog().Info("ui demo started");
    std::printf("canvas scale %.4f, window %dx%d, %s\n", demo.canvas->ScaleFactor(), screen.WindowWidth(),
                screen.WindowHeight(), window.GlDescription().c_str());

    if (interactive) {
        // Where each button is on the window, for xdotool.
        auto say = [&](const char* name, Button* b) {
            // Scales from screen units to the viewport, then flips y, because p.y is measured from
            // the bottom and window coordinates from the top. With a 540x960 viewport at 0,0 in a
            // window of that size, (540, 480) becomes 270, 960 - 240 = 720.
            Vec3 p = b->GetTransform().Position();
            int vx, vy, vw, vh;
            screen.ViewportInWindow(vx, vy, vw, vh);
            float wx =
                static_cast<float>(vx) + p.x * static_cast<float>(vw) / static_cast<float>(screen.Width());
            float wy =
                static_cast<float>(screen.WindowHeight()) -
                (static_cast<float>(vy) + p.y * static_cast<float>(vh) / static_cast<float>(screen.Height()));
            std::printf("button %s at window %.0f %.0f\n", name, wx, wy);
        };
        ctx.Frame(1.0f / 60.0f);
        say("Play", demo.play);
        say("Shop", demo.shop);
        say("Keys", demo.keys);
        std::fflush(stdout);
        // --seconds is measured on the real clock, but each frame advances the demo by a fixed
        // 1/60 s however long it took.
        auto start = std::chrono::steady_clock::now();
        int n = 0;
        while (!ctx.QuitRequested() &&
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
            ctx.Frame(1.0f / 60.0f);
            // Refreshes the picture on loop frames 30, 60 and so on, so it can be watched while
            // running. A failure here is ignored; only the capture after the loop sets the exit
            // code.
            if (++n % 30 == 0 && !shot.empty()) renderer.CaptureToPng(shot, &error);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    } else {
        // No sleeping here: the default 30 frames cover half a second of demo time as fast as they
        // can run.
        for (int i = 0; i < frames; ++i)
            ctx.Frame(1.0f / 60.0f);
    }
    int rc = 0;
    if (!shot.empty() && !renderer.CaptureToPng(shot, &error)) {
        std::fprintf(stderr, "ui_demo: capture failed: %s\n", error.c_str());
        rc = 1;
    } else if (!shot.empty()) {
        std::printf("wrote %s\n", shot.c_str());
    }
    // Done while everything is still alive: on return demo is destroyed before ctx, as locals go
    // in reverse order of declaration.
    renderer.SetSurface(nullptr);
    return rc;
}

#include <imgui.h>

namespace {
// Called through the overlay's "Demo" panel. It reads the scene's current values on every call,
// and the button returns true only on the frame it is clicked, so one click turns one page.
void ImGuiText(uidemo::DemoScene& demo) {
    ImGui::Text("coins %d, page %d, progress %.2f", demo.coins, demo.pages->CurrentPage(),
                demo.progress->Value());
    if (ImGui::Button("Next page")) demo.pages->NextPage();
}
} // namespace
