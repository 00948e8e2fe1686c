// How often the UI lays itself out: once per frame whatever the input does, and what a touch hits
// stays right when parts come and go between frames.
#include "UiTestScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

namespace {

using namespace eng;

TEST(UiLayoutPerFrame, RunsOnceAFrameWhileTheMouseMovesAndClicks) {
    eng::test::Scene s;
    Image& img = s.ImageAt("Buy", {0, 0}, {200, 100});
    auto& button = img.GetObject().AddComponent<Button>();
    s.Frames(2);
    const int64_t before = s.ui->RefreshCount();
    s.input->Script().MouseMove(s.At({10, 10})).Wait().MouseMove(s.At({20, 10})).Wait().Click(s.At({0, 0}));
    s.Frames(6);
    EXPECT_EQ(s.ui->RefreshCount() - before, 6);
    EXPECT_EQ(button.ClickCount(), 1);
}

TEST(UiLayoutPerFrame, PartsThatComeOrGoBetweenFramesAreSeenByTheNextTouch) {
    eng::test::Scene s;
    Image& under = s.ImageAt("Under", {0, 0}, {300, 300});
    auto& underButton = under.GetObject().AddComponent<Button>();
    s.Frames(2);

    // Added after the last drawn frame, on top: the next press must find it, not what was under.
    Image& over = s.ImageAt("Over", {0, 0}, {300, 300});
    auto& overButton = over.GetObject().AddComponent<Button>();
    s.Click(s.At({0, 0}));
    EXPECT_EQ(overButton.ClickCount(), 1);
    EXPECT_EQ(underButton.ClickCount(), 0);

    // Destroyed between frames: never reached again (and never touched once freed).
    s.ctx.GetWorld().Destroy(over.GetObject());
    s.Frames(1);
    s.Click(s.At({0, 0}));
    EXPECT_EQ(underButton.ClickCount(), 1);

    // A group switched on between frames that stops raycasts lets the touch through to nothing.
    auto& group = under.GetObject().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    s.Click(s.At({0, 0}));
    EXPECT_EQ(underButton.ClickCount(), 1);
    group.SetEnabled(false);
    s.Click(s.At({0, 0}));
    EXPECT_EQ(underButton.ClickCount(), 2);
}

} // namespace
