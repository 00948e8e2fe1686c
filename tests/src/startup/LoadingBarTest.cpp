#include "engine/ui/UI.h"
#include "src/screens/LoadingCanvas.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Halvio {
namespace {

// The bar moves at its own pace towards the progress, so a step that takes one frame still
// shows; it never runs ahead of the progress, and a lower progress takes it back at once. The
// percentage beside it always says what the bar shows, not where it is heading.
using LoadingBar = test::GameFixture;

TEST_F(LoadingBar, FillsTowardsTheProgressAndDropsBackAtOnce) {
    eng::Object& o = game.World().CreateObject("LoadingCanvas");
    o.AddComponent<eng::RectTransform>();
    auto& label = o.AddComponent<eng::Text>();
    eng::Object& fill = game.World().CreateObject("Fill", &o.GetTransform());
    auto& rect = fill.AddComponent<eng::RectTransform>();
    auto& canvas = o.AddComponent<LoadingCanvas>();
    canvas.text = eng::Ref<eng::Text>(&label);
    canvas.bar = eng::Ref<eng::RectTransform>(&rect);

    auto barPercent = [&] { return std::to_string(static_cast<int>(rect.anchorMax.x * 100.0f)) + "%"; };

    LoadingCanvas::SetProgress(0.6f);
    EXPECT_NE(label.text, "60%") << "the bar has not moved yet";
    game.RunSeconds(0.25f);
    EXPECT_GT(rect.anchorMax.x, 0.1f);
    EXPECT_LT(rect.anchorMax.x, 0.6f) << "still filling";
    EXPECT_EQ(label.text, barPercent()) << "the text follows the bar, not the progress ahead of it";
    game.RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(rect.anchorMax.x, 0.6f);
    EXPECT_EQ(label.text, "60%");

    LoadingCanvas::SetProgress(0.4f);
    game.Frame();
    EXPECT_FLOAT_EQ(rect.anchorMax.x, 0.4f);
    EXPECT_EQ(label.text, "40%") << "a drop shows in both at once";
    LoadingCanvas::SetProgress(1.0f);
    game.RunSeconds(0.3f);
    EXPECT_EQ(label.text, barPercent());
    game.RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(rect.anchorMax.x, 1.0f);
    EXPECT_EQ(label.text, "100%");
}

} // namespace
} // namespace Halvio
