// The developer overlay without a window: off by default, toggled by key, drawing its windows as
// quads, following the log and hearing the mouse.
#include "engine/ui/DevOverlay.h"
#include "engine/core/Context.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

struct OverlayScene {
    OverlayScene() {
        ctx.Add<Screen>(1080, 1920);
        input = &ctx.Add<Input>(ctx);
        overlay = &ctx.Add<DevOverlay>(ctx);
        ctx.GetLog().SetOutputEnabled(false);
    }
    // Draws one overlay frame into a throwaway batch and returns the count BuildFrame reports, so
    // the tests can measure output without a renderer.
    int Quads() {
        SpriteBatch b;
        return overlay->BuildFrame(b, 1.0f / 60.0f);
    }
    Context ctx;
    Input* input;
    DevOverlay* overlay;
};

TEST(DevOverlayTest, OffByDefaultAndTheToggleKeyShowsIt) {
    OverlayScene s;
    EXPECT_FALSE(s.overlay->Visible());
    EXPECT_EQ(s.Quads(), 0);
    s.input->Script().KeyPress(Key::F1);
    // The scripted key only reaches the overlay when a frame runs. Toggle() below needs none: the
    // very next build is already empty.
    s.ctx.Frame(1.0f / 60.0f);
    EXPECT_TRUE(s.overlay->Visible());
    EXPECT_GT(s.Quads(), 20);
    s.overlay->Toggle();
    EXPECT_EQ(s.Quads(), 0);
}

TEST(DevOverlayTest, ConsoleGrowsWithTheLogAndPanelsDrawTheirContent) {
    OverlayScene s;
    s.overlay->SetVisible(true);
    s.overlay->showPanel = false;
    // This first count is dropped; the baseline comes from the second build.
    s.Quads();
    int quiet = s.Quads();
    for (int i = 0; i < 5; ++i)
        s.ctx.GetLog().Warning("basket " + std::to_string(i) + " filled");
    int busy = s.Quads();
    // "basket 0 filled" has 13 visible characters, so at one quad each five lines add 65, which
    // clears the margin of 50.
    EXPECT_GT(busy, quiet + 50); // five lines of text
    int calls = 0;
    s.overlay->showPanel = true;
    s.overlay->AddPanel("Economy", [&] { ++calls; });
    s.Quads();
    EXPECT_GT(calls, 0);
}

TEST(DevOverlayTest, PointerOverAWindowIsTheOverlays) {
    OverlayScene s;
    s.overlay->SetVisible(true);
    s.input->Script().MouseMove({100, 1900});
    s.ctx.Frame(1.0f / 60.0f);
    // Built twice before asking, so an answer that lags the mouse by one frame still passes.
    s.Quads();
    s.Quads();
    EXPECT_TRUE(s.overlay->WantsPointer());
    s.input->Script().MouseMove({1000, 1000});
    s.ctx.Frame(1.0f / 60.0f);
    s.Quads();
    s.Quads();
    EXPECT_FALSE(s.overlay->WantsPointer());
}

} // namespace
