// The demo scene a person looks at under Xvfb, driven here by script: the same buttons, swipe
// and reactions, headless.
#include "UiTestScene.h"

#include "tools/UiDemoScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

struct Demo {
    Demo() {
        ctx.Add<Assets>(ctx, eng::test::SourceRoot());
        ctx.Add<Screen>(540, 960); // half the reference: canvas scale 0.5
        input = &ctx.Add<Input>(ctx);
        EventSystem::Of(ctx);
        d.onEvent = [this](const std::string& s) { events.push_back(s); };
        uidemo::Build(ctx, d);
        uidemo::Wire(d);
        ctx.Frame(1.0f / 60.0f);
    }
    Vec2 At(Component& c) {
        Vec3 p = c.GetTransform().Position();
        return {p.x, p.y};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            ctx.Frame(1.0f / 60.0f);
    }
    Context ctx;
    Input* input;
    uidemo::DemoScene d;
    std::vector<std::string> events;
};

TEST(DemoScene, ScriptedTapsReachTheButtonsUnderThem) {
    Demo demo;
    demo.input->Script()
        .Click(demo.At(*demo.d.play))
        .Click(demo.At(*demo.d.keys))
        .Click(demo.At(*demo.d.shop));
    demo.Frames(8);
    EXPECT_EQ(demo.events, (std::vector<std::string>{"Play", "Keys", "Shop"}));
    EXPECT_EQ(demo.d.coinsText->text, "1,350");
    EXPECT_NEAR(demo.d.progress->Value(), 0.8f, 1e-5f);
    EXPECT_EQ(demo.d.status->text, "Tapped: Shop");
}

TEST(DemoScene, SwipeOnTheMapTurnsToTheSecondWorldAndLockedLevelsIgnoreTaps) {
    Demo demo;
    Vec2 from = demo.At(*demo.d.tiles[2]); // level 3, on the right of the first page
    demo.input->Script().TouchDrag(1, from, from + Vec2{-260, 0}, 8);
    demo.Frames(40);
    EXPECT_EQ(demo.d.pages->CurrentPage(), 1);
    EXPECT_EQ(demo.events, std::vector<std::string>{"Page 1"});
    // The page dots show the second page.
    EXPECT_GT(demo.d.dots[1]->GetTransform().LocalScale().x, demo.d.dots[0]->GetTransform().LocalScale().x);
    demo.events.clear();
    demo.input->Script().Tap(1, demo.At(*demo.d.tiles[7])).Tap(1, demo.At(*demo.d.tiles[10]));
    demo.Frames(8);
    EXPECT_EQ(demo.events, std::vector<std::string>{"Level 8"}); // 11 is locked
}

} // namespace
