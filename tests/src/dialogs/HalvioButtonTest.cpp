// The press-scaling button driven through scripted mouse input: which releases fire its action,
// what the input lock and a drag past the tolerance swallow, and the scale it shows meanwhile.
#include "src/dialogs/HalvioButton.h"

#include "engine/ui/UI.h"
#include "src/dialogs/HalvioButtonEventTrigger.h"
#include "src/runner/Controls.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Halvio {
namespace {

// A 200 x 100 button in the middle of a canvas on the harness's 540 x 960 screen (scale 0.5): a
// 100 x 50 pixel button around (270, 480), whose hit rectangle reaches 65 px sideways and 40 px
// up and down from its centre.
constexpr eng::Vec2 kCentre{270, 480};

class HalvioButtonTest : public test::GameFixture {
  protected:
    HalvioButtonTest() {
        game.World().CreateObject("Controls").AddComponent<Controls>();
        eng::Object& canvas = game.engine.InstantiateText(R"({"name": "Canvas", "components": [
            {"type": "RectTransform"}, {"type": "Canvas"}, {"type": "GraphicRaycaster"}],
          "children": [{"name": "Button", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
            {"type": "Image", "fields": {"raycastTarget": true}},
            {"type": "HalvioButtonEventTrigger"}, {"type": "HalvioButton"}]}]})",
                                                          "test/ButtonCanvas");
        eng::Object* b = &canvas.GetTransform().GetChild(0)->GetObject();
        button = b->GetComponent<HalvioButton>();
        trigger = b->GetComponent<HalvioButtonEventTrigger>();
        trigger->Add(eng::PointerEvent::Up, [this](eng::PointerEventData&) { ++clicks; });
        game.Frame();
    }
    eng::Vec3 Scale() const { return button->GetTransform().LocalScale(); }
    void Release(eng::Vec2 at) {
        game.Input().Script().MouseUp(at);
        game.RunFrames(2);
    }

    HalvioButton* button = nullptr;
    HalvioButtonEventTrigger* trigger = nullptr;
    int clicks = 0;
};

TEST_F(HalvioButtonTest, FiresOnlyOnReleasesInsideItsToleranceAfterNoDragOut) {
    struct Row {
        const char* what;
        eng::Vec2 press;
        eng::Vec2 dragTo; // the finger goes here before it comes back to `release`
        eng::Vec2 release;
        int clicks;
        bool cancelled;
    };
    const Row rows[] = {
        {"a tap in the middle", kCentre, kCentre, kCentre, 1, false},
        {"released 15 px right of the edge", kCentre, {335, 480}, {335, 480}, 1, false},
        {"released on the top tolerance line", kCentre, {270, 520}, {270, 520}, 1, false},
        {"released just past the tolerance", kCentre, {336, 480}, {336, 480}, 0, true},
        {"dragged out and back in", kCentre, {400, 480}, kCentre, 0, true},
        {"dragged below and back in", kCentre, {270, 430}, {270, 470}, 0, true},
    };
    for (const Row& r : rows) {
        clicks = 0;
        game.Input()
            .Script()
            .MouseDown(r.press)
            .Wait(1)
            .MouseMove(r.dragTo)
            .Wait(2)
            .MouseMove(r.release)
            .Wait(2);
        game.RunFrames(5);
        Release(r.release);
        EXPECT_EQ(clicks, r.clicks) << r.what;
        EXPECT_EQ(trigger->ClickCancelled(), r.cancelled) << r.what;
        EXPECT_FALSE(button->IsDown()) << r.what;
        game.RunSeconds(0.2f);
        EXPECT_FLOAT_EQ(Scale().x, 1.0f) << r.what << ": back at rest";
    }
}

