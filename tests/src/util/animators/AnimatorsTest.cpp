// The small endless animators of the HUD and its hints, played frame by frame: where each one is
// after a given time, and that its loop comes back to where it began.
#include "engine/ui/UI.h"
#include "src/persistence/Const.h"
#include "src/util/animators/DragToMovePointMover.h"
#include "src/util/animators/DragToMoveTween.h"
#include "src/util/animators/FloatingWarpAnimation.h"
#include "src/util/animators/Gear.h"
#include "src/util/animators/MaskButtonGlow.h"
#include "src/util/animators/MoveToShootTutorialPanel.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Halvio {
namespace {

// Each test makes one object, lets the fixture play a stretch of time, and reads the object's
// transform against a value worked out by hand. Tolerances leave room for the movement of about
// one frame.
class AnimatorsTest : public test::GameFixture {
  protected:
    // One UI object with the given component, its fields from JSON, under a canvas.
    eng::Object& Make(const std::string& type, const std::string& fields = "{}",
                      const std::string& extra = "") {
        // The start x of -200 is what the pointer and glow tests measure from. `extra` is pasted
        // in front of the "components" key, so it has to be whole JSON members ending in a comma.
        const std::string json =
            R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
            "children": [{"name": "It", )" +
            extra + R"("components": [{"type": "RectTransform", "fields": {"anchoredPosition": [-200, 0]}},
                {"type": ")" +
            type + R"(", "fields": )" + fields + "}]}]}";
        eng::Object& canvas = game.engine.InstantiateText(json, "test/" + type);
        // The canvas has a single child, so index 0 is the object under test.
        return canvas.GetTransform().GetChild(0)->GetObject();
    }
};

TEST_F(AnimatorsTest, ThePointerSwingsToTheMirroredXAndBack) {
    eng::Object& o = Make("DragToMovePointMover");
    auto& rect = *o.GetComponent<eng::RectTransform>();
    // One leg takes 1.4 s, so 0.7 s is the midpoint between -200 and 200. Easing is fastest there,
    // about 9.5 units a frame, hence the wide tolerance of 10.
    game.RunSeconds(0.7f);
    EXPECT_NEAR(rect.anchoredPosition.x, 0.0f, 10.0f) << "half way, quad-in-out";
    game.RunSeconds(0.7f);
    EXPECT_NEAR(rect.anchoredPosition.x, 200.0f, 1.0f);
    game.RunSeconds(1.4f);
    EXPECT_NEAR(rect.anchoredPosition.x, -200.0f, 1.0f) << "and back, yoyo";
}

TEST_F(AnimatorsTest, TheHandPressesToEightTenthsAndLifts) {
    eng::Object& o = Make("DragToMoveTween");
    game.RunSeconds(1.0f);
    EXPECT_NEAR(o.GetTransform().LocalScale().x, DragToMoveTween::kPressedScale, 0.01f);
    // z is checked too, because the press scales the depth along with the width.
    EXPECT_NEAR(o.GetTransform().LocalScale().z, DragToMoveTween::kPressedScale, 0.01f);
    game.RunSeconds(1.0f);
    EXPECT_NEAR(o.GetTransform().LocalScale().x, 1.0f, 0.01f);
}

TEST_F(AnimatorsTest, TheGlowSweepsAcrossAndJumpsBack) {
    eng::Object& o = Make("MaskButtonGlow");
    auto* glow = o.GetComponent<MaskButtonGlow>();
    game.Frame();
    EXPECT_FLOAT_EQ(glow->leftX, -200.0f);
    EXPECT_FLOAT_EQ(glow->rightX, 200.0f);
    // The two reads are only 0.1 s apart and lie on either side of the restart. A yoyo would still
    // be near the right end at the second one.
    game.RunSeconds(1.45f);
    EXPECT_GT(o.GetTransform().LocalPosition().x, 150.0f);
    game.RunSeconds(0.1f);
    EXPECT_LT(o.GetTransform().LocalPosition().x, -150.0f) << "a restarting loop, not a yoyo";
}

