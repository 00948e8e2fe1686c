// Once warmed up, tween updates must not allocate: this binary counts every operator new while a
// test holds the counting window open.
#include "tests/support/AllocationCounter.h"
#include "TweenTestFixture.h"

#include <vector>

using namespace eng;
using eng::test::AllocationsDuring;
using eng::test::kFrame;
using eng::test::TweenTest;

namespace {

// Builds a mixed load of callback-replaced value tweens, endless ball tweens and self-restarting
// timelines, lets it settle, then counts allocations over a further 120 updates.
TEST_F(TweenTest, SteadyUpdatesAllocateNothing) {
    tweens.SetCapacity(500, 300);
    std::vector<float> values(400, 0.0f);
    std::vector<Object*> balls;
    for (int i = 0; i < 100; ++i)
        balls.push_back(&MakeObject());

    // Tweens that die and are replaced by callbacks keep the pools churning.
    std::function<void(size_t)> respawn = [&](size_t i) {
        // The pointer stays valid because values is never resized after this. A value above 0.5
        // heads for 0 and others for 1, so each replacement has a distance to cover, and lengths
        // of 0.10 to 0.16 s spread the deaths over different frames.
        float* v = &values[i];
        tween::Manager()
            .To([v] { return *v; }, [v](float x) { *v = x; }, *v > 0.5f ? 0.0f : 1.0f,
                0.1f + 0.01f * float(i % 7))
            .OnComplete([&respawn, i] { respawn(i); });
    };
    for (size_t i = 0; i < values.size(); ++i)
        respawn(i);
    for (size_t i = 0; i < balls.size(); ++i) {
        Transform& t = balls[i]->GetTransform();
        tweens.LocalMove(t, {1, 2, 3}, 0.3f).SetLoops(-1, LoopType::Yoyo);
        tweens.ShakeRotation(t, 0.25f, 20).SetLoops(-1);
    }
    int beats = 0;
    // Two hundred timelines over 100 balls put two on each. Auto-kill is off so that the timeline
    // still exists when its OnComplete restarts it.
    for (int i = 0; i < 200; ++i) {
        Transform& t = balls[size_t(i) % balls.size()]->GetTransform();
        SequenceHandle s = tweens.Sequence();
        s.InsertCallback(0.0f, [&beats] { ++beats; })
            .Insert(0.05f, tweens.ScaleX(t, 2.0f, 0.1f))
            .InsertCallback(0.1f, [&beats] { ++beats; })
            .Append(tweens.ScaleX(t, 1.0f, 0.1f))
            .SetAutoKill(false)
            .OnComplete([s]() mutable { s.Restart(); });
    }
    for (int i = 0; i < 120; ++i)
        tweens.Update(kFrame, kFrame); // warm-up

    const int beatsBefore = beats;
    long n = AllocationsDuring([&] {
        for (int i = 0; i < 120; ++i)
            tweens.Update(kFrame, kFrame);
    });
    EXPECT_EQ(n, 0);
    // One pass lasts 0.25 s, about 15 frames, so 120 frames hold seven or eight passes of two
    // beats. Asking for more than four passes guards against a zero count earned by timelines that
    // had stopped.
    EXPECT_GT(beats - beatsBefore, 200 * 2 * 4) << "the timelines kept looping";
}

} // namespace
