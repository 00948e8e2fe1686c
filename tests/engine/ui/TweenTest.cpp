// UI tweens on the tween module: they move the property, die with their component and are
// killed by it as the target key.
#include "UiTestScene.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

struct TweenScene : eng::test::Scene {
    TweenScene() { tweens = &ctx.Add<TweenManager>(ctx); }
    TweenManager* tweens;
};

TEST(UiTweensTest, EachShortcutReachesItsEndValue) {
    TweenScene s;
    Object& panel = s.Element("Panel", {0, 0}, {400, 400});
    auto& group = panel.AddComponent<CanvasGroup>();
    Image& img = s.ImageAt("Icon", {0, 0}, {100, 100}, &panel);
    Object& label = s.Element("Label", {0, 0}, {300, 80}, &panel);
    auto& text = label.AddComponent<Text>();
    Image& bar = s.ImageAt("Bar", {0, 0}, {300, 40}, &panel);
    auto& slider = bar.GetObject().AddComponent<Slider>();
    float heard = -1;
    slider.AddListener([&](float v) { heard = v; });
    auto& rect = *panel.GetComponent<RectTransform>();

    tween::Fade(group, 0.0f, 0.5f);
    tween::Tint(img, {1, 0, 0, 1}, 0.5f);
    tween::Fade(text, 0.25f, 0.5f);
    tween::Value(slider, 0.8f, 0.5f);
    tween::AnchorX(rect, 300.0f, 0.5f);
    s.Frames(10);
    // Partway: between start and end.
    EXPECT_GT(group.alpha, 0.0f);
    EXPECT_LT(group.alpha, 1.0f);
    EXPECT_GT(rect.anchoredPosition.x, 0.0f);
    EXPECT_LT(rect.anchoredPosition.x, 300.0f);
    s.Frames(30);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    EXPECT_EQ(img.color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(text.Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.8f);
    EXPECT_FLOAT_EQ(heard, 0.8f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 300.0f);
    // The Transform followed the anchored position as it moved.
    EXPECT_NEAR(panel.GetTransform().Position().x, s.Centre().x + 300.0f, 1e-3f);
}

TEST(UiTweensTest, KilledByTheComponentAndGoneWithIt) {
    TweenScene s;
    Object& panel = s.Element("Panel", {0, 0}, {400, 400});
    auto& group = panel.AddComponent<CanvasGroup>();
    tween::Fade(group, 0.0f, 1.0f);
    s.Frames(5);
    EXPECT_TRUE(s.tweens->IsTweening(&group));
    EXPECT_EQ(s.tweens->Kill(&group), 1);
    float stopped = group.alpha;
    s.Frames(10);
    EXPECT_EQ(group.alpha, stopped);

    Image& img = s.ImageAt("Icon", {0, 0}, {100, 100});
    tween::Fade(img, 0.0f, 1.0f);
    s.Frames(2);
    s.ctx.GetWorld().Destroy(img.GetObject());
    s.Frames(2); // the linked tween dies instead of writing into a destroyed image
    EXPECT_EQ(s.tweens->ActiveTweens(), 0);
}

} // namespace
