#include "engine/core/Context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

// Records every hook into a shared journal so tests can check the order across components.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& who, const char* hook) { lines.push_back(who + "." + hook); }
};

class Recorder : public Component {
  public:
    Recorder(Journal& j, std::string who) : j_(j), who_(std::move(who)) {}
    std::function<void()> onUpdate;
    std::function<void()> onStart;

  protected:
    void Awake() override { j_.Add(who_, "Awake"); }
    void OnEnable() override { j_.Add(who_, "OnEnable"); }
    void Start() override {
        j_.Add(who_, "Start");
        if (onStart) onStart();
    }
    void FixedUpdate() override { j_.Add(who_, "FixedUpdate"); }
    void Update() override {
        j_.Add(who_, "Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { j_.Add(who_, "LateUpdate"); }
    void OnDisable() override { j_.Add(who_, "OnDisable"); }
    void OnDestroy() override { j_.Add(who_, "OnDestroy"); }

  private:
    Journal& j_;
    std::string who_;
};

constexpr float kFrame = 1.0f / 60.0f;

// The hooks of one component, without FixedUpdate unless asked (whether a frame holds a physics
// step depends on the accumulator, which these tests do not care about).
std::vector<std::string> Only(const std::vector<std::string>& lines, const std::string& who,
                              bool fixed = false) {
    std::vector<std::string> out;
    for (auto& l : lines)
        if (l.rfind(who + ".", 0) == 0 && (fixed || l != who + ".FixedUpdate"))
            out.push_back(l.substr(who.size() + 1));
    return out;
}

} // namespace

TEST(ObjectLifecycle, HooksRunInOrderForOneComponentOverItsLife) {
    Journal j; // outlives the context, whose teardown still runs hooks
    Context ctx;
    Object& o = ctx.GetWorld().CreateObject("A");
    o.AddComponent<Recorder>(j, "a");
    EXPECT_EQ(Only(j.lines, "a"), (std::vector<std::string>{"Awake", "OnEnable"}));

    ctx.Frame(0.02f); // exactly one physics step
    EXPECT_EQ(Only(j.lines, "a", true), (std::vector<std::string>{"Awake", "OnEnable", "Start", "FixedUpdate",
                                                                  "Update", "LateUpdate"}));

    j.lines.clear();
    ctx.GetWorld().Destroy(o);
    EXPECT_EQ(ctx.GetWorld().FindRoot("A"), nullptr) << "destroyed objects leave lookups at once";
    ctx.Frame(kFrame);
    EXPECT_EQ(Only(j.lines, "a"), (std::vector<std::string>{"OnDisable", "OnDestroy"}));
}

TEST(ObjectLifecycle, InactiveObjectAwakesOnlyWhenActivatedAndDisablesWhenDeactivated) {
    Journal j; // outlives the context, whose teardown still runs hooks
    Context ctx;
    Object& parent = ctx.GetWorld().CreateObject("P");
    parent.SetActive(false);
    Object& child = ctx.GetWorld().CreateObject("C", &parent.GetTransform());
    child.AddComponent<Recorder>(j, "c");
    ctx.Frame(kFrame);
    EXPECT_TRUE(j.lines.empty()) << "nothing runs under an inactive parent";
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(Only(j.lines, "c"), (std::vector<std::string>{"Awake", "OnEnable"}));
    ctx.Frame(kFrame);
    parent.SetActive(false);
    EXPECT_EQ(j.lines.back(), "c.OnDisable");
    j.lines.clear();
    ctx.Frame(kFrame);
    EXPECT_TRUE(j.lines.empty());
    parent.SetActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"c.OnEnable"})) << "Awake runs once";
}

TEST(ObjectLifecycle, ComponentCreatedDuringUpdateStartsNextFrameNotInTheSamePass) {
    Journal j; // outlives the context, whose teardown still runs hooks
    Context ctx;
    Object& o = ctx.GetWorld().CreateObject("A");
    auto& a = o.AddComponent<Recorder>(j, "a");
    bool spawned = false;
    a.onUpdate = [&] {
        if (spawned) return;
        spawned = true;
        ctx.GetWorld().CreateObject("B").AddComponent<Recorder>(j, "b");
    };
    ctx.Frame(kFrame);
    EXPECT_EQ(Only(j.lines, "b"), (std::vector<std::string>{"Awake", "OnEnable"}))
        << "a component made during Update gets no hooks of frame phases already running";
    ctx.Frame(kFrame);
    auto b = Only(j.lines, "b");
    ASSERT_GE(b.size(), 4u);
    EXPECT_EQ(b[2], "Start");
    EXPECT_EQ(b[3], "Update");
}

