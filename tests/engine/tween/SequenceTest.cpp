/*
 * Tests timelines by the frame in which their callbacks run and by the positions their nested
 * tweens reach. Most tests build a timeline from named callbacks, step a fixed number of 1/60 s
 * frames and compare the recorded names, sometimes with frame numbers, against what the offsets
 * predict. The sections go from plain offsets to nested tweens and timelines, then to outside
 * control such as pause, restart, loops and completion. The last group changes a timeline from
 * inside its own callbacks, where the update in progress has to cope with being killed, completed
 * or restarted.
 */
#include "TweenTestFixture.h"

#include <string>
#include <vector>

using namespace eng;
using eng::test::ExpectVec3Near;
using eng::test::TweenTest;

namespace {

// Records which frame each named callback ran in.
class SequenceTest : public TweenTest {
  protected:
    // Callback name and frame number, in the order in which the callbacks ran.
    std::vector<std::pair<std::string, int64_t>> fired;

    // The name is captured by value so that it outlives this call. The frame is read when the
    // callback runs, not when it is made.
    std::function<void()> Mark(std::string name) {
        return [this, name] { fired.emplace_back(name, ctx.GetTime().FrameCount()); };
    }
    // For tests where only the order matters and not the frame.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& f : fired)
            out.push_back(f.first);
        return out;
    }
    // The game's shape: callbacks at 0, 0.066, 0.132 and 0.2 s.
    SequenceHandle FourBeats() {
        return tween::Manager()
            .Sequence()
            .InsertCallback(0.0f, Mark("a"))
            .InsertCallback(0.066f, Mark("b"))
            .InsertCallback(0.132f, Mark("c"))
            .InsertCallback(0.2f, Mark("d"))
            .OnComplete(Mark("done"));
    }
};

using Beats = std::vector<std::pair<std::string, int64_t>>;

// [SECTION] Callbacks at offsets

TEST_F(SequenceTest, CallbacksFireInTheirFrameAt60Fps) {
    SequenceHandle s = FourBeats();
    // The last callback alone sets the length, as there is no tween in this timeline.
    EXPECT_NEAR(s.Duration(), 0.2f, 1e-6f);
    Frames(20);
    // Frame n ends at n/60 s: 0 -> 1, 0.066 -> 4 (0.0667), 0.132 -> 8 (0.1333), 0.2 -> 12.
    EXPECT_EQ(fired, (Beats{{"a", 1}, {"b", 4}, {"c", 8}, {"d", 12}, {"done", 12}}));
    EXPECT_FALSE(s.IsActive());
}

// After five frames a (frame 1) and b (frame 4) have run. Complete must then run c, d and done
// within the call itself, in order, and the 20 frames that follow must add nothing.
TEST_F(SequenceTest, CompletingFiresTheCallbacksNotYetRun) {
    SequenceHandle s = FourBeats();
    Frames(5);
    s.Complete();
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "d", "done"}));
    EXPECT_EQ(fired[2].second, 5) << "at once, in the frame of the call";
    EXPECT_FALSE(s.IsActive());
    Frames(20);
    EXPECT_EQ(fired.size(), 5u);
}

TEST_F(SequenceTest, CompletingWithoutCallbacksSkipsThoseNotYetRun) {
    SequenceHandle s = FourBeats();
    Frames(5);
    s.Complete(false);
    Frames(20);
    // The timeline's own OnComplete still runs: only the inserted callbacks are skipped.
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "done"}));
}

// A plain Kill runs neither the remaining callbacks nor OnComplete, while Kill(true) completes
// first and so runs both.
TEST_F(SequenceTest, KillWithOrWithoutCompleting) {
    SequenceHandle kept = FourBeats();
    Frames(5);
    kept.Kill();
    Frames(20);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));

    fired.clear();
    SequenceHandle done = FourBeats();
    Frames(5);
    done.Kill(true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "d", "done"}));
}

