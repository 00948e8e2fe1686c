// The coin burst of a payout: how many coins fly, where they spread, and that they end on the
// target, shrunk away.
#include "src/screens/UICoinsAnimation.h"

#include "engine/ui/UI.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Halvio {
namespace {

// Plays the coin burst prefab on a canvas built from JSON and checks it by counting active coins
// and reading their transforms at chosen moments. The target sits 100 units in from the canvas's
// top right corner, away from the burst, so landing on it requires real travel. Tests start a
// burst with Animate, let simulated time run, then inspect the coins.
class UICoinsAnimationTest : public test::GameFixture {
  protected:
    UICoinsAnimationTest() {
        eng::Object& canvas = game.engine.InstantiateText(R"({"name": "Canvas", "components": [
            {"type": "RectTransform"}, {"type": "Canvas"}],
          "children": [{"name": "Target", "components": [{"type": "RectTransform",
             "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-100, -100]}}]}]})",
                                                          "test/CoinCanvas");
        target = &canvas.GetTransform().GetChild(0)->GetObject();
        burst = &game.Instantiate("prefabs/UICoinsAnimation", &canvas.GetTransform());
        animation = burst->GetComponent<UICoinsAnimation>();
        game.Frame();
    }
    // Counts active objects whatever their scale, so a landed coin shrunk to zero still counts.
    int Shown() const {
        int n = 0;
        for (const auto& c : animation->coins)
            n += c->GetObject().ActiveSelf() ? 1 : 0;
        return n;
    }

    eng::Object* target = nullptr;
    eng::Object* burst = nullptr;
    UICoinsAnimation* animation = nullptr;
};

// Requests are clamped to the range from 0 to the prefab's 12 coins: -3 gives 0 and 40 gives 12.
TEST_F(UICoinsAnimationTest, AsManyCoinsFlyAsAskedForAndThereAre) {
    ASSERT_EQ(animation->coins.size(), 12u);
    struct Row {
        int amount;
        int flying;
    };
    for (Row r : {Row{0, 0}, Row{-3, 0}, Row{5, 5}, Row{40, 12}}) {
        // Landed coins stay active, so without this reset the 5 coins of one row would still be
        // counted in the next.
        for (const auto& c : animation->coins)
            c->GetObject().SetActive(false);
        EXPECT_EQ(animation->Animate(target->GetTransform(), r.amount), r.flying) << r.amount;
        EXPECT_EQ(Shown(), r.flying) << r.amount;
        // A full burst of 12 is over after 1.3 + 0.385 + 0.2 = 1.885 s, so no row overlaps the one
        // before.
        game.RunSeconds(2.0f);
    }
}

TEST_F(UICoinsAnimationTest, CoinsSpreadThenLandOnTheTargetShrunkAway) {
    const eng::Vec3 destination = target->GetTransform().Position();
    animation->Animate(target->GetTransform(), 12);
    // Still before 0.8 s, so the coins are spread around the burst and not yet on their way to the
    // target.
    game.RunSeconds(0.6f);
    bool anyMoved = false;
    for (const auto& c : animation->coins) {
        const eng::Transform& t = c->GetTransform();
        const eng::Vec3 local = t.LocalPosition();
        EXPECT_LE(std::hypot(local.x, local.y), UICoinsAnimation::kSpread + 0.01f);
        // The upper bound alone would also pass if every coin stayed at the centre, so at least
        // one must have moved more than 1 unit.
        anyMoved = anyMoved || std::hypot(local.x, local.y) > 1.0f;
        EXPECT_NEAR(t.LocalScale().x, 0.7f, 1e-4f);
    }
    EXPECT_TRUE(anyMoved);
    // The last coin lands at 0.8 + 11 × 0.035 + 0.5 s and is gone 0.2 s after 1.3 + 11 × 0.035 s.
    game.RunSeconds(1.3f);
    // 0.6 + 1.3 = 1.9 s have passed, just after the last coin has shrunk away at 1.885 s.
    for (const auto& c : animation->coins) {
        const eng::Transform& t = c->GetTransform();
        EXPECT_NEAR(t.Position().x, destination.x, 0.5f);
        EXPECT_NEAR(t.Position().y, destination.y, 0.5f);
        EXPECT_FLOAT_EQ(t.LocalScale().x, 0.0f);
        EXPECT_TRUE(c->GetObject().ActiveSelf());
    }
}

} // namespace
} // namespace Halvio
