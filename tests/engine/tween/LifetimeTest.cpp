// Tweens whose targets die, and callbacks that tear down what is running. Run under AddressSanitizer
// (the debug preset): a touch of freed memory fails these tests even where no expectation does.
#include "TweenTestFixture.h"

#include "engine/core/Random.h"

#include <map>
#include <vector>

using namespace eng;
using eng::test::TweenTest;

namespace {

// Adds nothing to Component; it exists so that a component can be destroyed while its object lives
// on.
class Spinner : public Component {};

// The setter counts its writes, so the test can tell a tween that really stopped from one that is
// merely reported inactive.
TEST_F(TweenTest, LinkedTweenDiesWithItsObject) {
    Object& o = MakeObject();
    int writes = 0, kills = 0;
    float v = 0.0f;
    TweenHandle h = tween::Manager()
                        .To([&] { return v; },
                            [&](float x) {
                                v = x;
                                ++writes;
                            },
                            1.0f, 1.0f)
                        .SetLink(o.SelfRef())
                        .OnKill([&] { ++kills; });
    Frames(5);
    ctx.GetWorld().Destroy(o);
    // Taken after Destroy, so the writes of the first five frames do not count against the tween.
    const int before = writes;
    Frames(5);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(writes, before) << "no write once its object is on its way out";
}

// The object stays alive throughout, so only a link that follows the component itself can end this
// tween.
TEST_F(TweenTest, TweenLinkedToAComponentDiesWithTheComponent) {
    Object& o = MakeObject();
    Spinner& c = o.AddComponent<Spinner>();
    TweenHandle h = tweens.To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetLink(c.SelfRef());
    Frames(1);
    ctx.GetWorld().Destroy(c);
    Frames(1);
    EXPECT_FALSE(h.IsActive());
}

// No SetLink is called here, so the shortcut must tie the tween to its transform by itself. A
// paused tween writes nothing, yet its link must still be checked or it would linger for good.
TEST_F(TweenTest, PausedLinkedTweenStillDies) {
    Object& o = MakeObject();
    TweenHandle h = tweens.LocalMoveX(o.GetTransform(), 1.0f, 1.0f).Pause();
    ctx.GetWorld().DestroyImmediate(o);
    Frames(1);
    EXPECT_FALSE(h.IsActive());
}

// Each operation on a tween whose transform is already freed must leave the memory alone.
TEST_F(TweenTest, TweenOnAFreedTransformNeverTouchesIt) {
    // The transform pointer passed to act already dangles, so a case may use it only as a key for
    // the manager and must not dereference it.
    struct Case {
        const char* name;
        std::function<void(TweenHandle&, Transform*)> act;
    };
    const Case cases[] = {
        {"frame", [&](TweenHandle&, Transform*) { Frames(2); }},
        {"complete", [](TweenHandle& h, Transform*) { h.Complete(); }},
        {"kill completing", [](TweenHandle& h, Transform*) { h.Kill(true); }},
        {"restart", [](TweenHandle& h, Transform*) { h.Restart(); }},
        {"kill target completing", [](TweenHandle&, Transform* t) { tween::Manager().Kill(t, true); }},
        {"complete target", [](TweenHandle&, Transform* t) { tween::Manager().Complete(t); }},
    };
    for (const Case& c : cases) {
        Object& o = MakeObject();
        Transform* t = &o.GetTransform();
        TweenHandle h = tweens.Move(*t, {1, 2, 3}, 1.0f);
        // A second tween on the same transform. The cases that act through the handle do not
        // address this one, so the IsTweening check below also covers the update clearing it away.
        tweens.ShakePosition(*t, 1.0f);
        // Lets both tweens start and write a few times, so they die in mid-flight and not before
        // their first frame.
        Frames(3);
        ctx.GetWorld().DestroyImmediate(o);
        c.act(h, t);
        Frames(1);
        EXPECT_FALSE(h.IsActive()) << c.name;
        EXPECT_FALSE(tweens.IsTweening(t)) << c.name;
    }
}

// Losing one nested tween must not end the timeline or shorten it. The second loop also has to
// replay a timeline whose dead tween can no longer be rewound, and two loops of 0.5 s take 60 of
// the 70 frames run here.
TEST_F(TweenTest, TimelineOutlivesATweenWhoseTransformWasFreed) {
    Object& doomed = MakeObject("Doomed");
    Transform& kept = MakeObject("Kept").GetTransform();
    int ends = 0;
    SequenceHandle s = tween::Manager()
                           .Sequence()
                           .Insert(0.0f, tweens.LocalMoveX(doomed.GetTransform(), 1.0f, 0.5f))
                           .Insert(0.0f, tweens.LocalMoveX(kept, 1.0f, 0.5f))
                           .SetLoops(2)
                           .OnComplete([&] { ++ends; });
    Frames(10);
    ctx.GetWorld().DestroyImmediate(doomed);
    Frames(60);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(kept.LocalPosition().x, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

// Callbacks pulling the rug in every way, picked by a seeded random source: whatever they do, the
// update in progress must survive and every tween must report its death exactly once.
TEST_F(TweenTest, CallbacksThatKillCompleteAndRestartAnythingAreSafe) {
    // The fixed seed repeats the same sequence of choices on each run, so a failure can be
    // reproduced.
    Random rng(1234);
    std::vector<TweenHandle> tweenHandles;
    std::vector<SequenceHandle> sequences;
    std::map<int, int> killsById;
    std::vector<float> values(64, 0.0f);
    std::vector<Ref<Object>> objects;
    std::vector<const void*> keys; // transform addresses, still good as keys once freed
    for (int i = 0; i < 8; ++i) {
        objects.push_back(MakeObject().SelfRef());
        keys.push_back(&objects.back()->GetTransform());
    }
    int nextId = 0;

    // One random act per call. It can re-enter itself, because completing a tween or timeline runs
    // callbacks that are often chaos again. Handles are not removed from the vectors when their
    // tween ends, so many calls land on something already dead, which must be harmless.
    std::function<void()> chaos = [&] {
        switch (rng.Range(0, 7)) {
        case 0:
            if (!tweenHandles.empty())
                tweenHandles[size_t(rng.Range(0, int(tweenHandles.size())))].Kill(rng.Value() < 0.5f);
            break;
        case 1:
            if (!sequences.empty())
                sequences[size_t(rng.Range(0, int(sequences.size())))].Complete(rng.Value() < 0.5f);
            break;
        case 2:
            if (!sequences.empty())
                sequences[size_t(rng.Range(0, int(sequences.size())))].Kill(rng.Value() < 0.5f);
            break;
        case 3:
            if (!sequences.empty()) sequences[size_t(rng.Range(0, int(sequences.size())))].Restart();
            break;
        case 4:
            // The key may belong to an object that is already gone. Timelines carry these keys as
            // well, so one call can take down the very timeline that is running this callback.
            tweens.Kill(keys[size_t(rng.Range(0, 8))], rng.Value() < 0.5f);
            break;
        case 5: {
            Object* o = objects[size_t(rng.Range(0, 8))].Get();
            // Covers both stages of an object's end: the reference no longer resolves, or the
            // object still exists but is marked as destroyed.
            if (o && !o->IsDestroyed()) {
                int id = nextId++;
                tweenHandles.push_back(tween::Manager()
                                           .LocalMoveX(o->GetTransform(), rng.Range(-1.0f, 1.0f), 0.1f)
                                           .OnKill([&killsById, id] { ++killsById[id]; }));
            }
            break;
        }
        default:
            if (!tweenHandles.empty())
                tweenHandles[size_t(rng.Range(0, int(tweenHandles.size())))].Complete();
            break;
        }
    };

    for (int round = 0; round < 40; ++round) {
        for (int k = 0; k < 4; ++k) {
            int id = nextId++;
            // Safe to capture by reference in the tween below because values keeps its 64 elements
            // for the whole test.
            float& v = values[size_t(rng.Range(0, 64))];
            const size_t which = size_t(rng.Range(0, 8));
            Object* o = objects[which].Get();
            SequenceHandle s = tweens.Sequence();
            s.InsertCallback(rng.Range(0.0f, 0.2f), chaos)
                .InsertCallback(rng.Range(0.0f, 0.2f), chaos)
                .Insert(rng.Range(0.0f, 0.1f),
                        tween::Manager()
                            .To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.1f)
                            .OnUpdate(chaos))
                .SetTarget(keys[which])
                .SetLoops(rng.Range(1, 4), rng.Value() < 0.5f ? LoopType::Yoyo : LoopType::Restart)
                .OnComplete(chaos)
                .OnKill([&killsById, id] { ++killsById[id]; });
            // Inserting after the chain is fine, since the timeline has not been updated yet and
            // still accepts pieces.
            if (o && !o->IsDestroyed()) s.Insert(0.05f, tweens.ShakePosition(o->GetTransform(), 0.1f));
            sequences.push_back(s);
        }
        // Half-way through, one object goes away while tweens may be running on it. Its key stays
        // in the list, so later rounds keep using it.
        if (round == 20) ctx.GetWorld().Destroy(*objects[3]);
        Frames(3);
    }
    tweens.KillAll();
    Frames(1);
    EXPECT_EQ(tweens.ActiveTweens(), 0);
    EXPECT_EQ(tweens.ActiveSequences(), 0);
    // This loop finds deaths reported twice. A death never reported leaves no entry in the map, so
    // the size check after it is what finds those.
    for (auto& [id, kills] : killsById)
        ASSERT_EQ(kills, 1) << "tween " << id;
    EXPECT_EQ(killsById.size(), static_cast<size_t>(nextId));
}

} // namespace
