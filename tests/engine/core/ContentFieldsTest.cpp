// Every field kind read from template JSON, set on a fresh copy, written back and read again.
#include "engine/core/Content.h"
#include "engine/core/Material.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace eng;

namespace {

// Plum is 7, not 2, so code that mistakes a position in the list of names for the value gives a
// wrong result here.
enum class Fruit { Apple, Pear, Plum = 7 };

// A record with a list inside it. Kinds holds it once alone and once in a list, so records and
// lists are nested both ways.
struct Wave {
    int count = 0;
    float delay = 0;
    std::vector<std::string> names;
};

// The two operations change `hits` by different amounts, so the total shows which ones ran and
// with what argument.
class Target : public Component {
  public:
    int hits = 0;
    void Hit() { ++hits; }
    void HitBy(int n) { hits += n; }
};

class Palette : public DataAsset {
  public:
    std::vector<Color> colors;
};

// One member for each kind of field the registry can read. Adding a kind takes a member here, a
// line in Register, a value in kAllKinds and a check in both the reading test and
// ExpectSameValues.
class Kinds : public Component {
  public:
    bool b = false;
    int i = 0;
    int64_t l = 0;
    float f = 0;
    double d = 0;
    std::string s;
    Fruit e = Fruit::Apple;
    Vec2 v2;
    Vec3 v3;
    Vec4 v4;
    Quat q;
    // The same C++ type as `q`, but written in the JSON as three angles instead of four
    // components; the number of values decides how it is read.
    Quat qEuler;
    Color c;
    Color hex;
    std::vector<int> ints;
    std::vector<bool> flags;
    std::vector<Vec3> points;
    std::vector<Fruit> fruits;
    Ref<Object> obj;
    TransformRef xf;
    Ref<Target> target;
    // Typed as the base class, so any component would fit; the path picks the object and its first
    // component is taken.
    Ref<Component> anyComponent;
    std::vector<Ref<Object>> objs;
    OperationRef op;
    OperationRef opWithArg;
    MaterialPtr mat;
    TexturePtr tex;
    std::shared_ptr<Palette> palette;
    AnimationCurve inlineCurve;
    AnimationCurve namedCurve;
    TemplateRef tpl;
    Wave wave;
    std::vector<Wave> waves;
    // Given as null in the JSON, which must be accepted and leave the reference unset.
    Ref<Object> none;
};

// Fields keep the order in which they are registered; a test below expects "b" to come first.
void Register(ComponentRegistry& reg) {
    reg.RegisterEnum<Fruit>("Fruit", {{"Apple", Fruit::Apple}, {"Pear", Fruit::Pear}, {"Plum", Fruit::Plum}});
    reg.RegisterRecord<Wave>("Wave")
        .Field("count", &Wave::count)
        .Field("delay", &Wave::delay)
        .Field("names", &Wave::names);
    reg.Register<Target>("Target")
        .Field("hits", &Target::hits)
        .Operation("Hit", &Target::Hit)
        .Operation("HitBy", &Target::HitBy);
    reg.RegisterData<Palette>("Palette").Field("colors", &Palette::colors);
    reg.Register<Kinds>("Kinds")
        .Field("b", &Kinds::b)
        .Field("i", &Kinds::i)
        .Field("l", &Kinds::l)
        .Field("f", &Kinds::f)
        .Field("d", &Kinds::d)
        .Field("s", &Kinds::s)
        .Field("e", &Kinds::e)
        .Field("v2", &Kinds::v2)
        .Field("v3", &Kinds::v3)
        .Field("v4", &Kinds::v4)
        .Field("q", &Kinds::q)
        .Field("qEuler", &Kinds::qEuler)
        .Field("c", &Kinds::c)
        .Field("hex", &Kinds::hex)
        .Field("ints", &Kinds::ints)
        .Field("flags", &Kinds::flags)
        .Field("points", &Kinds::points)
        .Field("fruits", &Kinds::fruits)
        .Field("obj", &Kinds::obj)
        .Field("xf", &Kinds::xf)
        .Field("target", &Kinds::target)
        .Field("anyComponent", &Kinds::anyComponent)
        .Field("objs", &Kinds::objs)
        .Field("op", &Kinds::op)
        .Field("opWithArg", &Kinds::opWithArg)
        .Field("mat", &Kinds::mat)
        .Field("tex", &Kinds::tex)
        .Field("palette", &Kinds::palette)
        .Field("inlineCurve", &Kinds::inlineCurve)
        .Field("namedCurve", &Kinds::namedCurve)
        .Field("tpl", &Kinds::tpl)
        .Field("wave", &Kinds::wave)
        .Field("waves", &Kinds::waves)
        .Field("none", &Kinds::none);
}

// The values are picked to show a wrong conversion: 9000000000 does not fit 32 bits, 1e-9 is
// easily lost in printing, and the single number for the scale has to fill all three axes. The
// record in "waves" without a "delay" must keep the default.
const char* kAllKinds = R"({
  "name": "Root", "tag": "Player", "layer": "Balls", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
  "components": [{"type": "Kinds", "fields": {
    "b": true, "i": -42, "l": 9000000000, "f": 0.25, "d": 1e-9, "s": "hello",
    "e": "Plum", "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4],
    "q": [0, 0.7071068, 0, 0.7071068], "qEuler": [10, 20, 30],
    "c": [0.5, 0.25, 1], "hex": "#FF800040",
    "ints": [3, 1, 2], "flags": [true, false, true], "points": [[0, 0, 1], [1, 0, 0]], "fruits": ["Pear", "Apple"],
    "obj": "Arm/Hand", "xf": "Arm", "target": "Arm", "anyComponent": ".", "objs": [".", "Arm", "Arm/Hand"],
    "op": {"target": "Arm", "operation": "Hit"},
    "opWithArg": {"target": "Arm", "component": "Target", "operation": "HitBy", "arg": 5},
    "mat": "Red", "tex": "textures/dot", "palette": "data/Palette",
    "inlineCurve": {"keys": [[0, 0, 0, 2], [1, 1, 0, 0]]}, "namedCurve": "ease",
    "tpl": "prefabs/Small",
    "wave": {"count": 3, "delay": 0.5, "names": ["a", "b"]},
    "waves": [{"count": 1}, {"count": 2, "delay": 1.5}],
    "none": null
  }}],
  "children": [
    {"name": "Arm", "components": [{"type": "Target", "fields": {"hits": 1}}],
     "children": [{"name": "Hand", "active": false}]}
  ]
})";