// Offsets decide the order first and insertion breaks ties. "late" was inserted before everything
// else but waits for 0.2, where it still comes ahead of "appended".
TEST_F(SequenceTest, CallbacksAtOneOffsetRunInInsertionOrder) {
    tween::Manager()
        .Sequence()
        .InsertCallback(0.2f, Mark("late"))
        .InsertCallback(0.1f, Mark("first"))
        .InsertCallback(0.1f, Mark("second"))
        .AppendCallback(Mark("appended")) // at the end so far: 0.2
        .InsertCallback(0.1f, Mark("third"));
    Frames(20);
    EXPECT_EQ(Names(), (std::vector<std::string>{"first", "second", "third", "late", "appended"}));
}

// A length of zero must not keep a timeline waiting or divide by it: callbacks and OnComplete all
// come in the first update, in the order the timelines were made.
TEST_F(SequenceTest, EmptyAndZeroLengthTimelinesFinishInTheirFirstFrame) {
    SequenceHandle empty = tweens.Sequence().OnComplete(Mark("empty"));
    tweens.Sequence().InsertCallback(0.0f, Mark("now")).OnComplete(Mark("zero"));
    Frames(1);
    EXPECT_EQ(fired, (Beats{{"empty", 1}, {"now", 1}, {"zero", 1}}));
    EXPECT_FALSE(empty.IsActive());
}

// [SECTION] Tweens in a timeline

TEST_F(SequenceTest, TweenAtAnOffsetReadsItsStartWhenReached) {
    Transform& t = MakeObject().GetTransform();
    tween::Manager()
        .Sequence()
        .Insert(0.0f, tweens.LocalMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Insert(0.5f, tweens.LocalMoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear));
    Frames(15);
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-3f);
    // Now at 0.75 s, half-way from 1 to 4, which is 2.5. Had the second tween read its start when
    // it was built, it would run from 0 and stand at 2.
    Frames(30);
    EXPECT_NEAR(t.LocalPosition().x, 2.5f, 1e-3f) << "the second tween starts where the first ended";
    Frames(15);
    EXPECT_EQ(t.LocalPosition().x, 4.0f);
}

// The pieces add up to 0.5 + 0.25 + 0.5 = 1.25 s. Join starts together with the tween appended
// before it, at 0.75 s, and being shorter it does not lengthen the timeline.
TEST_F(SequenceTest, AppendJoinAndIntervalLayOutTheTimeline) {
    Transform& a = MakeObject("A").GetTransform();
    Transform& b = MakeObject("B").GetTransform();
    SequenceHandle s = tween::Manager()
                           .Sequence()
                           .Append(tweens.LocalMoveX(a, 1.0f, 0.5f))
                           .AppendInterval(0.25f)
                           .Append(tweens.LocalMoveY(b, 1.0f, 0.5f).SetEase(Ease::Linear))
                           .Join(tweens.LocalMoveZ(b, 1.0f, 0.25f).SetEase(Ease::Linear))
                           .AppendCallback(Mark("end"));
    EXPECT_NEAR(s.Duration(), 1.25f, 1e-6f);
    Frames(45); // 0.75 s: B's pair starts now
    EXPECT_EQ(a.LocalPosition().x, 1.0f);
    ExpectVec3Near(b.LocalPosition(), Vec3::Zero());
    // At 1.0 s the pair has run for 0.25 s: half of the y move and the whole of the z move.
    Frames(15);
    ExpectVec3Near(b.LocalPosition(), {0, 0.5f, 1}, 1e-3f);
    Frames(15);
    EXPECT_EQ(fired, (Beats{{"end", 75}}));
}

// The delay counts towards the length, so 0.5 s of waiting and 0.5 s of movement put the appended
// callback at 1.0 s, frame 60.
TEST_F(SequenceTest, NestedTweenDelayShiftsItsOffset) {
    Transform& t = MakeObject().GetTransform();
    SequenceHandle s = tween::Manager()
                           .Sequence()
                           .Append(tweens.LocalMoveX(t, 1.0f, 0.5f).SetDelay(0.5f))
                           .AppendCallback(Mark("after"));
    EXPECT_NEAR(s.Duration(), 1.0f, 1e-6f);
    Frames(29);
    EXPECT_EQ(t.LocalPosition().x, 0.0f);
    Frames(31);
    EXPECT_EQ(fired, (Beats{{"after", 60}}));
}

