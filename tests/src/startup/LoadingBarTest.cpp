#include "engine/ui/UI.h"
#include "src/screens/LoadingCanvas.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

namespace Halvio {
namespace {

// The bar moves at its own pace towards the progress, so a step that takes one frame still
// shows; it never runs ahead of the progress, and a lower progress takes it back at once.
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

    LoadingCanvas::SetProgress(0.6f);
    EXPECT_EQ(label.text, "60%") << "the text says the progress at once";
    game.RunSeconds(0.25f);
    EXPECT_GT(rect.anchorMax.x, 0.1f);
    EXPECT_LT(rect.anchorMax.x, 0.6f) << "still filling";
    game.RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(rect.anchorMax.x, 0.6f);

    LoadingCanvas::SetProgress(0.4f);
    game.Frame();
    EXPECT_FLOAT_EQ(rect.anchorMax.x, 0.4f);
    LoadingCanvas::SetProgress(1.0f);
    game.RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(rect.anchorMax.x, 1.0f);
    EXPECT_EQ(label.text, "100%");
}

} // namespace
} // namespace Halvio