TEST_F(HalvioButtonTest, ShrinksWhilePressedAndSpringsBack) {
    game.Input().Script().MouseDown(kCentre);
    game.Frame();
    EXPECT_TRUE(button->IsDown());
    EXPECT_FLOAT_EQ(button->WidthOnTouchDownScaled(), 130.0f);
    EXPECT_FLOAT_EQ(button->HeightOnTouchDownScaled(), 80.0f);
    game.RunFrames(3);
    EXPECT_LT(Scale().x, 1.0f);
    EXPECT_GT(Scale().x, HalvioButton::minScale) << "still on its way down after 3 frames";
    game.RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(Scale().x, HalvioButton::minScale);
    EXPECT_FLOAT_EQ(Scale().y, HalvioButton::minScale);
    EXPECT_FLOAT_EQ(Scale().z, 1.0f) << "only x and y are pressed";
    Release(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(Scale().x, 1.0f);
    game.RunSeconds(0.15f);
    EXPECT_FLOAT_EQ(Scale().x, HalvioButton::maxScale);
}

TEST_F(HalvioButtonTest, TheInputLockSwallowsPressAndRelease) {
    Controls::Instance()->InputLocked = true;
    game.Input().Script().Click(kCentre);
    game.RunSeconds(0.2f);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsDown());
    EXPECT_FLOAT_EQ(Scale().x, 1.0f);
    EXPECT_FLOAT_EQ(button->WidthOnTouchDownScaled(), 0.0f) << "no press was accepted";

    // Locked while held: the release fires nothing.
    Controls::Instance()->InputLocked = false;
    game.Input().Script().MouseDown(kCentre);
    game.RunFrames(2);
    Controls::Instance()->InputLocked = true;
    Release(kCentre);
    EXPECT_EQ(clicks, 0);
}

TEST_F(HalvioButtonTest, ADisabledButtonNeitherShrinksNorMeasures) {
    button->SetButtonEnabled(false);
    game.Input().Script().MouseDown(kCentre);
    game.RunSeconds(0.2f);
    EXPECT_FALSE(button->IsDown());
    EXPECT_FLOAT_EQ(Scale().x, 1.0f);
    // With no accepted press its hit rectangle has no size: a release off its very centre misses.
    Release({272, 480});
    EXPECT_EQ(clicks, 0);

    // After one accepted press the disabled button judges releases with that press's size, so
    // handlers that must not run twice keep their own guard.
    button->SetButtonEnabled(true);
    game.Input().Script().Click(kCentre);
    game.RunSeconds(0.2f);
    EXPECT_EQ(clicks, 1);
    button->SetButtonEnabled(false);
    game.Input().Script().Click({300, 480});
    game.RunSeconds(0.2f);
    EXPECT_EQ(clicks, 2);
}

TEST_F(HalvioButtonTest, ACustomTargetScalesInsteadKeepingItsDepth) {
    // A second button over the first, whose visible part is its child.
    eng::Object& other = game.engine.InstantiateText(
        R"({"name": "Custom", "components": [
              {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}}, {"type": "Image"},
              {"type": "HalvioButtonEventTrigger"},
              {"type": "HalvioButton", "fields": {"ScaleCustomObject": {"Enabled": true, "gobToScale": "Visual"}}}],
            "children": [{"name": "Visual", "scale": [1, 1, 3],
                          "components": [{"type": "RectTransform"}]}]})",
        "test/Custom", button->GetTransform().Parent());
    HalvioButton* custom = other.GetComponent<HalvioButton>();
    eng::Transform& visual = *other.GetTransform().GetChild(0);
    ASSERT_EQ(custom->GobToScale(), &visual.GetObject());
    game.Input().Script().MouseDown(kCentre);
    game.RunSeconds(0.2f);
    EXPECT_TRUE(custom->IsDown());
    EXPECT_FALSE(button->IsDown()) << "the button on top takes the press";
    EXPECT_FLOAT_EQ(visual.LocalScale().x, HalvioButton::minScale);
    EXPECT_FLOAT_EQ(visual.LocalScale().z, 3.0f);
    EXPECT_FLOAT_EQ(other.GetTransform().LocalScale().x, 1.0f);
    Release(kCentre);
    game.RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(visual.LocalScale().x, HalvioButton::maxScale);
}

TEST_F(HalvioButtonTest, DontScaleOnClickStillJudgesTheRelease) {
    button->DontScaleOnClick = true;
    game.Input().Script().MouseDown(kCentre).Wait(1).MouseMove({400, 480}).Wait(1).MouseMove(kCentre);
    game.RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(Scale().x, 1.0f);
    EXPECT_TRUE(trigger->ClickCancelled());
    Release(kCentre);
    EXPECT_EQ(clicks, 0);
    game.Input().Script().Click(kCentre);
    game.RunFrames(3);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace Halvio