TEST_F(SequenceTest, NestedTimelinePlaysAtItsOffset) {
    Transform& t = MakeObject().GetTransform();
    SequenceHandle inner = tween::Manager()
                               .Sequence()
                               .InsertCallback(0.1f, Mark("inner"))
                               .Insert(0.0f, tweens.LocalMoveX(t, 2.0f, 0.2f).SetEase(Ease::Linear));
    SequenceHandle outer = tweens.Sequence().Insert(0.5f, inner).AppendCallback(Mark("outer"));
    EXPECT_NEAR(outer.Duration(), 0.7f, 1e-6f);
    Frames(36);
    EXPECT_EQ(fired, (Beats{{"inner", 36}}));
    EXPECT_NEAR(t.LocalPosition().x, 1.0f, 1e-3f);
    Frames(10);
    EXPECT_EQ(fired.back(), (std::pair<std::string, int64_t>{"outer", 42}));
    EXPECT_EQ(t.LocalPosition().x, 2.0f);
}

TEST_F(SequenceTest, NestedTimelineFollowsItsParentsLoops) {
    Transform& t = MakeObject("Yoyo").GetTransform();
    SequenceHandle inner = tween::Manager()
                               .Sequence()
                               .Insert(0.0f, tweens.LocalMoveX(t, 1.0f, 0.2f).SetEase(Ease::Linear))
                               .InsertCallback(0.1f, Mark("yoyo"));
    tweens.Sequence().Append(inner).SetLoops(2, LoopType::Yoyo);

    Transform& u = MakeObject("Restart").GetTransform();
    SequenceHandle again = tween::Manager()
                               .Sequence()
                               .Insert(0.0f, tweens.LocalMoveX(u, 1.0f, 0.2f).SetEase(Ease::Linear))
                               .InsertCallback(0.1f, Mark("restart"));
    tweens.Sequence().Append(again).SetLoops(2);

    Frames(15); // 0.25 s: the yoyo plays its child backwards, the restart replays it
    // Both are 0.05 s into their second loop of 0.2 s. Played backwards that is 0.15 / 0.2 = 0.75,
    // and replayed from the start 0.05 / 0.2 = 0.25.
    EXPECT_NEAR(t.LocalPosition().x, 0.75f, 1e-3f);
    EXPECT_NEAR(u.LocalPosition().x, 0.25f, 1e-3f);
    Frames(10);
    EXPECT_EQ(t.LocalPosition().x, 0.0f);
    EXPECT_EQ(u.LocalPosition().x, 1.0f);
    // The callback sits in the middle of the child, so both directions reach it 0.1 s into each
    // loop, in frames 6 and 18.
    EXPECT_EQ(fired, (Beats{{"yoyo", 6}, {"restart", 6}, {"yoyo", 18}, {"restart", 18}}));
}

// A delay of 0.5 s moves each frame number of the undelayed run by 30, except that a, due at once,
// runs in frame 30 itself, where the delay ends.
TEST_F(SequenceTest, DelayedTimelineWaitsBeforeItsFirstCallback) {
    FourBeats().SetDelay(0.5f);
    Frames(29);
    EXPECT_TRUE(fired.empty());
    Frames(15);
    EXPECT_EQ(fired, (Beats{{"a", 30}, {"b", 34}, {"c", 38}, {"d", 42}, {"done", 42}}));
}

// Each of the three refused calls must log one warning: adding to a timeline that has started,
// adopting a tween that has already played, and inserting a timeline into itself.
TEST_F(SequenceTest, TimelineTakesNoPiecesOnceStartedOrAlreadyPlayed) {
    int late = 0;
    SequenceHandle s = tweens.Sequence().AppendInterval(1.0f);
    TweenHandle played = tweens.To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
    Frames(1);
    s.InsertCallback(0.5f, [&] { ++late; });
    SequenceHandle other = tweens.Sequence();
    other.Append(played);
    other.Insert(0.0f, other);
    EXPECT_EQ(Warnings(), 3);
    // Long enough for the refused callback's offset and the lone tween's full second to pass.
    Frames(70);
    EXPECT_EQ(late, 0);
    EXPECT_FALSE(played.IsActive()) << "it kept playing on its own and finished";
}