TEST_F(AnimatorsTest, AGearTurnsItsWrapperAtItsSpeed) {
    // The wrapper is named as the object itself, so the turn shows on its own transform: 90
    // degrees a second for 0.5 s gives 45.
    eng::Object& o = Make("Gear", R"({"rotationSpeed": [0, 0, 90], "rotationWrapper": "It"})");
    game.RunSeconds(0.5f);
    EXPECT_NEAR(o.GetTransform().LocalEulerAngles().z, 45.0f, 2.0f);
}

TEST_F(AnimatorsTest, TheWarpBreathesAroundItsSizeWithTheRegistryCurves) {
    game.LoadMainScene(); // the asset registry with the warp curves
    const auto& curves = Constants::Const::Curves();
    // With a flat curve the expected scale would be 1 and the check would pass without any
    // animation, so the test stops here.
    ASSERT_GT(std::fabs(curves.warpX.Evaluate(0.25f)), 0.01f);
    eng::Object& o = Make("FloatingWarpAnimation", R"({"timeX": 1.0, "timeY": 2.0})");
    game.Frame();
    game.RunSeconds(0.25f);
    EXPECT_NEAR(o.GetTransform().LocalScale().x, 1.0f + curves.warpX.Evaluate(0.25f), 0.02f);
    // The y loop lasts 2 s, so 0.25 s is 0.125 of its curve, while x is already at 0.25.
    EXPECT_NEAR(o.GetTransform().LocalScale().y, 1.0f + curves.warpY.Evaluate(0.125f), 0.02f);
    // This completes 1 s, one whole x loop. y is then only half way through its own, so it is not
    // checked.
    game.RunSeconds(0.75f);
    EXPECT_NEAR(o.GetTransform().LocalScale().x, 1.0f, 0.02f) << "each loop ends where it began";
}

TEST_F(AnimatorsTest, TheShootHandVisitsItsTargetsInTurnAndStartsAgain) {
    eng::Object& canvas =
        game.engine.InstantiateText(R"({"name": "Panel", "components": [{"type": "RectTransform"},
        {"type": "MoveToShootTutorialPanel", "fields": {"hand": "Hand", "handTargets": ["A", "B", "C"]}}],
      "children": [{"name": "Hand", "position": [0, 0, 0], "components": []},
                   {"name": "A", "position": [100, 0, 0], "components": []},
                   {"name": "B", "position": [100, 200, 0], "components": []},
                   {"name": "C", "position": [0, 200, 0], "components": []}]})",
                                    "test/ShootPanel");
    eng::Transform& hand = *canvas.GetTransform().GetChild(0);
    struct Row {
        float at; // seconds since the start
        eng::Vec3 where;
    };
    // 0.5 s to the first target, 1 s to the second and the third, then from the start again.
    float played = 0.0f;
    // At 2.45 s the hand is 0.95 into the leg from B to C, so x is 100 - 95 = 5. The loop restarts
    // at 2.5 s, and 0.25 s later the hand is half way to A again.
    for (Row r : {Row{0.25f, {50, 0, 0}}, Row{0.5f, {100, 0, 0}}, Row{1.0f, {100, 100, 0}},
                  Row{2.45f, {5, 200, 0}}, Row{2.75f, {50, 0, 0}}}) {
        // Only the time since the previous row is played. Rounding matters: 2.75 - 2.45 in floats
        // can come out just under 18 frames, and a plain cast would drop one.
        game.RunFrames(static_cast<int>(std::lround((r.at - played) * 60.0f)));
        played = r.at;
        EXPECT_NEAR(hand.LocalPosition().x, r.where.x, 1.0f) << r.at;
        EXPECT_NEAR(hand.LocalPosition().y, r.where.y, 1.0f) << r.at;
    }
}

} // namespace
} // namespace Halvio
