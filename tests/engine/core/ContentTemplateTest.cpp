// Templates: fresh copies from the description, references inside a copy, nested templates with
// overrides, creation hooks in the order a live engine runs them, folders of templates.
#include "engine/core/Content.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

struct Journal {
    std::vector<std::string> lines;
};

// Records its hooks; at Awake it also notes what it can already see of its copy.
class Probe : public Component {
  public:
    std::string label;
    Ref<Object> peer;
    Ref<Probe> partner;
    float value = 0;
    inline static Journal* journal = nullptr;
    int componentsSeenAtAwake = -1;
    bool peerSetAtAwake = false;

  protected:
    void Awake() override {
        Log("Awake");
        componentsSeenAtAwake =
            static_cast<int>(GetTransform().Root()->GetObject().GetComponentsInChildren<Probe>(true).size());
        peerSetAtAwake = static_cast<bool>(peer);
    }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }

  private:
    void Log(const char* hook) {
        if (journal) journal->lines.push_back(label + "." + hook);
    }
};

class Special : public Probe {};

class Pooled : public Component {
  public:
    int poolCount = 5;
};

class Node : public Component {
  public:
    Ref<Object> peer;
    float value = 0;
};

class Spawner : public Component {
  public:
    TemplateRef self;
};

void Register(ComponentRegistry& reg) {
    reg.Register<Probe>("Probe")
        .Field("label", &Probe::label)
        .Field("peer", &Probe::peer)
        .Field("partner", &Probe::partner)
        .Field("value", &Probe::value);
    reg.Register<Special>("Special").Inherits<Probe>();
    reg.Register<Pooled>("Pooled").Field("poolCount", &Pooled::poolCount);
    reg.Register<Node>("Node").Field("peer", &Node::peer).Field("value", &Node::value);
    reg.Register<Spawner>("Spawner").Field("self", &Spawner::self);
}

class ContentTemplates : public ::testing::Test {
  protected:
    void SetUp() override {
        Probe::journal = &journal;
        Register(content.registry);
    }
    void TearDown() override { Probe::journal = nullptr; }

    TemplatePtr Load(const std::string& path) {
        auto r = content.resources.LoadTemplate(path);
        EXPECT_TRUE(r.Ok()) << (r ? "" : r.Error().ToString());
        return r ? *r : nullptr;
    }
    Object* Child(Object& o, const char* path) {
        Transform* t = o.GetTransform().Find(path);
        return t ? &t->GetObject() : nullptr;
    }

    Journal journal;
    Context ctx;
    ContentServices content = AddContentServices(ctx, "content");
};

const char* kPair = R"({"name": "Pair",
  "components": [{"type": "Probe", "fields": {"label": "root", "peer": "Arm", "partner": "Arm"}}],
  "children": [{"name": "Arm", "components": [{"type": "Probe", "fields": {"label": "arm", "peer": ".", "partner": "."}}]}]})";

} // namespace

TEST_F(ContentTemplates, ReferencesOfACopyPointIntoThatCopy) {
    content.resources.AddVirtualFile("t/Pair", kPair);
    TemplatePtr t = Load("t/Pair");
    ASSERT_TRUE(t);
    Object& a = t->Instantiate(ctx.GetWorld());
    Object& b = t->Instantiate(ctx.GetWorld());
    Object* armA = Child(a, "Arm");
    Object* armB = Child(b, "Arm");
    ASSERT_TRUE(armA && armB);
    EXPECT_NE(armA, armB);
    EXPECT_EQ(b.GetComponent<Probe>()->peer.Get(), armB);
    EXPECT_EQ(b.GetComponent<Probe>()->partner.Get(), armB->GetComponent<Probe>());
    EXPECT_EQ(armB->GetComponent<Probe>()->peer.Get(), &b);
    EXPECT_EQ(a.GetComponent<Probe>()->peer.Get(), armA);

    // The copies are independent: losing the first leaves the second's references whole.
    ctx.GetWorld().Destroy(a);
    ctx.Frame(1 / 60.f);
    EXPECT_EQ(b.GetComponent<Probe>()->peer.Get(), armB);
    EXPECT_EQ(ctx.GetWorld().ObjectCount(), 2);
}