// Sets up every asset that kAllKinds names as a virtual file or through a loader, so these tests
// read nothing from disk.
class ContentFields : public ::testing::Test {
  protected:
    void SetUp() override {
        Register(content.registry);
        // The position in the list is the layer number. Seven empty names follow Default, which
        // puts "Balls" at 8.
        content.resources.SetLayerNames({"Default", "", "", "", "", "", "", "", "Balls"});
        // The path includes the folder, while the template says just "Red"; materials and curves
        // are looked up in their own folders. Data assets and templates are named by their full
        // path.
        content.resources.AddVirtualFile("materials/Red", R"({"name": "Red", "color": [1, 0, 0, 1]})");
        content.resources.AddVirtualFile("curves/ease", R"([[0, 0], [1, 1]])");
        content.resources.AddVirtualFile("data/Palette",
                                         R"({"type": "Palette", "fields": {"colors": ["#00FF00"]}})");
        content.resources.AddVirtualFile("prefabs/Small", R"({"name": "Small"})");
        content.resources.AddVirtualFile("t/AllKinds", kAllKinds);
        // Stands in for reading an image file: any path gives one white pixel, with width and
        // height 1 and four bytes of colour. The name is set to the requested path so a test can
        // see what was asked for.
        content.assets.SetLoader<Texture>(
            [](std::string_view path) -> Result<TexturePtr> {
                auto t = std::make_shared<Texture>();
                t->name = std::string(path);
                t->width = t->height = 1;
                t->rgba = {255, 255, 255, 255};
                return t;
            },
            "Texture");
    }

    // Each call makes a new tree in the same world, so two copies can be compared side by side.
    // The world owns the objects; the reference is good until they are destroyed.
    Object& Copy(const char* path) {
        auto t = content.resources.LoadTemplate(path);
        EXPECT_TRUE(t.Ok()) << (t ? "" : t.Error().ToString());
        return (*t)->Instantiate(ctx.GetWorld());
    }

    // Must be declared before `content`, which is built from it. Members are created in this order
    // and destroyed in reverse.
    Context ctx;
    ContentServices content = AddContentServices(ctx, "content");
};

// Compares two copies that live in different trees. Plain values are compared directly and assets
// by pointer, since both copies share the loaded asset. References to objects cannot be equal as
// pointers, so they are compared by where they lead.
void ExpectSameValues(const Kinds& a, const Kinds& b, Object& rootA, Object& rootB) {
    EXPECT_EQ(a.b, b.b);
    EXPECT_EQ(a.i, b.i);
    EXPECT_EQ(a.l, b.l);
    EXPECT_EQ(a.f, b.f);
    EXPECT_EQ(a.d, b.d);
    EXPECT_EQ(a.s, b.s);
    EXPECT_EQ(a.e, b.e);
    EXPECT_EQ(a.v2, b.v2);
    EXPECT_EQ(a.v3, b.v3);
    EXPECT_EQ(a.v4, b.v4);
    // Compared by angle with a small tolerance, because a rotation can change in its last digits
    // when written as text and read back.
    EXPECT_LT(Angle(a.q, b.q), 1e-3f);
    EXPECT_LT(Angle(a.qEuler, b.qEuler), 1e-3f);
    EXPECT_EQ(a.c, b.c);
    EXPECT_EQ(a.hex, b.hex);
    EXPECT_EQ(a.ints, b.ints);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.points, b.points);
    EXPECT_EQ(a.fruits, b.fruits);
    // Gives "." for the root of the tree, the object's name otherwise and "null" for nothing, so
    // the same target in either tree gives the same text. It relies on names being unique within
    // the tree.
    auto rel = [](Object& root, const Object* o) {
        return o ? std::string(o == &root ? "." : o->Name()) : std::string("null");
    };
    EXPECT_EQ(rel(rootA, a.obj.Get()), rel(rootB, b.obj.Get()));
    EXPECT_EQ(rel(rootA, a.xf ? &a.xf->GetObject() : nullptr),
              rel(rootB, b.xf ? &b.xf->GetObject() : nullptr));
    // Read without a null test, unlike `obj` and `xf`, so both copies must have `target` set.
    EXPECT_EQ(rel(rootA, &a.target->GetObject()), rel(rootB, &b.target->GetObject()));
    // An ASSERT, because the loop indexes both lists by the length of the first.
    ASSERT_EQ(a.objs.size(), b.objs.size());
    for (size_t k = 0; k < a.objs.size(); ++k)
        EXPECT_EQ(rel(rootA, a.objs[k].Get()), rel(rootB, b.objs[k].Get()));
    EXPECT_EQ(a.op.Operation(), b.op.Operation());
    EXPECT_EQ(a.opWithArg.Operation(), b.opWithArg.Operation());
    EXPECT_EQ(a.opWithArg.Argument(), b.opWithArg.Argument());
    EXPECT_EQ(a.mat, b.mat);
    EXPECT_EQ(a.tex, b.tex);
    EXPECT_EQ(a.palette, b.palette);
    EXPECT_EQ(a.inlineCurve, b.inlineCurve);
    EXPECT_EQ(a.namedCurve, b.namedCurve);
    EXPECT_EQ(a.tpl.Path(), b.tpl.Path());
    EXPECT_EQ(a.wave.count, b.wave.count);
    EXPECT_EQ(a.wave.delay, b.wave.delay);
    EXPECT_EQ(a.wave.names, b.wave.names);
    ASSERT_EQ(a.waves.size(), b.waves.size());
    for (size_t k = 0; k < a.waves.size(); ++k) {
        EXPECT_EQ(a.waves[k].count, b.waves[k].count);
        EXPECT_EQ(a.waves[k].delay, b.waves[k].delay);
    }
    EXPECT_FALSE(b.none);
}

} // namespace

