// Sliders: the fill follows the value, presses and drags set it, listeners hear changes.
#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace eng;

namespace {

// A 600-wide slider whose fill and handle each sit in an area stretched over the whole bar, so a
// share of the value is the same share of 600 units.
struct Bar {
    explicit Bar(eng::test::Scene& s) {
        Image& bg = s.ImageAt("Bar", {0, 0}, {600, 60});
        slider = &bg.GetObject().AddComponent<Slider>();
        Object& area = s.Element("FillArea", {}, {}, &bg.GetObject());
        area.GetComponent<RectTransform>()->Stretch();
        fill = &s.ImageAt("Fill", {}, {}, &area);
        // With no size of its own to add, the fill is exactly as wide as the span between its
        // anchors.
        fill->Rect().sizeDelta = {0, 0};
        slider->fillRect = &fill->Rect();
        Object& handleArea = s.Element("HandleArea", {}, {}, &bg.GetObject());
        handleArea.GetComponent<RectTransform>()->Stretch();
        handle = &s.ImageAt("Handle", {}, {60, 60}, &handleArea);
        slider->handleRect = &handle->Rect();
        // Keeps a raw this, so the Bar must stay in place and alive while the slider can change.
        slider->AddListener([this](float v) { heard.push_back(v); });
        s.Frames(1);
    }
    Slider* slider;
    Image* fill;
    Image* handle;
    std::vector<float> heard;
};

TEST(SliderTest, FillAndHandleFollowTheValue) {
    eng::test::Scene s;
    Bar b(s);
    float left = s.Centre().x - 300;
    for (float v : {0.0f, 0.25f, 1.0f}) {
        // No frame runs before the rects are read, so they have to follow the value on query. At
        // 0.25 the fill is 150 wide.
        b.slider->SetValue(v);
        UiRect fill = b.fill->Rect().ScreenRect();
        EXPECT_NEAR(fill.x, left, 1e-3f);
        EXPECT_NEAR(fill.w, 600 * v, 1e-3f);
        EXPECT_NEAR(b.handle->GetTransform().Position().x, left + 600 * v, 1e-3f);
    }
    EXPECT_EQ(b.heard, (std::vector<float>{0.25f, 1.0f})); // 0 was no change
    // Clamped to 1, which the slider already holds, so nothing is reported; the count of 2 below
    // depends on that.
    b.slider->SetValue(5.0f);
    EXPECT_EQ(b.slider->Value(), 1.0f);
    // Passing false changes the value without telling the listeners.
    b.slider->SetValue(0.5f, false);
    EXPECT_EQ(b.heard.size(), 2u);
}

TEST(SliderTest, PressAndDragSetTheValueWhenInteractable) {
    eng::test::Scene s;
    Bar b(s);
    float left = s.Centre().x - 300;
    s.Click({left + 150, s.Centre().y});
    EXPECT_NEAR(b.slider->Value(), 0.25f, 1e-3f);
    // Drags move it from the first pixel (no threshold on a slider).
    s.input->Script().MouseDrag({left + 150, s.Centre().y}, {left + 453, s.Centre().y}, 3);
    s.Frames(6);
    // 453 / 600 = 0.755: the value follows the pointer's position on the bar, not the distance
    // dragged.
    EXPECT_NEAR(b.slider->Value(), 0.755f, 1e-3f);
    b.slider->interactable = false;
    // Would give 30 / 600 = 0.05 if the press were taken.
    s.Click({left + 30, s.Centre().y});
    EXPECT_NEAR(b.slider->Value(), 0.755f, 1e-3f);
}

TEST(SliderTest, RangesDirectionsAndWholeNumbers) {
    eng::test::Scene s;
    Bar b(s);
    b.slider->minValue = 1;
    b.slider->maxValue = 5;
    b.slider->wholeNumbers = true;
    // Rounds to 3, which is (3 - 1) / (5 - 1) = 0.5 of the range.
    b.slider->SetValue(3.4f);
    EXPECT_EQ(b.slider->Value(), 3.0f);
    EXPECT_NEAR(b.slider->NormalizedValue(), 0.5f, 1e-6f);
    b.slider->direction = Slider::Direction::RightToLeft;
    b.slider->SetValue(4.0f);
    UiRect fill = b.fill->Rect().ScreenRect();
    // Right to left, the fill is held at the right edge. The value 4 is 0.75 of the range, so it
    // is 450 wide.
    EXPECT_NEAR(fill.x + fill.w, s.Centre().x + 300, 1e-3f);
    EXPECT_NEAR(fill.w, 450, 1e-3f);
}

} // namespace