TEST_F(ContentTemplates, CreationHooksRunTopDownAfterEveryComponentExists) {
    content.resources.AddVirtualFile("t/Tree", R"({"name": "Root",
      "components": [{"type": "Probe", "fields": {"label": "root", "peer": "A/A1"}}, {"type": "Probe", "fields": {"label": "root2"}}],
      "children": [
        {"name": "A", "components": [{"type": "Probe", "fields": {"label": "a"}}],
         "children": [{"name": "A1", "components": [{"type": "Probe", "fields": {"label": "a1", "peer": "."}}]}]},
        {"name": "B", "components": [{"type": "Probe", "enabled": false, "fields": {"label": "b-off"}}]},
        {"name": "C", "active": false, "components": [{"type": "Probe", "fields": {"label": "c-inactive"}}]}]})");
    TemplatePtr t = Load("t/Tree");
    ASSERT_TRUE(t);
    Object& root = t->Instantiate(ctx.GetWorld());

    // Awake of every active object top-down (a disabled component still wakes), enable only for
    // enabled ones; nothing starts before the first frame.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"root.Awake", "root.OnEnable", "root2.Awake", "root2.OnEnable",
                                        "a.Awake", "a.OnEnable", "a1.Awake", "a1.OnEnable", "b-off.Awake"}));
    for (Probe* p : root.GetComponentsInChildren<Probe>(true)) {
        if (p->label == "c-inactive") continue;
        EXPECT_EQ(p->componentsSeenAtAwake, 6) << p->label; // the whole copy existed
    }
    EXPECT_TRUE(root.GetComponent<Probe>()->peerSetAtAwake); // fields are set before Awake

    journal.lines.clear();
    ctx.Frame(1 / 60.f);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"root.Start", "root2.Start", "a.Start", "a1.Start"}));

    journal.lines.clear();
    Child(root, "C")->SetActive(true);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"c-inactive.Awake", "c-inactive.OnEnable"}));
}

TEST_F(ContentTemplates, NestedTemplateWithOverrides) {
    content.resources.AddVirtualFile("prefabs/Gem", R"({"name": "Gem", "tag": "Gem",
      "components": [{"type": "Probe", "fields": {"label": "gem", "value": 1, "peer": "Glow"}}],
      "children": [{"name": "Glow", "components": [{"type": "Probe", "fields": {"label": "glow"}}]}]})");
    content.resources.AddVirtualFile("levels/One", R"({"name": "Level",
      "children": [
        {"name": "Other"},
        {"template": "prefabs/Gem", "name": "GemA", "position": [1, 0, 0],
         "overrides": {".": {"Probe": {"value": 5, "partner": "GemB/Glow"}, "tag": "Shiny"},
                       "Glow": {"active": false, "Probe": {"label": "dim", "peer": "Other"}}}},
        {"template": "prefabs/Gem", "name": "GemB"}]})");
    TemplatePtr level = Load("levels/One");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->ObjectCount(), 6);
    Object& root = level->Instantiate(ctx.GetWorld());

    Object* gemA = Child(root, "GemA");
    Object* gemB = Child(root, "GemB");
    ASSERT_TRUE(gemA && gemB);
    Probe& a = *gemA->GetComponent<Probe>();
    Probe& b = *gemB->GetComponent<Probe>();
    EXPECT_EQ(gemA->GetTransform().LocalPosition(), Vec3(1, 0, 0));
    EXPECT_EQ(a.value, 5);
    EXPECT_EQ(gemA->Tag(), "Shiny");
    EXPECT_EQ(a.label, "gem");                     // fields not overridden keep the template's values
    EXPECT_EQ(a.peer.Get(), Child(*gemA, "Glow")); // the nested template's own reference, into this copy
    EXPECT_EQ(a.partner.Get(),
              Child(*gemB, "Glow")->GetComponent<Probe>()); // an override's, into the outer file
    Object* glowA = Child(*gemA, "Glow");
    EXPECT_FALSE(glowA->ActiveSelf());
    EXPECT_EQ(glowA->GetComponent<Probe>()->label, "dim");
    EXPECT_EQ(glowA->GetComponent<Probe>()->peer.Get(), Child(root, "Other"));

    EXPECT_EQ(b.value, 1);
    EXPECT_EQ(gemB->Tag(), "Gem");
    EXPECT_TRUE(Child(*gemB, "Glow")->ActiveSelf());
    EXPECT_EQ(Child(*gemB, "Glow")->GetComponent<Probe>()->label, "glow");

    // Overrides change the level's description only, never the cached Gem.
    Object& plain = Load("prefabs/Gem")->Instantiate(ctx.GetWorld());
    EXPECT_EQ(plain.GetComponent<Probe>()->value, 1);
    EXPECT_TRUE(Child(plain, "Glow")->ActiveSelf());
}