// [SECTION] Control

TEST_F(SequenceTest, PauseAndPlay) {
    SequenceHandle s = FourBeats();
    Frames(2);
    s.Pause();
    Frames(30);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a"}));
    s.Play();
    // Paused frames do not count: two frames before the pause and two after make the four that b
    // needs, so it runs in frame 34.
    Frames(2);
    EXPECT_EQ(fired.back(), (std::pair<std::string, int64_t>{"b", 34}));
}

TEST_F(SequenceTest, RestartRewindsTweensAndReplaysCallbacks) {
    Transform& t = MakeObject().GetTransform();
    SequenceHandle s = tween::Manager()
                           .Sequence()
                           .InsertCallback(0.0f, Mark("start"))
                           .Insert(0.0f, tweens.LocalMoveX(t, 1.0f, 0.5f))
                           .InsertCallback(0.25f, Mark("mid"));
    // Past the callback at 0.25 s (frame 15), so both callbacks have run once and must run again
    // after the restart.
    Frames(20);
    s.Restart();
    EXPECT_EQ(t.LocalPosition().x, 0.0f) << "rewound at once";
    Frames(31);
    EXPECT_EQ(Names(), (std::vector<std::string>{"start", "mid", "start", "mid"}));
    EXPECT_EQ(t.LocalPosition().x, 1.0f);
}

// The end callback of one loop and the start callback of the next fall at the same moment, and the
// end must come first. OnStepComplete counts the last loop too, while OnComplete waits for all
// three.
TEST_F(SequenceTest, RestartLoopsReplayEveryCallback) {
    Transform& t = MakeObject().GetTransform();
    int steps = 0;
    tween::Manager()
        .Sequence()
        .InsertCallback(0.0f, Mark("s"))
        .Insert(0.0f, tweens.LocalMoveX(t, 1.0f, 0.2f).SetEase(Ease::Linear))
        .InsertCallback(0.2f, Mark("e"))
        .SetLoops(3)
        .OnStepComplete([&] { ++steps; })
        .OnComplete(Mark("done"));
    Frames(18); // 0.3 s: half-way through the second loop
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-3f);
    Frames(30);
    EXPECT_EQ(Names(), (std::vector<std::string>{"s", "e", "s", "e", "s", "e", "done"}));
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(t.LocalPosition().x, 1.0f);
}

// The timeline reaches 0.2 once on the way out and turns there, so "end" must run once and not
// once per direction. "mid" is passed twice, and "zero" runs at the start and again when the way
// back ends.
TEST_F(SequenceTest, YoyoTimelinePlaysBackAndRunsTurningCallbacksOnce) {
    Transform& t = MakeObject().GetTransform();
    tween::Manager()
        .Sequence()
        .InsertCallback(0.0f, Mark("zero"))
        .InsertCallback(0.1f, Mark("mid"))
        .InsertCallback(0.2f, Mark("end"))
        .Insert(0.0f, tweens.LocalMoveX(t, 1.0f, 0.2f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    Frames(18); // 0.3 s: back at 0.1 of the timeline
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-3f);
    Frames(10);
    EXPECT_EQ(Names(), (std::vector<std::string>{"zero", "mid", "end", "mid", "zero"}));
    EXPECT_EQ(t.LocalPosition().x, 0.0f) << "an even yoyo ends where it began";
}

TEST_F(SequenceTest, CompletingALoopedTimelineSkipsTheLaterLoops) {
    Transform& t = MakeObject().GetTransform();
    SequenceHandle s = tween::Manager()
                           .Sequence()
                           .InsertCallback(0.1f, Mark("beat"))
                           .Insert(0.0f, tweens.LocalMoveX(t, 1.0f, 0.2f))
                           .SetLoops(4, LoopType::Yoyo);
    Frames(3);
    s.Complete();
    EXPECT_EQ(Names(), (std::vector<std::string>{"beat"})) << "this loop's callback only";
    EXPECT_EQ(t.LocalPosition().x, 0.0f) << "where the fourth (backward) loop ends";

    Transform& u = MakeObject().GetTransform();
    // Completed before any update has run, so the call has to start the tween and finish it. Three
    // yoyo loops are an odd number and end at the far side, at 1.
    tween::Manager()
        .Sequence()
        .Insert(0.0f, tweens.LocalMoveX(u, 1.0f, 0.2f))
        .SetLoops(3, LoopType::Yoyo)
        .Complete();
    EXPECT_EQ(u.LocalPosition().x, 1.0f);
}

// The object goes after frame 2, before b is due in frame 4. The link acts as a plain kill, so
// OnKill runs but "done" does not.
TEST_F(SequenceTest, LinkedTimelineDiesWithItsObject) {
    Object& o = MakeObject();
    SequenceHandle s = FourBeats().OnKill(Mark("killed")).SetLink(o.SelfRef());
    Frames(2);
    ctx.GetWorld().Destroy(o);
    Frames(20);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "killed"}));
    EXPECT_FALSE(s.IsActive());
}

