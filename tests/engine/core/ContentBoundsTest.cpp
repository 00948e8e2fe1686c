// Content that reaches past what it may: files outside the content root, a layer file that the
// objects of another file trip over, and a copy that makes itself again from its own hooks.
#include "engine/core/Content.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace eng;

namespace {

// PR_SOURCE_DIR, when set, is taken as the root of the source tree. Otherwise the folder comes
// from the path the compiler recorded for this file, and a relative one resolves against the
// working directory.
std::filesystem::path DataDir() {
    const char* dir = std::getenv("PR_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) / "tests/engine/core/data"
               : std::filesystem::path(__FILE__).parent_path() / "data";
}

class Palette : public DataAsset {};

// Holds one field for each kind of reference that ends in a file: template, material and data
// asset. The rows below send each of them out of the root in turn.
class Reach : public Component {
  public:
    TemplateRef tpl;
    MaterialPtr mat;
    std::shared_ptr<Palette> data;
};

class Probe : public Component {
  public:
    std::string label;
    Ref<Object> peer;
};

// Each copy makes another copy of its own template from Awake and hangs it under itself, so the
// copies nest instead of standing side by side. Only the limit on nested copies ends the
// recursion.
class Spawner : public Component {
  public:
    TemplateRef self;
    void Awake() override { self.Instantiate(GetObject().GetWorld(), &GetTransform()); }
};

void Register(ComponentRegistry& reg) {
    reg.RegisterData<Palette>("Palette");
    reg.Register<Reach>("Reach")
        .Field("tpl", &Reach::tpl)
        .Field("mat", &Reach::mat)
        .Field("data", &Reach::data);
    reg.Register<Spawner>("Spawner").Field("self", &Spawner::self);
}

// `fields` must be a complete JSON object with its own braces; the tail closes the component, the
// component list and the root object.
std::string ReachWith(const std::string& fields) {
    return R"({"name": "A", "components": [{"type": "Reach", "fields": )" + fields + "}]}";
}

} // namespace

// The test data folder holds prefabs/, materials/ and data/ beside settings/; with settings/ as the
// root, every one of them is outside it and must stay out of reach.
TEST(ContentConfinement, PathsThatClimbOutOfTheRootAreRefused) {
    struct Row {
        const char* label;
        std::string text;
        const char* field;
        const char* says;
    };
    // In "x/../../prefabs/Lamp" the x uses up the first ".." and the second still climbs out, so
    // looking for a leading ".." would not catch it. The material path needs two because a
    // material name is looked up below materials/: the first leaves that folder, the second leaves
    // the root.
    const Row rows[] = {
        {"nested template", R"({"name": "A", "children": [{"template": "../prefabs/Lamp"}]})", "template",
         "leaves the content root"},
        {"nested template through a folder",
         R"({"name": "A", "children": [{"template": "x/../../prefabs/Lamp"}]})", "template",
         "leaves the content root"},
        {"template reference", ReachWith(R"({"tpl": "../prefabs/Lamp"})"), "Reach.tpl",
         "leaves the content root"},
        {"material", ReachWith(R"({"mat": "../../materials/Red"})"), "Reach.mat", "leaves the content root"},
        {"data asset", ReachWith(R"({"data": "../data/Palette"})"), "Reach.data", "leaves the content root"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Each row loads the same path t/A, so each needs a context of its own; a shared one could
        // answer from what an earlier row left behind.
        Context ctx;
        auto content = AddContentServices(ctx, DataDir() / "settings");
        Register(content.registry);
        content.resources.AddVirtualFile("t/A", row.text);
        auto r = content.resources.LoadTemplate("t/A");
        ASSERT_FALSE(r.Ok()) << "reached a file outside the root";
        EXPECT_NE(r.Error().file.find("t/A.json"), std::string::npos) << r.Error().ToString();
        EXPECT_EQ(r.Error().field, row.field) << r.Error().ToString();
        EXPECT_NE(r.Error().message.find(row.says), std::string::npos) << r.Error().ToString();
    }
    // The refusal also holds for a path asked for directly, with no template in between: Exists
    // answers false and ReadText returns an error.
    Context ctx;
    auto content = AddContentServices(ctx, DataDir() / "settings");
    EXPECT_FALSE(content.resources.Exists("../prefabs/Lamp"));
    auto text = content.resources.ReadText("../prefabs/Lamp");
    ASSERT_FALSE(text.Ok());
    EXPECT_NE(text.Error().message.find("leaves the content root"), std::string::npos);
}

TEST(ContentConfinement, PathsInsideTheRootAreOneSpellingPerFile) {
    // The "." and the empty segment are dropped, "x/.." cancels out and the .json ending goes,
    // which leaves the form used as a content path.
    EXPECT_EQ(Resources::NormalisePath("./prefabs//x/../Lamp.json"), "prefabs/Lamp");
    EXPECT_EQ(Resources::NormalisePath("/prefabs\\Lamp"), "prefabs/Lamp");
    // Here "a/.." cancels and one ".." is left with nothing to cancel. It is kept rather than
    // dropped, so the path still shows that it leaves the root.
    EXPECT_EQ(Resources::NormalisePath("a/../../b"), "../b");
    EXPECT_TRUE(Resources::LeavesRoot("a/../../b"));
    EXPECT_FALSE(Resources::LeavesRoot("a/../b"));

    Context ctx;
    auto content = AddContentServices(ctx, DataDir());
    content.registry.Register<Probe>("Probe").Field("label", &Probe::label).Field("peer", &Probe::peer);
    auto a = content.resources.LoadTemplate("prefabs/Lamp");
    auto b = content.resources.LoadTemplate("prefabs/./x/../Lamp");
    ASSERT_TRUE(a.Ok()) << a.Error().ToString();
    ASSERT_TRUE(b.Ok()) << b.Error().ToString();
    EXPECT_EQ(*a, *b) << "two spellings of one file are one template";
}

TEST(ContentLayers, AnUnusableLayerFileIsBlamedNotTheObjectNamingALayer) {
    Context ctx;
    auto content = AddContentServices(ctx, "content");
    content.resources.AddVirtualFile("settings/physics", "{}");
    // No layer names are set by code in this test, so "Balls" has to be looked up in
    // settings/physics, whose empty object has no "layers" entry.
    content.resources.AddVirtualFile("t/A",
                                     R"({"name": "A", "children": [{"name": "B", "layer": "Balls"}]})");
    auto r = content.resources.LoadTemplate("t/A");
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Error().file, "content/settings/physics.json") << r.Error().ToString();
    EXPECT_EQ(r.Error().field, "layers");
}

TEST(TemplateCopies, AHookThatCopiesItsOwnTemplateStopsAtTheLimit) {
    Context ctx;
    auto content = AddContentServices(ctx, "content");
    Register(content.registry);
    content.resources.AddVirtualFile("t/S", R"({"name": "S", "components": [{"type": "Spawner",
                                               "fields": {"self": "t/S"}}]})");
    std::vector<std::string> errors;
    ctx.GetLog().SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    auto t = content.resources.LoadTemplate("t/S");
    ASSERT_TRUE(t.Ok()) << t.Error().ToString();
    Object& root = (*t)->Instantiate(ctx.GetWorld());
    // The first Instantiate runs Awake, which makes copy 2 below copy 1, and so on down to copy 8.
    // Its request for a ninth is refused and logged, so there are eight Spawners and one error.
    EXPECT_EQ(root.GetComponentsInChildren<Spawner>().size(), 8u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("content/t/S.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("inside 8 copies of itself"), std::string::npos) << errors[0];

    // The limit is about nesting, not about how many copies exist: a second copy is whole again.
    errors.clear();
    Object& again = (*t)->Instantiate(ctx.GetWorld());
    EXPECT_EQ(again.GetComponentsInChildren<Spawner>().size(), 8u);
    EXPECT_EQ(errors.size(), 1u);
}
