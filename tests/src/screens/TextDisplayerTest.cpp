// The developer's text showcase: A pops the next finish text and hides it again, stopping after the
// last; D squashes the player.
#include "src/screens/TextDisplayer.h"
#include "engine/ui/UI.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

namespace Halvio {
namespace {

// Drives a TextDisplayer through key presses in a small hand-built world and reads the outcome
// from the label's text and scale and the player's transform. The constructor wires the label, the
// player and two finish texts into the component before running the first frame. Each test then
// presses a key and advances simulated time, so its checks depend on how many seconds have added
// up since the press.
class TextDisplayerTest : public test::GameFixture {
  protected:
    TextDisplayerTest() {
        eng::Object& canvas = game.World().CreateObject("Canvas");
        canvas.AddComponent<eng::RectTransform>();
        canvas.AddComponent<eng::Canvas>();
        eng::Object& label = game.World().CreateObject("Label", &canvas.GetTransform());
        label.AddComponent<eng::RectTransform>();
        text = &label.AddComponent<eng::Text>();
        player = &game.World().CreateObject("Player");
        eng::Object& host = game.World().CreateObject("Displayer");
        shows = &host.AddComponent<TextDisplayer>();
        shows->text = eng::Ref<eng::Text>(text);
        shows->Player = eng::TransformRef(&player->GetTransform());
        shows->finishTexts = {"GREAT!", "AWESOME!"};
        game.Frame();
    }
    void Press(eng::Key key) {
        game.PressKey(key);
        game.RunFrames(2);
    }
    // The x scale stands for visibility: 1 is fully popped in, 0 is hidden.
    float Scale() const { return text->GetTransform().LocalScale().x; }

    eng::Text* text = nullptr;
    eng::Object* player = nullptr;
    TextDisplayer* shows = nullptr;
};

// The waits add up from the first press: the checks fall at about 0.6 s, 1.8 s and 2.8 s, inside
// the hold, still inside it, and after the hide.
TEST_F(TextDisplayerTest, EachPressShowsTheNextTextThenHidesIt) {
    Press(eng::Key::A);
    EXPECT_EQ(text->text, "GREAT!");
    EXPECT_EQ(shows->index, 1);
    game.RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "popped in within 0.5 s";
    game.RunSeconds(1.2f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "held for 1.5 s";
    game.RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(Scale(), 0.0f) << "gone again";

    Press(eng::Key::A);
    EXPECT_EQ(text->text, "AWESOME!");
    // Long enough for the second text to hide, so a scale of 0 after the third press shows that
    // nothing popped up again. The index stays at 2, the size of the list.
    game.RunSeconds(3.0f);
    Press(eng::Key::A); // no third text: nothing happens
    EXPECT_EQ(text->text, "AWESOME!");
    EXPECT_EQ(shows->index, 2);
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
}

// The second press comes at 0.3 s, inside the 0.5 s pop-in, and the scale is read only two frames
// later.
TEST_F(TextDisplayerTest, ANewPressCutsTheRunningOneShort) {
    Press(eng::Key::A);
    game.RunSeconds(0.3f);
    Press(eng::Key::A);
    EXPECT_EQ(text->text, "AWESOME!");
    EXPECT_LT(Scale(), 0.5f) << "restarted from nothing";
}

TEST_F(TextDisplayerTest, DSquashesAndLiftsThePlayer) {
    Press(eng::Key::D);
    game.RunSeconds(0.6f);
    const eng::Transform& t = player->GetTransform();
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(t.LocalScale().y, 2.0f);
    EXPECT_FLOAT_EQ(t.LocalScale().z, 2.0f);
    EXPECT_FLOAT_EQ(t.Position().y, 1.0f);
}

} // namespace
} // namespace Halvio
