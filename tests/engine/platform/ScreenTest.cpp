/*
 * Checks the mapping between window pixels and game pixels when the game picture is scaled to fit
 * the window and centred between bars. Window positions count from the top left and game positions
 * from the bottom left, so each mapping also flips the vertical axis. The tables cover both
 * directions of letterboxing, high pixel density, rounding and the headless case, where the window
 * is taken to be as large as the game.
 */
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

struct MappingCase {
    const char* what;
    int windowW, windowH; // 0: headless
    float wx, wy;         // window pixel, top-left origin
    bool inside;
    float sx, sy; // game pixel, bottom-left origin
};

// The game is 540 x 960 (portrait) in every row.
const MappingCase kMappings[] = {
    {"headless top-left", 0, 0, 0, 0, true, 0, 960},
    {"headless bottom-right", 0, 0, 540, 960, true, 540, 0},
    {"headless centre", 0, 0, 270, 480, true, 270, 480},
    {"same size top-left", 540, 960, 0, 0, true, 0, 960},
    {"same size near bottom", 540, 960, 100, 900, true, 100, 60},
    {"doubled (HiDPI) centre", 1080, 1920, 540, 960, true, 270, 480},
    {"doubled bottom-left", 1080, 1920, 0, 1920, true, 0, 0},
    {"landscape window: left bar", 1280, 960, 369, 480, false, -1, 480},
    {"landscape window: picture's left edge", 1280, 960, 370, 480, true, 0, 480},
    {"landscape window: picture's right edge", 1280, 960, 910, 480, true, 540, 480},
    {"landscape window: right bar", 1280, 960, 911, 10, false, 541, 950},
    {"tall window: top bar", 540, 1160, 270, 99, false, 270, 961},
    {"tall window: picture's top", 540, 1160, 270, 100, true, 270, 960},
    {"tall window: picture's bottom", 540, 1160, 270, 1060, true, 270, 0},
    {"tall window: bottom bar", 540, 1160, 270, 1100, false, 270, -40},
    {"landscape half-size scale", 1920, 480, 960, 240, true, 270, 480},
};

TEST(ScreenMapping, WindowToScreenLetterboxTable) {
    for (const MappingCase& c : kMappings) {
        SCOPED_TRACE(c.what);
        Screen screen;
        screen.SetWindowSize(c.windowW, c.windowH);
        // The start values lie outside every expected result. Points in the bars are also mapped,
        // to positions beyond the game's edges, so both outputs must be written even when the
        // function returns false.
        float sx = -999, sy = -999;
        // Worked example: a 1280 x 960 window shows the 540-wide picture at scale 1 with bars of
        // (1280 - 540) / 2 = 370, so x 369 maps to -1. At 1920 x 480 the scale is 0.5, the picture
        // is 270 wide and the bar 825, so x 960 maps to (960 - 825) / 0.5 = 270.
        EXPECT_EQ(screen.WindowToScreen(c.wx, c.wy, sx, sy), c.inside);
        EXPECT_NEAR(sx, c.sx, 1e-3f);
        EXPECT_NEAR(sy, c.sy, 1e-3f);
    }
}

struct ViewportCase {
    // The expected x and y count from the bottom left of the window, so y is the height of the
    // lower bar.
    int windowW, windowH;
    int x, y, w, h;
};

TEST(ScreenMapping, ViewportIsCentredAndKeepsTheShape) {
    const ViewportCase cases[] = {
        {0, 0, 0, 0, 540, 960}, // headless: the game rect
        {540, 960, 0, 0, 540, 960},
        {1080, 1920, 0, 0, 1080, 1920},
        {1280, 960, 370, 0, 540, 960},   // bars left and right
        {540, 1161, 0, 100, 540, 960},   // odd leftover: the extra row goes to the top bar
        {1920, 1080, 656, 0, 608, 1080}, // 607.5 wide rounds to 608, still centred
        {1, 1, 0, 0, 1, 1},              // never a zero-sized picture
    };
    for (const ViewportCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowW << "x" << c.windowH);
        Screen screen;
        screen.SetWindowSize(c.windowW, c.windowH);
        int x, y, w, h;
        // For 540 x 1161 the leftover is 201 rows: 100 below, 101 above. For 1920 x 1080 the bars
        // are (1920 - 608) / 2 = 656 wide.
        screen.ViewportInWindow(x, y, w, h);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
}

TEST(ScreenMapping, LowerResolutionMapsTheSameWindowOntoFewerPixels) {
    Screen screen;
    screen.SetWindowSize(1080, 1920);
    screen.SetResolution(270, 480, true);
    EXPECT_EQ(screen.Width(), 270);
    EXPECT_EQ(screen.Height(), 480);
    EXPECT_TRUE(screen.Fullscreen());
    float sx, sy;
    // Four window pixels make one game pixel here, so the top right corner (1080, 0) lands on
    // (270, 480).
    ASSERT_TRUE(screen.WindowToScreen(1080, 0, sx, sy));
    EXPECT_FLOAT_EQ(sx, 270);
    EXPECT_FLOAT_EQ(sy, 480);
}

TEST(ScreenMapping, NonPositiveResolutionIsRefusedButFullscreenStillApplies) {
    Screen screen;
    // One bad dimension rejects the pair: the valid height of 480 is not taken over either.
    screen.SetResolution(0, 480, true);
    EXPECT_EQ(screen.Width(), 540);
    EXPECT_EQ(screen.Height(), 960);
    EXPECT_TRUE(screen.Fullscreen());
}

} // namespace
} // namespace eng