// [SECTION] Callbacks changing the timeline that runs them

TEST_F(SequenceTest, KillFromInsideItsOwnCallback) {
    Transform& t = MakeObject().GetTransform();
    // Declared on its own first, because the callback captures the handle by reference and needs
    // it to exist. The kill must also stop the pieces due at the same offset: the second callback
    // does not run and the tween does not move.
    SequenceHandle s = tweens.Sequence();
    s.InsertCallback(0.1f, [&] { s.Kill(); })
        .InsertCallback(0.1f, Mark("same offset, after the kill"))
        .Insert(0.1f, tweens.LocalMoveX(t, 1.0f, 0.5f))
        .OnKill(Mark("killed"));
    Frames(30);
    EXPECT_EQ(Names(), (std::vector<std::string>{"killed"}));
    EXPECT_EQ(t.LocalPosition().x, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

// The callback that completes the timeline counts as already run, or Complete would call it again
// without end. The nested call runs b and c, and the outer update must not repeat them or "done"
// when it resumes.
TEST_F(SequenceTest, CompleteFromInsideItsOwnCallbackRunsEachRemainingCallbackOnce) {
    SequenceHandle s = tweens.Sequence();
    s.InsertCallback(0.05f, Mark("a"))
        .InsertCallback(0.1f,
                        [&] {
                            fired.emplace_back("completing", ctx.GetTime().FrameCount());
                            s.Complete();
                        })
        .InsertCallback(0.1f, Mark("b"))
        .InsertCallback(0.3f, Mark("c"))
        .OnComplete(Mark("done"));
    Frames(30);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "completing", "b", "c", "done"}));
}

// The restart comes from the callback that ends the timeline, so the update must notice it and not
// finish the timeline afterwards. The third run does not restart, and three runs of 0.1 s fit into
// the 30 frames.
TEST_F(SequenceTest, RestartFromItsLastCallbackLoopsIt) {
    SequenceHandle s = tweens.Sequence();
    int ends = 0;
    s.InsertCallback(0.0f, Mark("start")).InsertCallback(0.1f, [&] {
        if (++ends < 3) s.Restart();
    });
    Frames(30);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(Names(), (std::vector<std::string>{"start", "start", "start"}));
}

