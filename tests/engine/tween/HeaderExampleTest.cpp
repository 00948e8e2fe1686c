// The two examples at the top of engine/tween/Tween.h, copied verbatim into real code, so that the
// header cannot drift from the API again; when you edit one, edit the other.
#include "TweenTestFixture.h"

#include <vector>

namespace {

struct Panel : eng::Component {
    float alpha = 1.0f;
};

} // namespace

namespace eng::tween {
TweenHandle Fade(Panel& panel, float alpha, float seconds) {
    return panel.Ctx()
        .Get<TweenManager>()
        .To([&panel] { return panel.alpha; }, [&panel](float a) { panel.alpha = a; }, alpha, seconds)
        .SetTarget(&panel)         // so Kill(&panel) finds it
        .SetLink(panel.SelfRef()); // so it dies before &panel dangles
}
} // namespace eng::tween

namespace {

struct Timeline : eng::Component {
    eng::Vec3 target{0, 0, 4};
    std::vector<float> log; // game time of X() and Done()

    void X() { log.push_back(Ctx().GetTime().GameTime()); }
    void Done() { log.push_back(Ctx().GetTime().GameTime()); }

    void Play() {
        auto& tweens = eng::tween::Manager();
        tweens.Sequence()
            .InsertCallback(1.3f, [this] { X(); })
            .Insert(2.0f, tweens.Move(GetTransform(), target, 0.5f).SetEase(eng::Ease::OutSine))
            .OnComplete([this] { Done(); })
            .SetLink(GetObject().SelfRef());
    }
};

} // namespace

using eng::test::kFrame;
using eng::test::TweenTest;

TEST_F(TweenTest, HeaderTimelineExampleCallsBackAndMovesAtItsOffsets) {
    auto& t = MakeObject().AddComponent<Timeline>();
    t.Play();
    Frames(static_cast<int>(1.2f / kFrame));
    EXPECT_TRUE(t.log.empty());
    Frames(static_cast<int>(0.9f / kFrame)); // 2.1 s: X ran, the move is under way
    ASSERT_EQ(t.log.size(), 1u);
    EXPECT_NEAR(t.log[0], 1.3f, kFrame);
    const float z = t.GetTransform().Position().z;
    EXPECT_GT(z, 0.0f);
    EXPECT_LT(z, 4.0f);
    Frames(static_cast<int>(0.5f / kFrame));
    ASSERT_EQ(t.log.size(), 2u);
    EXPECT_NEAR(t.log[1], 2.5f, kFrame);
    EXPECT_NEAR(t.GetTransform().Position().z, 4.0f, 1e-4f);
}

TEST_F(TweenTest, HeaderShortcutExampleIsKeyedAndLinkedToItsComponent) {
    auto& o = MakeObject();
    auto& panel = o.AddComponent<Panel>();
    eng::tween::Fade(panel, 0.0f, 1.0f).SetEase(eng::Ease::Linear);
    Frames(30);
    EXPECT_NEAR(panel.alpha, 0.5f, 0.02f);
    EXPECT_EQ(tweens.Kill(&panel), 1);
    Frames(5);
    EXPECT_NEAR(panel.alpha, 0.5f, 0.02f) << "killed by its key: it stays where it was";

    eng::tween::Fade(panel, 1.0f, 1.0f);
    ctx.GetWorld().Destroy(o);
    Frames(2); // the link must end it before it writes to a freed component
    EXPECT_EQ(tweens.ActiveTweens(), 0);
}
