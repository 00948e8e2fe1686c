// The renderer on the platform's own window: SDL's offscreen driver (EGL on Mesa, no display) by
// default; PR_RENDER_WINDOWED=1 opens a real window instead (under Xvfb, say). The picture is
// drawn at the game resolution and scaled letterboxed into a window of another shape.
#include "engine/platform/Window.h"
#include "engine/core/Context.h"
#include "engine/platform/Screen.h"
#include "engine/render/Render.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace eng {
namespace {

TEST(RendererOnWindowTest, DrawsAtGameResolutionIntoALetterboxedWindowAndCaptures) {
    Context ctx;
    ctx.GetLog().SetOutputEnabled(false);
    Screen& screen = ctx.Add<Screen>(180, 320);
    WindowOptions opt;
    opt.title = "render test";
    opt.width = 400; // wider than the game's shape: bars left and right
    opt.height = 320;
    const char* windowed = std::getenv("PR_RENDER_WINDOWED");
    opt.offscreen = !(windowed && *windowed == '1');
    std::string error;
    std::unique_ptr<Window> window = Window::Create(ctx, opt, &error);
    if (!window) GTEST_SKIP() << "no window on this machine: " << error;
    Window& w = ctx.Adopt(std::move(window));
    Renderer& r = ctx.Add<Renderer>(ctx, &w);
    ASSERT_TRUE(r.HasGpu()) << w.GlDescription();

    Object& camObj = ctx.GetWorld().CreateObject("Camera");
    camObj.SetTag("MainCamera");
    camObj.GetTransform().SetPosition({0, 0, -5});
    Camera& cam = camObj.AddComponent<Camera>();
    cam.backgroundColor = Color::FromBytes(20, 40, 230);
    auto red = std::make_shared<Material>("Red", "Unlit");
    red->SetColor(Color::FromBytes(230, 20, 20));
    ctx.GetWorld().CreateObject("Cube").AddComponent<MeshRenderer>(Primitives::Cube(1.5f), red);
    for (int i = 0; i < 3; ++i)
        ctx.Frame(1.0f / 60.0f);
    EXPECT_EQ(r.FramesDrawn(), 3);

    int vx, vy, vw, vh;
    screen.ViewportInWindow(vx, vy, vw, vh);
    EXPECT_LT(vw, screen.WindowWidth()) << "the window is wider than the picture";

    std::vector<uint8_t> px;
    int pw = 0, ph = 0;
    ASSERT_TRUE(r.ReadPixels(px, pw, ph));
    EXPECT_EQ(pw, 180) << "captures are at the game resolution, not the window's";
    EXPECT_EQ(ph, 320);
    std::string path = ::testing::TempDir() + (opt.offscreen ? "window_offscreen.png" : "window_real.png");
    ASSERT_TRUE(r.CaptureToPng(path, &error)) << error;
    TexturePtr shot = LoadPngTexture(path, &error);
    ASSERT_TRUE(shot) << error;
    const uint8_t* centre = &shot->rgba[(160u * 180u + 90u) * 4];
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[2], 60);
    // Free GL objects while the window's context is still alive.
    r.SetSurface(nullptr);
    EXPECT_FALSE(r.HasGpu());
}

} // namespace
} // namespace eng
