// Assets: response curves, materials and data assets from content files, loaders for the kinds
// other modules own, and the search over every loaded object of a type.
#include "engine/core/Content.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

using namespace eng;

namespace {

// Without the variable the folder is found beside this source file. That depends on the path the
// compiler was given, so a relative one resolves against the working directory.
std::filesystem::path DataDir() {
    const char* dir = std::getenv("PR_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) / "tests/engine/core/data"
               : std::filesystem::path(__FILE__).parent_path() / "data";
}

// One field for each way a data asset can hold something: a list of plain values, a shared
// material, a curve and a reference to a template. Loading data/Palette therefore runs through all
// four conversions.
class Palette : public DataAsset {
  public:
    std::vector<Color> colors;
    MaterialPtr accent;
    AnimationCurve ease;
    TemplateRef lamp;
};

// A second data type, needed so that a file of one type can be requested as another and so that a
// search can come up empty.
class OtherData : public DataAsset {
  public:
    int n = 0;
};

// Stands in for a kind that a later module owns (an audio clip).
struct Clip {
    std::string path;
    float seconds = 0;
};

// Its fields are filled from asset names in a template. Two clip fields are there so that one name
// used twice can be shown to give one shared object.
class Holder : public Component {
  public:
    std::shared_ptr<Palette> palette;
    std::shared_ptr<Clip> clip;
    std::shared_ptr<Clip> sameClip;
    MeshPtr mesh;
};

// What prefabs/Lamp carries.
class Probe : public Component {
  public:
    std::string label;
    Ref<Object> peer;
};

// Must run before a template or data file using these types is loaded. The strings given here are
// the keys in the JSON, and they come back in error fields such as "Holder.palette" and
// "OtherData.n", so renaming one breaks both the files and the expectations.
void Register(ComponentRegistry& reg) {
    reg.Register<Probe>("Probe").Field("label", &Probe::label).Field("peer", &Probe::peer);
    reg.RegisterData<Palette>("Palette")
        .Field("colors", &Palette::colors)
        .Field("accent", &Palette::accent)
        .Field("ease", &Palette::ease)
        .Field("lamp", &Palette::lamp);
    reg.RegisterData<OtherData>("OtherData").Field("n", &OtherData::n);
    reg.Register<Holder>("Holder")
        .Field("palette", &Holder::palette)
        .Field("clip", &Holder::clip)
        .Field("sameClip", &Holder::sameClip)
        .Field("mesh", &Holder::mesh);
}

// Each test gets a new context and an empty asset store over the data folder. ctx must stay
// declared before content, whose initialiser adds the services to it.
class ContentAssets : public ::testing::Test {
  protected:
    void SetUp() override {
        Register(content.registry);
        // Stands in for a real texture loader: it reads no file and records the requested path as
        // the texture's name, so a test can tell which path arrived. The counter shows how often
        // the store had to call it.
        content.assets.SetLoader<Texture>(
            [this](std::string_view path) -> Result<TexturePtr> {
                ++textureLoads;
                auto t = std::make_shared<Texture>();
                t->name = std::string(path);
                return t;
            },
            "Texture");
    }
    Context ctx;
    ContentServices content = AddContentServices(ctx, DataDir());
    int textureLoads = 0;
};

} // namespace

// [SECTION] Curves

TEST(AnimationCurveEvaluate, MatchesHermiteSegmentsAndHoldsTheEnds) {
    // Key values are time, value, incoming tangent, outgoing tangent. The rows sample before the
    // first key, on keys, between them and past the last one, where the curve must hold the end
    // value instead of extending its slope.
    const float inf = std::numeric_limits<float>::infinity();
    struct Row {
        const char* curve;
        AnimationCurve c;
        float t;
        float expected;
    };
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
    // With flat tangents at both ends the segment is 3t^2 - 2t^3, so t = 0.25 gives 0.1875 -
    // 0.03125 = 0.15625.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Time 0.25 is halfway through the first segment, hence 0.5. This checks that time is rescaled
    // to each segment and not to the whole curve.
    const AnimationCurve hill({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    // The outgoing slope of 2 adds 2 * (t^3 - 2t^2 + t) to the flat curve; at t = 0.5 that is 2 *
    // 0.125 = 0.25 on top of 0.5, giving 0.75.
    const AnimationCurve fastStart({{0, 0, 0, 2}, {1, 1, 0, 0}});
    // An infinite tangent marks a step: the left value holds up to the next key, so 0.99 still
    // gives 0 and 1.0 gives 1. Put into the cubic formula, the infinity would spoil the result.
    const AnimationCurve step({{0, 0, 0, inf}, {1, 1, 0, 0}});
    // Starts away from time zero and spans two units, so t = 3 is the midpoint and gives 15.
    // Treating t as already running from 0 to 1 would fail here.
    const AnimationCurve wide = AnimationCurve::Linear(2, 10, 4, 20);
    const Row rows[] = {
        {"linear", linear, -1.0f, 0.0f},
        {"linear", linear, 0.0f, 0.0f},
        {"linear", linear, 0.25f, 0.25f},
        {"linear", linear, 0.5f, 0.5f},
        {"linear", linear, 1.0f, 1.0f},
        {"linear", linear, 2.0f, 1.0f},
        {"ease", ease, 0.25f, 0.15625f},
        {"ease", ease, 0.5f, 0.5f},
        {"ease", ease, 0.75f, 0.84375f},
        {"ease", ease, -0.5f, 0.0f},
        {"ease", ease, 1.5f, 1.0f},
        {"hill", hill, 0.25f, 0.5f},
        {"hill", hill, 0.5f, 1.0f},
        {"hill", hill, 0.75f, 0.5f},
        {"hill", hill, 3.0f, 0.0f},
        {"fastStart", fastStart, 0.5f, 0.75f},
        {"step", step, 0.99f, 0.0f},
        {"step", step, 1.0f, 1.0f},
        {"wide", wide, 3.0f, 15.0f},
        {"wide", wide, 1.0f, 10.0f},
        {"wide", wide, 5.0f, 20.0f},
        {"constant", AnimationCurve::Constant(0, 1, 0.3f), 0.5f, 0.3f},
        {"constant", AnimationCurve::Constant(0, 1, 0.3f), 7.0f, 0.3f},
        {"one key", AnimationCurve({{0.5f, 4, 0, 0}}), 0.0f, 4.0f},
        {"no keys", AnimationCurve(), 0.5f, 0.0f},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(r.c.Evaluate(r.t), r.expected, 1e-5f) << r.curve << " at " << r.t;
}

// Keys are added out of order, and the third has the same time as the first. It must take that
// key's place, leaving two keys, since two at one time would make a segment of zero length.
TEST(AnimationCurveEvaluate, KeysStaySortedAndReplaceAtTheSameTime) {
    AnimationCurve c;
    c.AddKey({1, 1, 0, 0});
    c.AddKey({0, 0, 0, 0});
    c.AddKey({1, 2, 0, 0});
    ASSERT_EQ(c.Length(), 2);
    EXPECT_EQ(c.Keys()[0].time, 0.0f);
    EXPECT_EQ(c.Keys()[1].value, 2.0f);
    EXPECT_NEAR(c.Evaluate(2), 2.0f, 1e-6f);
}

// A bare name is enough to find the curve, and an unknown name must give an error that quotes both
// the kind and the name.
TEST_F(ContentAssets, CurvesByNameFromTheCurvesFolder) {
    auto curve = content.assets.Load<AnimationCurve>("bounce");
    ASSERT_TRUE(curve.Ok()) << curve.Error().ToString();
    EXPECT_NEAR((*curve)->Evaluate(0.5f), 0.75f, 1e-6f);
    auto missing = content.assets.Load<AnimationCurve>("nope");
    ASSERT_FALSE(missing.Ok());
    EXPECT_NE(missing.Error().message.find("no AnimationCurve named \"nope\""), std::string::npos);
}

// [SECTION] Materials

TEST_F(ContentAssets, MaterialsAreSharedAndFoundByTheirName) {
    MaterialPtr red = content.assets.Get<Material>("Red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->Shader(), "Lit");
    EXPECT_EQ(red->GetColor(), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(red->GetFloat("_Smoothness"), 0.4f);
    // Compares pointers, so a second material with equal contents would fail. The recolouring
    // check below relies on this sharing.
    EXPECT_EQ(content.assets.Get<Material>("Red"), red);

    // A recolour of the shared material is what every user sees.
    red->SetColor(Color(0, 0, 0, 1));
    EXPECT_EQ(content.assets.Get<Material>("Red")->GetColor(), Color(0, 0, 0, 1));

    // "Blue" lives in a file of another name; its texture comes from the installed loader.
    MaterialPtr blue = content.assets.Get<Material>("Blue");
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->Shader(), "Unlit");
    EXPECT_EQ(blue->GetColor(), Color(0, 0, 1, 1));
    EXPECT_EQ(blue->GetColor("_EmissionColor"), Color(0, 0, 0.5f, 1));
    ASSERT_TRUE(blue->GetTexture("_BaseMap"));
    EXPECT_EQ(blue->GetTexture("_BaseMap")->name, "textures/stripes");
    EXPECT_EQ(blue->GetTextureOffset("_BaseMap"), Vec2(0.5f, 0));
    EXPECT_EQ(blue->GetTextureScale("_BaseMap"), Vec2(2, 1));
    // Both GetTexture calls above return the texture the material already holds; the loader ran
    // once, while Blue was being read.
    EXPECT_EQ(textureLoads, 1);
    // The reverse lookup goes from object to name and must give the name written inside the file,
    // not the file's own name.
    EXPECT_EQ(content.assets.NameOf(typeid(Material), blue.get()), "Blue");
}

// A file the folder scan already read (looking for another name) is the same material when it is
// later asked for by its path, not a second file defining that name.
TEST_F(ContentAssets, AMaterialFileReadByTheScanIsFoundByItsPathToo) {
    EXPECT_FALSE(content.assets.Load<Material>("Nope").Ok());
    // The file name without its extension, whereas "Blue" is the name given inside that file. Both
    // must lead to one pointer.
    auto byPath = content.assets.Load<Material>("blue_material");
    ASSERT_TRUE(byPath.Ok()) << byPath.Error().ToString();
    EXPECT_EQ(*byPath, content.assets.Get<Material>("Blue"));
}

// Error fields are paths into the JSON joined by dots, so a fault in a nested object is reported
// as "textures._BaseMap.tiling" and not just as "textures".
TEST_F(ContentAssets, BrokenMaterialFilesNameTheFileAndTheField) {
    struct Row {
        const char* text;
        const char* field;
        const char* message;
    };
    const Row rows[] = {
        {R"({"name": "M", "colour": [1, 0, 0]})", "colour", "unknown key"},
        {R"({"name": "M", "color": [1, 0]})", "color", "expected a colour"},
        {R"({"name": "M", "floats": {"_Metallic": "high"}})", "floats._Metallic", "expected a number"},
        {R"({"name": "M", "textures": {"_BaseMap": {"offset": [0, 0]}}})", "textures._BaseMap",
         "needs \"texture\""},
        {R"({"name": "M", "textures": {"_BaseMap": {"texture": "t", "tiling": [1, 1]}}})",
         "textures._BaseMap.tiling", "unknown key"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // All rows define a material called M, so each needs its own context and store; otherwise
        // one row's file could affect the next. The file is virtual, yet errors must name it as if
        // it lay under the content root.
        Context c;
        auto s = AddContentServices(c, "content");
        s.resources.AddVirtualFile("materials/M", r.text);
        auto m = s.assets.Load<Material>("M");
        ASSERT_FALSE(m.Ok());
        EXPECT_EQ(m.Error().file, "content/materials/M.json");
        EXPECT_EQ(m.Error().field, r.field);
        EXPECT_NE(m.Error().message.find(r.message), std::string::npos) << m.Error().message;
    }
}

TEST_F(ContentAssets, LoadAllMaterialsRegistersEveryFile) {
    ASSERT_TRUE(content.assets.LoadAllMaterials().Ok());
    auto all = content.assets.FindAll<Material>();
    // Checked with ASSERT because the lines below index both entries.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(content.assets.FindObjectsOfType<Material>().size(), 2u);
    EXPECT_EQ(all[0]->Name(), "Red"); // path order: Red.json, blue_material.json sorts after upper case
    EXPECT_EQ(all[1]->Name(), "Blue");
}

// [SECTION] Data assets and the search over loaded objects

TEST_F(ContentAssets, DataAssetLoadsWhenASceneRefersToItAndIsThenFound) {
    // Find looks among assets already loaded and does not load one, so it must return null until a
    // template refers to the palette.
    EXPECT_EQ(content.assets.Find<Palette>(), nullptr);
    EXPECT_TRUE(content.assets.FindObjectsOfType<Palette>().empty());

    content.resources.AddVirtualFile("t/Keeper", R"({"name": "Keeper",
      "components": [{"type": "Holder", "fields": {"palette": "data/Palette"}}]})");
    // Loading the template resolves the names in its fields, which pulls in data/Palette. No
    // separate load call is made for it.
    auto t = content.resources.LoadTemplate("t/Keeper");
    ASSERT_TRUE(t.Ok()) << t.Error().ToString();
    Object& keeper = (*t)->Instantiate(ctx.GetWorld());

    std::shared_ptr<Palette> p = content.assets.Find<Palette>();
    ASSERT_TRUE(p);
    // The component and the store must share one object, so a change made through either is seen
    // by both.
    EXPECT_EQ(keeper.GetComponent<Holder>()->palette, p);
    EXPECT_EQ(p->AssetName(), "data/Palette");
    EXPECT_EQ(p->colors, (std::vector<Color>{Color(1, 0, 0, 1), Color(0, 1, 0, 1)}));
    // The palette's own references go through the same store: its accent is the very material that
    // a lookup by name returns.
    EXPECT_EQ(p->accent, content.assets.Get<Material>("Red"));
    EXPECT_NEAR(p->ease.Evaluate(0.5f), 0.75f, 1e-6f);
    ASSERT_TRUE(p->lamp.Get());
    EXPECT_EQ(p->lamp.Get()->Name(), "Lamp");

    EXPECT_EQ(content.assets.FindObjectsOfType<Palette>(), (std::vector<Palette*>{p.get()}));
    // Searching by the base class must also find derived assets. The palette is the one DataAsset
    // loaded; its accent material does not count.
    EXPECT_EQ(content.assets.FindObjectsOfType<DataAsset>().size(), 1u);
    // The same search covers components of objects living in the world as well as assets in the
    // store.
    EXPECT_EQ(content.assets.FindObjectsOfType<Holder>(),
              (std::vector<Holder*>{keeper.GetComponent<Holder>()}));
    EXPECT_EQ(content.assets.FindObjectOfType<OtherData>(), nullptr);
    // The same path written another way is the same asset.
    EXPECT_EQ(*content.resources.LoadAsset<Palette>("data/Palette.json"), p);
}

// The three files fail in different ways: a valid file of another type, a value of the wrong kind
// and a key that was not registered. The first is reported on "type", the others on the type name
// followed by the key.
TEST_F(ContentAssets, BrokenDataAssetsNameTheirFile) {
    content.resources.AddVirtualFile("data/Wrong", R"({"type": "OtherData", "fields": {"n": 1}})");
    content.resources.AddVirtualFile("data/Bad", R"({"type": "OtherData", "fields": {"n": "one"}})");
    content.resources.AddVirtualFile("data/Ghost", R"({"type": "OtherData", "fields": {"m": 1}})");
    auto wrong = content.assets.Load<Palette>("data/Wrong");
    ASSERT_FALSE(wrong.Ok());
    EXPECT_EQ(wrong.Error().field, "type");
    EXPECT_NE(wrong.Error().message.find("holds a OtherData, but a Palette was asked for"),
              std::string::npos);
    auto bad = content.assets.Load<OtherData>("data/Bad");
    ASSERT_FALSE(bad.Ok());
    // The file exists just as a virtual entry, but the error still gives its full path under the
    // content root, with the extension added.
    EXPECT_EQ(bad.Error().file, DataDir().generic_string() + "/data/Bad.json");
    EXPECT_EQ(bad.Error().field, "OtherData.n");
    auto ghost = content.assets.Load<OtherData>("data/Ghost");
    ASSERT_FALSE(ghost.Ok());
    EXPECT_EQ(ghost.Error().field, "OtherData.m");

    // Referred to from a template, the template's file is named and the asset's error quoted.
    content.resources.AddVirtualFile(
        "t/K", R"({"components": [{"type": "Holder", "fields": {"palette": "data/Wrong"}}]})");
    auto t = content.resources.LoadTemplate("t/K");
    ASSERT_FALSE(t.Ok());
    // The error's field belongs to the template, where the bad reference was written, and the
    // message carries the asset's file. Together they show both ends of the reference.
    EXPECT_EQ(t.Error().field, "Holder.palette");
    EXPECT_NE(t.Error().message.find("data/Wrong.json"), std::string::npos) << t.Error().message;
}

TEST_F(ContentAssets, ModulesPlugInLoadersForTheirKinds) {
    content.resources.AddVirtualFile("t/Speaker", R"({"components": [{"type": "Holder",
      "fields": {"clip": "sounds/pop", "sameClip": "sounds/pop"}}]})");
    content.resources.AddVirtualFile("t/Sculpture",
                                     R"({"components": [{"type": "Holder", "fields": {"mesh": "Cube"}}]})");

    // Without a loader the kind cannot be named in content...
    auto before = content.resources.LoadTemplate("t/Speaker");
    ASSERT_FALSE(before.Ok());
    EXPECT_NE(before.Error().message.find("adds a loader"), std::string::npos) << before.Error().message;

    // ...with one, each name is loaded once and shared.
    int loads = 0;
    content.assets.SetLoader<Clip>(
        [&](std::string_view path) -> Result<std::shared_ptr<Clip>> {
            ++loads;
            // A loader can refuse a path by returning an error. The empty members are left for the
            // store, and the message must reach the caller unchanged, as the "music/x" request
            // below checks.
            if (path.rfind("sounds/", 0) != 0) return ContentError{{}, {}, {}, "clips live under sounds/"};
            return std::make_shared<Clip>(Clip{std::string(path), 0.5f});
        },
        "AudioClip");
    // The same template failed to load a moment ago, so this also shows that a failure is not
    // remembered once the loader has been added.
    auto speaker = content.resources.LoadTemplate("t/Speaker");
    ASSERT_TRUE(speaker.Ok()) << speaker.Error().ToString();
    Holder& h = *(*speaker)->Instantiate(ctx.GetWorld()).GetComponent<Holder>();
    ASSERT_TRUE(h.clip);
    EXPECT_EQ(h.clip->path, "sounds/pop");
    // Two fields name "sounds/pop", but the loader may run once and both must point to its single
    // result.
    EXPECT_EQ(h.clip, h.sameClip);
    EXPECT_EQ(loads, 1);
    auto elsewhere = content.assets.Load<Clip>("music/x");
    ASSERT_FALSE(elsewhere.Ok());
    EXPECT_EQ(elsewhere.Error().message, "clips live under sounds/");

    // Code may add assets by name, as the renderer does for its primitive meshes.
    auto cube = std::make_shared<Mesh>();
    // Must come before the template is loaded, because names in fields are resolved then and not
    // at Instantiate.
    content.assets.Add<Mesh>("Cube", cube);
    auto sculpture = content.resources.LoadTemplate("t/Sculpture");
    ASSERT_TRUE(sculpture.Ok()) << sculpture.Error().ToString();
    EXPECT_EQ((*sculpture)->Instantiate(ctx.GetWorld()).GetComponent<Holder>()->mesh, cube);
    EXPECT_EQ(content.assets.Find<Mesh>(), cube);
}

TEST_F(ContentAssets, ClearForgetsLoadedAssets) {
    // Keeping this pointer has a purpose: the old material stays alive after Clear, so the new one
    // cannot land at the same address and the final comparison means what it says.
    MaterialPtr red = content.assets.Get<Material>("Red");
    content.assets.Clear();
    // The store must forget the material even though someone outside still holds it. Asking by
    // name afterwards reads the file again and gives a separate object.
    EXPECT_EQ(content.assets.Find<Material>(), nullptr);
    MaterialPtr again = content.assets.Get<Material>("Red");
    ASSERT_TRUE(again);
    EXPECT_NE(again, red);
}