TEST_F(ContentTemplates, OverridesReachTwoLevelsDownAndOuterOnesWin) {
    content.resources.AddVirtualFile(
        "t/Leaf", R"({"name": "Leaf", "components": [{"type": "Probe", "fields": {"value": 1}}]})");
    content.resources.AddVirtualFile("t/Mid", R"({"name": "Mid", "children": [
      {"template": "t/Leaf", "overrides": {".": {"Probe": {"value": 2, "label": "mid"}}}}]})");
    content.resources.AddVirtualFile("t/Top", R"({"name": "Top", "children": [
      {"template": "t/Mid", "overrides": {"Leaf": {"Probe": {"value": 3}}}}]})");
    Object& top = Load("t/Top")->Instantiate(ctx.GetWorld());
    Probe* leaf = top.GetComponentInChildren<Probe>();
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->value, 3);
    EXPECT_EQ(leaf->label, "mid");
    EXPECT_EQ(Load("t/Mid")->Instantiate(ctx.GetWorld()).GetComponentInChildren<Probe>()->value, 2);
}

TEST_F(ContentTemplates, FiveHundredObjectCopyBuildsFreshObjects) {
    std::string children;
    for (int i = 1; i < 500; ++i) {
        if (i > 1) children += ",";
        children += R"({"name": "N)" + std::to_string(i) +
                    R"(", "components": [{"type": "Node", "fields": {"peer": "N)" +
                    std::to_string(i == 1 ? 499 : i - 1) + R"(", "value": )" + std::to_string(i) + "}}]}";
    }
    content.resources.AddVirtualFile("t/Big", R"({"name": "Big", "children": [)" + children + "]}");
    TemplatePtr t = Load("t/Big");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ObjectCount(), 500);

    World& w = ctx.GetWorld();
    Object& first = t->Instantiate(w);
    EXPECT_EQ(w.ObjectCount(), 500);
    Object& second = t->Instantiate(w);
    EXPECT_EQ(w.ObjectCount(), 1000);

    auto nodes1 = first.GetComponentsInChildren<Node>();
    auto nodes2 = second.GetComponentsInChildren<Node>();
    ASSERT_EQ(nodes1.size(), 499u);
    ASSERT_EQ(nodes2.size(), 499u);
    for (size_t i = 0; i < nodes2.size(); ++i) {
        EXPECT_NE(nodes1[i], nodes2[i]);
        EXPECT_NE(nodes1[i]->GetObject().InstanceId(), nodes2[i]->GetObject().InstanceId());
        EXPECT_EQ(nodes2[i]->value, static_cast<float>(i + 1));
        ASSERT_TRUE(nodes2[i]->peer);
        EXPECT_TRUE(nodes2[i]->peer->GetTransform().IsChildOf(&second.GetTransform())) << i;
    }
}