// The timeline kills itself and its own children by key from inside its update. The key matches
// four items, but the timeline has no OnKill, so kills ends at 3.
TEST_F(SequenceTest, TwoKillsOfOneTargetInOneFrameAreSafe) {
    Transform& t = MakeObject().GetTransform();
    int kills = 0;
    SequenceHandle s = tweens.Sequence();
    s.Insert(0.0f, tweens.LocalMoveX(t, 1.0f, 1.0f).OnKill([&] { ++kills; }))
        .Insert(0.0f, tweens.Scale(t, 2.0f, 1.0f).OnKill([&] { ++kills; }))
        .InsertCallback(0.1f,
                        [&] {
                            // The tween of its own, two nested ones and the timeline itself.
                            EXPECT_EQ(tweens.Kill(&t), 4);
                            // What was just killed may still be held by the running update, but it
                            // must no longer be found or counted.
                            EXPECT_EQ(tweens.Kill(&t), 0);
                            EXPECT_EQ(tweens.Kill(&t, true), 0);
                        })
        .SetTarget(&t);
    tweens.LocalMoveY(t, 1.0f, 1.0f).OnKill([&] { ++kills; });
    Frames(10);
    EXPECT_EQ(kills, 3);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(tweens.IsTweening(&t));
    // Remembers where the kill left the transform, so that any later write by a dead tween shows
    // up as a difference.
    const Vec3 at = t.LocalPosition();
    Frames(30);
    EXPECT_EQ(t.LocalPosition(), at);
}

// An OnComplete that starts the next tween on its target is common; killing that target with
// completion must stop at the tweens that were there, not chase each replacement forever.
TEST_F(SequenceTest, KillByTargetLeavesTweensStartedByTheCallbacksItRuns) {
    Transform& t = MakeObject().GetTransform();
    // Refers to itself, so each completed move starts another one unit further on. It reads the
    // position, which means that the end value has to be written before OnComplete runs.
    std::function<void()> next = [&] {
        tweens.LocalMoveX(t, t.LocalPosition().x + 1.0f, 0.5f).OnComplete(next);
    };
    next();
    Frames(5);
    EXPECT_EQ(tweens.Kill(&t, true), 1);
    EXPECT_EQ(t.LocalPosition().x, 1.0f);
    EXPECT_TRUE(tweens.IsTweening(&t)) << "the replacement runs";
    // Complete follows the same rule: it finishes the move from 1 to 2, counts 1 and leaves the
    // move to 3 that its callback started. The plain Kill after it runs no OnComplete, so the
    // chain ends there.
    EXPECT_EQ(tweens.Complete(&t), 1);
    EXPECT_EQ(t.LocalPosition().x, 2.0f);
    EXPECT_EQ(tweens.Kill(&t), 1);
    EXPECT_FALSE(tweens.IsTweening(&t));
}

// The timeline keeps its length and its other pieces. B still arrives and the appended callback
// runs at 0.5 s, within the 35 frames in total.
TEST_F(SequenceTest, KillingANestedTweenByTargetLeavesTheRestOfTheTimeline) {
    Transform& a = MakeObject("A").GetTransform();
    Transform& b = MakeObject("B").GetTransform();
    SequenceHandle s = tween::Manager()
                           .Sequence()
                           .Insert(0.0f, tweens.LocalMoveX(a, 1.0f, 0.5f))
                           .Insert(0.0f, tweens.LocalMoveX(b, 1.0f, 0.5f))
                           .AppendCallback(Mark("end"));
    Frames(10);
    EXPECT_EQ(tweens.Kill(&a, true), 1);
    EXPECT_EQ(a.LocalPosition().x, 1.0f) << "completed: at its end at once";
    Frames(25);
    EXPECT_EQ(b.LocalPosition().x, 1.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"end"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbacksMayStartNewTweensAndTimelines) {
    Transform& t = MakeObject().GetTransform();
    tweens.Sequence().InsertCallback(0.1f, [&] {
        // Enough to grow the pools while the timeline that runs this is being updated.
        for (int i = 0; i < 200; ++i)
            tweens.LocalMoveX(t, 1.0f, 0.5f);
        tweens.Sequence().InsertCallback(0.1f, Mark("child timeline"));
    });
    // The callback runs in frame 6. What it creates gets its first update in frame 7, so the
    // child's 0.1 s ends in frame 12.
    Frames(6);
    EXPECT_EQ(t.LocalPosition().x, 0.0f) << "new tweens first move in the next update";
    Frames(30);
    EXPECT_EQ(t.LocalPosition().x, 1.0f);
    EXPECT_EQ(fired, (Beats{{"child timeline", 12}}));
}

} // namespace
