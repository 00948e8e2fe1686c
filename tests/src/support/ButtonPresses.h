// Presses a HalvioButton of a live scene through scripted mouse input, the way a player would, and
// checks the feel every button shares: it shrinks while held, measures its hit rectangle in screen
// pixels, and its action runs only for a clean release, not after a drag past the tolerance nor
// under Controls' input lock.
//
//   ExpectPressFeel(game, *button, [&] { return dialog->Phase1Completed(); }, "no thanks");
//
// `answered` tells whether the button's action has run; it must be false when this is called. The
// button ends answered (its last press is a clean tap).
#pragma once

#include "engine/ui/RectTransform.h"
#include "src/dialogs/HalvioButton.h"
#include "src/dialogs/HalvioButtonEventTrigger.h"
#include "src/runner/Controls.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Halvio::test {

inline eng::Vec2 ScreenCentre(eng::Component& c) {
    const auto* rect = c.GetObject().GetComponent<eng::RectTransform>();
    return rect ? rect->ScreenRect().Center() : eng::Vec2{};
}

inline void ExpectPressFeel(GameWorld& game, HalvioButton& button, const std::function<bool()>& answered,
                            const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_FALSE(answered()) << "answered before any press";
    ASSERT_TRUE(button.ButtonEnabled());
    ASSERT_NE(Controls::Instance(), nullptr);
    eng::Object& scaled = *button.GobToScale();
    const eng::Vec2 centre = ScreenCentre(button);
    const auto* rect = button.GetObject().GetComponent<eng::RectTransform>();
    const float width = rect->ScreenRect().w;
    const float height = rect->ScreenRect().h;

    // Held: shrunk in x and y, the hit rectangle measured at the size on screen plus the tolerance.
    game.Input().Script().MouseDown(centre);
    game.RunSeconds(0.2f);
    EXPECT_TRUE(button.IsDown());
    EXPECT_FLOAT_EQ(scaled.GetTransform().LocalScale().x, HalvioButton::minScale);
    EXPECT_FLOAT_EQ(scaled.GetTransform().LocalScale().y, HalvioButton::minScale);
    EXPECT_NEAR(button.WidthOnTouchDownScaled(), width + HalvioButton::kTouchTolerance, 0.01f);
    EXPECT_NEAR(button.HeightOnTouchDownScaled(), height + HalvioButton::kTouchTolerance, 0.01f);

    // Dragged 10 px past the tolerance and back: cancelled, back at rest, and the release is no tap.
    const float outside = button.WidthOnTouchDownScaled() * 0.5f + 10.0f;
    game.Input()
        .Script()
        .MouseMove(centre + eng::Vec2{outside, 0})
        .Wait(3)
        .MouseMove(centre)
        .Wait(3)
        .MouseUp(centre);
    game.RunSeconds(0.4f);
    EXPECT_FALSE(button.IsDown());
    EXPECT_TRUE(button.GetComponent<HalvioButtonEventTrigger>()->ClickCancelled());
    EXPECT_FLOAT_EQ(scaled.GetTransform().LocalScale().x, HalvioButton::maxScale);
    EXPECT_FALSE(answered()) << "a drag past the tolerance fired the action";

    // Under the input lock a whole tap is ignored: no shrinking, no action.
    Controls::Instance()->InputLocked = true;
    game.Input().Script().MouseDown(centre).Wait(6).MouseUp(centre);
    game.RunFrames(4);
    EXPECT_FALSE(button.IsDown());
    EXPECT_FLOAT_EQ(scaled.GetTransform().LocalScale().x, HalvioButton::maxScale);
    game.RunSeconds(0.4f);
    // Nor does a press that was accepted answer when the lock comes on before the finger lifts.
    Controls::Instance()->InputLocked = false;
    game.Input().Script().MouseDown(centre);
    game.RunSeconds(0.2f);
    EXPECT_TRUE(button.IsDown());
    Controls::Instance()->InputLocked = true;
    game.Input().Script().MouseUp(centre);
    game.RunFrames(4);
    Controls::Instance()->InputLocked = false;
    game.RunFrames(2);
    EXPECT_FALSE(answered()) << "a release under the input lock fired the action";

    // A clean tap answers.
    game.Input().Script().Click(centre);
    game.RunFrames(3);
    EXPECT_TRUE(answered()) << "a clean tap did nothing";
}

} // namespace Halvio::test