TEST(ObjectLifecycle, DisabledComponentGetsNoUpdatesAndStartWaitsForEnable) {
    Journal j; // outlives the context, whose teardown still runs hooks
    Context ctx;
    Object& o = ctx.GetWorld().CreateObject("A");
    auto& a = o.AddComponent<Recorder>(j, "a");
    a.SetEnabled(false);
    ctx.Frame(kFrame);
    EXPECT_EQ(Only(j.lines, "a"), (std::vector<std::string>{"Awake", "OnEnable", "OnDisable"}));
    a.SetEnabled(true);
    ctx.Frame(kFrame);
    auto lines = Only(j.lines, "a");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()),
              (std::vector<std::string>{"OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST(ObjectLifecycle, DestroyingAParentDestroysChildrenAndRefsTurnNull) {
    Journal j; // outlives the context, whose teardown still runs hooks
    Context ctx;
    World& w = ctx.GetWorld();
    Object& parent = w.CreateObject("P");
    Object& child = w.CreateObject("C", &parent.GetTransform());
    auto& rec = child.AddComponent<Recorder>(j, "c");
    Ref<Object> childRef = child.SelfRef();
    Ref<Recorder> recRef(&rec);
    w.Destroy(parent);
    EXPECT_TRUE(childRef) << "still readable until the end of the frame";
    EXPECT_TRUE(childRef->IsDestroyed());
    ctx.Frame(kFrame);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(w.ObjectCount(), 0);
    EXPECT_EQ(Only(j.lines, "c").back(), "OnDestroy");
}

// Callers keep a Ref across the rest of the frame after Destroy (a dialog closed from a tween
// callback, a level swapped for the next one) and rely on it naming the same, inert object until
// the frame's deferred destroys.
TEST(ObjectRef, MarkedTargetStaysReachableButInertUntilTheFrameEnds) {
    Journal j; // outlives the context, whose teardown still runs hooks
    Context ctx;
    World& w = ctx.GetWorld();
    Object& o = w.CreateObject("A");
    auto& a = o.AddComponent<Recorder>(j, "a");
    Object& other = w.CreateObject("B");
    auto& b = other.AddComponent<Recorder>(j, "b");
    Ref<Recorder> aRef(&a);
    Ref<Recorder> bRef(&b);
    ctx.Frame(kFrame);

    b.onUpdate = [&] {
        w.Destroy(o);
        w.Destroy(b);
        Ref<Object> takenAfter = o.SelfRef(); // a Ref made from a marked object behaves the same
        EXPECT_EQ(takenAfter.Get(), &o);
        EXPECT_EQ(aRef.Get(), &a);
        EXPECT_EQ(bRef.Get(), &b);
        EXPECT_TRUE(aRef->IsDestroyed());
        EXPECT_TRUE(bRef->IsDestroyed());
        EXPECT_EQ(Only(j.lines, "a").back(), "OnDisable") << "hooks run at the call, not at the end";
    };
    ctx.Frame(kFrame);
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(other.Components().size(), 0u);
    // Nothing between being marked and being removed: no LateUpdate for a marked component.
    auto aHooks = Only(j.lines, "a");
    ASSERT_GE(aHooks.size(), 2u);
    EXPECT_EQ(aHooks[aHooks.size() - 2], "OnDisable");
    EXPECT_EQ(aHooks.back(), "OnDestroy");

    Object& now = w.CreateObject("Now");
    Ref<Object> nowRef = now.SelfRef();
    w.DestroyImmediate(now);
    EXPECT_FALSE(nowRef);
}

TEST(ObjectLifecycle, DestroyTwiceAndDestroyFromInsideUpdateAreSafe) {
    Journal j; // outlives the context, whose teardown still runs hooks
    Context ctx;
    World& w = ctx.GetWorld();
    Object& o = w.CreateObject("A");
    auto& a = o.AddComponent<Recorder>(j, "a");
    Object& other = w.CreateObject("B");
    other.AddComponent<Recorder>(j, "b");
    a.onUpdate = [&] {
        w.Destroy(o);
        w.Destroy(o);
        w.Destroy(other);
    };
    ctx.Frame(kFrame);
    ctx.Frame(kFrame);
    EXPECT_EQ(w.ObjectCount(), 0);
    auto b = Only(j.lines, "b");
    EXPECT_EQ(std::count(b.begin(), b.end(), "OnDestroy"), 1);
}

TEST(ObjectLifecycle, DestroyingOneComponentKeepsTheObject) {
    Journal j; // outlives the context, whose teardown still runs hooks
    Context ctx;
    Object& o = ctx.GetWorld().CreateObject("A");
    auto& a = o.AddComponent<Recorder>(j, "a");
    o.AddComponent<Recorder>(j, "b");
    ctx.GetWorld().Destroy(a);
    EXPECT_EQ(o.GetComponents<Recorder>().size(), 1u);
    ctx.Frame(kFrame);
    EXPECT_EQ(o.Components().size(), 1u);
    EXPECT_EQ(Only(j.lines, "a").back(), "OnDestroy");
    EXPECT_EQ(Only(j.lines, "b").back(), "LateUpdate");
}

TEST(ObjectLifecycle, KeptAliveObjectsSurviveASceneChange) {
    Context ctx;
    World& w = ctx.GetWorld();
    Object& keep = w.CreateObject("Keep");
    keep.KeepAliveAcrossScenes();
    Ref<Object> gone = w.CreateObject("Gone").SelfRef();
    w.BeginScene("Next");
    EXPECT_FALSE(gone);
    EXPECT_EQ(w.FindRoot("Keep"), &keep);
    EXPECT_EQ(w.SceneName(), "Next");
}

TEST(ObjectLookup, ComponentsInChildrenHonourActiveFlagAndSiblingOrder) {
    Journal j; // outlives the context, whose teardown still runs hooks
    Context ctx;
    World& w = ctx.GetWorld();
    Object& root = w.CreateObject("Root");
    Object& a = w.CreateObject("A", &root.GetTransform());
    Object& b = w.CreateObject("B", &root.GetTransform());
    a.AddComponent<Recorder>(j, "a");
    b.AddComponent<Recorder>(j, "b");
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 2u);
    a.SetActive(false);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), b.GetComponent<Recorder>());
    b.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(root.GetTransform().GetChild(0), &b.GetTransform());
    EXPECT_EQ(b.GetTransform().SiblingIndex(), 0);
    EXPECT_EQ(w.FindPath("Root/A"), &a);
    EXPECT_EQ(root.GetTransform().ChildCount(), 2);
}
