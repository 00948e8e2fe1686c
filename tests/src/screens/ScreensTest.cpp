/*
 * Checks the two things that cover the game while it loads: the loading canvas with its percentage
 * label, and the cover that fades in and out over the screen. The canvas is driven through static
 * calls that find the current one, and is gone a frame after a game manager appears. The cover's
 * state is read from its canvas group between short runs of game time.
 */
#include "engine/ui/UI.h"
#include "src/game/GMgr.h"
#include "src/screens/LoadingCanvas.h"
#include "src/screens/ScreenLoadTransition.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Halvio {
namespace {

using test::GameFixture;

TEST_F(GameFixture, LoadingPercentagesAndTheirEnd) {
    eng::Object& o = game.World().CreateObject("LoadingCanvas");
    o.AddComponent<eng::RectTransform>();
    auto& label = o.AddComponent<eng::Text>();
    auto& canvas = o.AddComponent<LoadingCanvas>();
    canvas.text = eng::Ref<eng::Text>(&label);
    struct Row {
        float progress;
        const char* shown;
    };
    for (Row r : {Row{0.1f, "10%"}, Row{0.989f, "98%"}, Row{0.995f, "100%"}, Row{1.0f, "100%"}}) {
        LoadingCanvas::SetProgress(r.progress);
        EXPECT_EQ(label.text, r.shown) << r.progress;
    }
    // The main scene's game manager takes it away.
    eng::Ref<eng::Object> ref = o.SelfRef();
    // Only one frame is run after this, so the canvas has to go at once and not fade out over
    // time.
    game.World().CreateObject("GameManager").AddComponent<GMgr>();
    game.Frame();
    EXPECT_FALSE(ref);
    LoadingCanvas::SetProgress(0.5f); // nothing to show it on any more
}

// The cover blocks touches from the moment it is asked to show, and lets them through only once
// it has faded out.
TEST_F(GameFixture, TheCoverBlocksAtOnceAndClearsAfterItsFade) {
    eng::Object& o = game.World().CreateObject("Cover");
    o.AddComponent<eng::RectTransform>();
    auto& group = o.AddComponent<eng::CanvasGroup>();
    auto& cover = o.AddComponent<ScreenLoadTransition>();
    cover.canvasGroup = eng::Ref<eng::CanvasGroup>(&group);
    group.alpha = 0;
    group.blocksRaycasts = false;
    // Starts inactive, clear and letting touches through, so the state checked next comes from
    // Show alone.
    o.SetActive(false);

    cover.Show();
    EXPECT_TRUE(group.blocksRaycasts);
    EXPECT_TRUE(cover.IsShown());
    game.RunSeconds(0.15f);
    EXPECT_GT(group.alpha, 0.1f);
    EXPECT_LT(group.alpha, 1.0f);
    game.RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(group.interactable);

    cover.Hide();
    EXPECT_FALSE(group.interactable);
    EXPECT_TRUE(group.blocksRaycasts) << "still covering while it fades";
    game.RunSeconds(0.25f);
    EXPECT_FALSE(group.blocksRaycasts);
    EXPECT_FALSE(o.ActiveSelf());

    // No time is run between this call and the checks: full alpha and an active object are due at
    // once, even straight after a finished Hide.
    cover.ShowImmediately();
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(o.ActiveSelf());
}

} // namespace
} // namespace Halvio