TEST_F(ContentTemplates, LoadAllTemplatesWithAComponentType) {
    content.resources.AddVirtualFile("pool/Dust",
                                     R"({"components": [{"type": "Pooled", "fields": {"poolCount": 40}}]})");
    content.resources.AddVirtualFile("pool/Coin", R"({"components": [{"type": "Pooled"}]})");
    content.resources.AddVirtualFile("pool/Decor", R"({"components": [{"type": "Probe"}]})");
    content.resources.AddVirtualFile(
        "pool/deep/Spark",
        R"({"components": [{"type": "Probe"}, {"type": "Pooled", "fields": {"poolCount": 0}}]})");
    content.resources.AddVirtualFile("pool/Broken",
                                     R"({"components": [{"type": "Pooled", "fields": {"poolCount": "x"}}]})");
    content.resources.AddVirtualFile("elsewhere/Other", R"({"components": [{"type": "Pooled"}]})");

    std::vector<std::string> logged;
    ctx.GetLog().SetSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    std::vector<ContentError> errors;
    auto pooled = content.resources.LoadAllTemplatesWith<Pooled>("pool", &errors);
    ASSERT_EQ(pooled.size(), 3u);
    EXPECT_EQ(pooled[0]->Path(), "pool/Coin"); // path order, subfolders included
    EXPECT_EQ(pooled[1]->Path(), "pool/Dust");
    EXPECT_EQ(pooled[2]->Path(), "pool/deep/Spark");
    // A pool reads its settings before making any copy.
    EXPECT_EQ(pooled[0]->Peek<Pooled>()->poolCount, 5);
    EXPECT_EQ(pooled[1]->Peek<Pooled>()->poolCount, 40);
    EXPECT_EQ(pooled[2]->Peek<Pooled>()->poolCount, 0);
    EXPECT_EQ(pooled[1]->Peek<Probe>(), nullptr);
    EXPECT_EQ(ctx.GetWorld().ObjectCount(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "content/pool/Broken.json");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("content/pool/Broken.json"), std::string::npos);

    // A derived class counts as its base.
    content.resources.AddVirtualFile("dialogs/Shop",
                                     R"({"components": [{"type": "Special", "fields": {"label": "shop"}}]})");
    content.resources.AddVirtualFile("dialogs/Note", R"({"components": [{"type": "Pooled"}]})");
    auto probes = content.resources.LoadAllTemplatesWith<Probe>("dialogs");
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0]->Peek<Probe>()->label, "shop");
    EXPECT_TRUE(probes[0]->RootCarries<Special>());
    EXPECT_FALSE(probes[0]->RootCarries<Pooled>());
}

TEST_F(ContentTemplates, InheritedFieldsAndInstantiatePose) {
    content.resources.AddVirtualFile("t/S", R"({"name": "S", "position": [0, 5, 0],
      "components": [{"type": "Special", "fields": {"label": "s", "value": 2}}]})");
    World& w = ctx.GetWorld();
    Object& parent = w.CreateObject("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    TemplatePtr t = Load("t/S");
    Object& local = t->Instantiate(w, &parent.GetTransform());
    EXPECT_EQ(local.GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(local.GetTransform().Position(), Vec3(10, 5, 0)); // the template's pose, local to the parent
    Object& placed = t->Instantiate(w, Vec3(1, 2, 3), Quat::Euler(0, 90, 0), &parent.GetTransform());
    EXPECT_EQ(placed.GetTransform().Position(), Vec3(1, 2, 3));
    EXPECT_LT(Angle(placed.GetTransform().Rotation(), Quat::Euler(0, 90, 0)), 1e-3f);
    auto* s = placed.GetComponent<Special>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->label, "s");
    EXPECT_EQ(s->value, 2);
    EXPECT_EQ(s->TypeName(), "Special");
}

TEST_F(ContentTemplates, ATemplateMayReferToItselfThroughATemplateField) {
    content.resources.AddVirtualFile(
        "t/Seed", R"({"name": "Seed", "components": [{"type": "Spawner", "fields": {"self": "t/Seed"}}]})");
    TemplatePtr t = Load("t/Seed");
    ASSERT_TRUE(t);
    Object& first = t->Instantiate(ctx.GetWorld());
    const TemplateRef& ref = first.GetComponent<Spawner>()->self;
    EXPECT_EQ(ref.Get(), t); // resolved on first use, to the cached description
    Object* second = ref.Instantiate(ctx.GetWorld());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Name(), "Seed");
}

TEST_F(ContentTemplates, TemplatesLoadOnceFromDisk) {
    const char* dir = std::getenv("PR_SOURCE_DIR");
    std::filesystem::path root = dir ? std::filesystem::path(dir) / "tests/engine/core/data"
                                     : std::filesystem::path(__FILE__).parent_path() / "data";
    content.resources.SetContentRoot(root);
    auto a = content.resources.LoadTemplate("prefabs/Lamp");
    ASSERT_TRUE(a.Ok()) << a.Error().ToString();
    auto b = content.resources.LoadTemplate("prefabs/Lamp.json");
    ASSERT_TRUE(b.Ok());
    EXPECT_EQ(*a, *b); // one description, whichever way the path is written
    Object& lamp = (*a)->Instantiate(ctx.GetWorld());
    EXPECT_EQ(lamp.Layer(), 9); // "Ground" in the folder's settings/physics.json
    ASSERT_NE(lamp.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(lamp.GetComponent<Probe>()->label, "lamp");
}