TEST_F(ContentFields, EveryKindReadsIntoAFreshCopy) {
    Object& root = Copy("t/AllKinds");
    Kinds& k = *root.GetComponent<Kinds>();
    // Find gives null when the path does not exist, so the result is tested before its object is
    // taken.
    Object* arm = root.GetTransform().Find("Arm") ? &root.GetTransform().Find("Arm")->GetObject() : nullptr;
    ASSERT_NE(arm, nullptr);
    Object& hand = root.GetTransform().Find("Arm/Hand")->GetObject();

    EXPECT_EQ(root.Tag(), "Player");
    EXPECT_EQ(root.Layer(), 8);
    EXPECT_EQ(root.GetTransform().LocalPosition(), Vec3(1, 2, 3));
    EXPECT_LT(Angle(root.GetTransform().LocalRotation(), Quat::Euler(0, 90, 0)), 1e-3f);
    EXPECT_EQ(root.GetTransform().LocalScale(), Vec3(2, 2, 2));
    EXPECT_FALSE(hand.ActiveSelf());

    EXPECT_TRUE(k.b);
    EXPECT_EQ(k.i, -42);
    EXPECT_EQ(k.l, 9000000000LL);
    EXPECT_EQ(k.f, 0.25f);
    EXPECT_EQ(k.d, 1e-9);
    EXPECT_EQ(k.s, "hello");
    EXPECT_EQ(k.e, Fruit::Plum);
    EXPECT_EQ(k.v2, Vec2(1, 2));
    EXPECT_EQ(k.v3, Vec3(1, 2, 3));
    EXPECT_EQ(k.v4, Vec4(1, 2, 3, 4));
    // The four numbers are x, y, z and w. 0.7071068 is the sine and the cosine of 45 degrees, half
    // of the 90 degree turn about y.
    EXPECT_LT(Angle(k.q, Quat::Euler(0, 90, 0)), 1e-3f);
    EXPECT_LT(Angle(k.qEuler, Quat::Euler(10, 20, 30)), 1e-3f);
    // The JSON gives three numbers, so the alpha becomes 1.
    EXPECT_EQ(k.c, Color(0.5f, 0.25f, 1, 1));
    // The digits are red, green, blue, alpha: FF is 255, 80 is 128, 00 is 0 and 40 is 64.
    EXPECT_EQ(k.hex, Color::FromBytes(255, 128, 0, 64));
    EXPECT_EQ(k.ints, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(k.flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(k.points, (std::vector<Vec3>{{0, 0, 1}, {1, 0, 0}}));
    EXPECT_EQ(k.fruits, (std::vector<Fruit>{Fruit::Pear, Fruit::Apple}));

    // References must lead to objects of this copy. Comparing addresses proves that they were
    // resolved for it and do not point into the template.
    EXPECT_EQ(k.obj.Get(), &hand);
    EXPECT_EQ(k.xf.Get(), &arm->GetTransform());
    EXPECT_EQ(k.target.Get(), arm->GetComponent<Target>());
    EXPECT_EQ(k.target->hits, 1);
    EXPECT_EQ(k.anyComponent.Get(), &k); // the first component of the root
    ASSERT_EQ(k.objs.size(), 3u);
    EXPECT_EQ(k.objs[0].Get(), &root);
    EXPECT_EQ(k.objs[2].Get(), &hand);

    // Invoked only after `hits` was checked above, because both calls change it: the 1 from the
    // JSON, plus 1 from Hit, plus 5 from HitBy.
    EXPECT_TRUE(k.op.Invoke());
    EXPECT_TRUE(k.opWithArg.Invoke());
    EXPECT_EQ(arm->GetComponent<Target>()->hits, 1 + 1 + 5);

    ASSERT_TRUE(k.mat);
    EXPECT_EQ(k.mat->GetColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(k.mat, content.assets.Get<Material>("Red")); // shared, not a copy
    ASSERT_TRUE(k.tex);
    EXPECT_EQ(k.tex->name, "textures/dot");
    ASSERT_TRUE(k.palette);
    EXPECT_EQ(k.palette->colors, (std::vector<Color>{Color(0, 1, 0, 1)}));
    // Each key is time, value, incoming slope and outgoing slope. Halfway between the keys the
    // values give 0.5 and the outgoing slope of 2 adds 2 * 0.125, which makes 0.75; without the
    // slopes it would be 0.5.
    EXPECT_FLOAT_EQ(k.inlineCurve.Evaluate(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(k.namedCurve.Evaluate(0.5f), 0.5f);
    ASSERT_TRUE(k.tpl.Get());
    EXPECT_EQ(k.tpl.Get()->Name(), "Small");
    EXPECT_EQ(k.wave.count, 3);
    EXPECT_EQ(k.wave.delay, 0.5f);
    EXPECT_EQ(k.wave.names, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(k.waves.size(), 2u);
    EXPECT_EQ(k.waves[0].count, 1);
    EXPECT_EQ(k.waves[0].delay, 0.0f);
    EXPECT_EQ(k.waves[1].delay, 1.5f);
    EXPECT_FALSE(k.none);
}

TEST_F(ContentFields, WrittenTreeReadsBackToTheSameValues) {
    Object& first = Copy("t/AllKinds");
    // The writer works from the live objects, not from the template text, so this covers values on
    // their way out as well as in.
    std::string text = ContentWriter(ctx).WriteTemplate(first);
    content.resources.AddVirtualFile("t/Written", text);
    Object& second = Copy("t/Written");
    ASSERT_NE(second.GetComponent<Kinds>(), nullptr) << text;
    ExpectSameValues(*first.GetComponent<Kinds>(), *second.GetComponent<Kinds>(), first, second);

    EXPECT_EQ(second.Tag(), "Player");
    EXPECT_EQ(second.Layer(), 8);
    EXPECT_EQ(second.GetTransform().LocalScale(), Vec3(2, 2, 2));
    EXPECT_LT(Angle(second.GetTransform().LocalRotation(), first.GetTransform().LocalRotation()), 1e-3f);
    EXPECT_FALSE(second.GetTransform().Find("Arm/Hand")->GetObject().ActiveSelf());

    // Writing the second copy gives the same text: nothing drifts on a second pass.
    EXPECT_EQ(ContentWriter(ctx).WriteTemplate(second), text);
}

TEST_F(ContentFields, ReferencesOutsideTheWrittenTreeBecomeNull) {
    World& w = ctx.GetWorld();
    Object& outer = w.CreateObject("Outer");
    // Writing starts at Inner, so Outer is above the written tree and Leaf is inside it.
    Object& inner = w.CreateObject("Inner", &outer.GetTransform());
    Object& leaf = w.CreateObject("Leaf", &inner.GetTransform());
    auto& k = inner.AddComponent<Kinds>();
    k.obj = Ref<Object>(&outer);
    k.xf = TransformRef(&inner.GetTransform());
    k.objs = {Ref<Object>(&leaf), Ref<Object>(&outer)};

    auto j = nlohmann::json::parse(ContentWriter(ctx).WriteTemplate(inner));
    const auto& fields = j["components"][0]["fields"];
    EXPECT_EQ(j["components"][0]["type"], "Kinds"); // found by its C++ type, though added by code
    EXPECT_TRUE(fields["obj"].is_null());
    // Paths are relative to the object being written, so a reference to Inner's own transform
    // becomes ".".
    EXPECT_EQ(fields["xf"], ".");
    // The entry that leads outside stays as null instead of being removed, so the list keeps its
    // length and order.
    EXPECT_EQ(fields["objs"], nlohmann::json::parse(R"(["Leaf", null])"));
}

TEST_F(ContentFields, RegistryRefusesNamesTwiceAndFindsTypes) {
    // One C++ type cannot have two names, and on the next line one name cannot stand for two
    // types. These are mistakes in code, so they throw, while bad content comes back as an error
    // value.
    EXPECT_THROW(content.registry.Register<Target>("Target2"), std::logic_error);
    EXPECT_THROW(content.registry.Register<Kinds>("Target"), std::logic_error);
    const TypeInfo* t = content.registry.Find("Kinds");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Fields().front().name, "b");
    EXPECT_EQ(t->FindField("points")->kind, "list of Vec3");
    // Lookup by C++ type and by name must reach the same entry, not two equal ones.
    EXPECT_EQ(content.registry.Find<Target>(), content.registry.Find("Target"));

    Object& o = ctx.GetWorld().CreateObject("Made");
    Component* c = content.registry.AddComponent(o, "Target");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->TypeName(), "Target");
    EXPECT_EQ(content.registry.AddComponent(o, "Nope"), nullptr);
    // Binds by name with the argument stored in the reference, so Invoke adds 4 to a count that
    // starts at 0.
    OperationRef hit = content.registry.BindOperation(*c, "HitBy", 4);
    EXPECT_TRUE(hit.Invoke());
    EXPECT_EQ(static_cast<Target*>(c)->hits, 4);
    EXPECT_FALSE(content.registry.BindOperation(*c, "Missing").IsSet());
    // Destroys the object at once, and its component with it, so `o` and `c` must not be used
    // after this. The bound reference has to notice and report false.
    ctx.GetWorld().DestroyImmediate(o);
    EXPECT_FALSE(hit.Invoke()); // the target is gone
}
