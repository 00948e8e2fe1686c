// Malformed content: each case must come back as one error that names the file, the object path
// and the field, with a message that says what is wrong. Nothing may throw or crash.
#include "engine/core/Content.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace eng;

namespace {

enum class Fruit { Apple, Pear };

struct Wave {
    int count = 0;
};

class Mover : public Component {
  public:
    void Go() {}
};

class Abstract : public Component {
  public:
    virtual void Must() = 0;
};

class Spinner : public Component {
  public:
    float speed = 0;
    int count = 0;
    Ref<Object> target;
    Ref<Mover> mover;
    std::vector<Vec3> points;
    Fruit e = Fruit::Apple;
    Color c;
    MaterialPtr mat;
    OperationRef op;
    Wave wave;
    TemplateRef tpl;
};

void Register(ComponentRegistry& reg) {
    reg.RegisterEnum<Fruit>("Fruit", {{"Apple", Fruit::Apple}, {"Pear", Fruit::Pear}});
    reg.RegisterRecord<Wave>("Wave").Field("count", &Wave::count);
    reg.Register<Mover>("Mover").Operation("Go", &Mover::Go);
    reg.Register<Abstract>("Abstract");
    reg.Register<Spinner>("Spinner")
        .Field("speed", &Spinner::speed)
        .Field("count", &Spinner::count)
        .Field("target", &Spinner::target)
        .Field("mover", &Spinner::mover)
        .Field("points", &Spinner::points)
        .Field("e", &Spinner::e)
        .Field("c", &Spinner::c)
        .Field("mat", &Spinner::mat)
        .Field("op", &Spinner::op)
        .Field("wave", &Spinner::wave)
        .Field("tpl", &Spinner::tpl);
}

// A root "A" with a Spinner whose fields are `fields`, and a child "Arm" with a Mover.
std::string WithFields(const std::string& fields) {
    return R"({"name": "A", "components": [{"type": "Spinner", "fields": )" + fields +
           R"(}], "children": [{"name": "Arm", "components": [{"type": "Mover"}]}]})";
}

struct Case {
    const char* label;
    std::vector<std::pair<std::string, std::string>> files; // content path -> text
    std::string load;                                       // "t/A" or "scene:S"
    std::string file;
    std::string objectPath;
    std::string field;
    std::string message; // a fragment
};

const std::string kGem = R"({"name": "Gem", "components": [{"type": "Spinner"}],
                             "children": [{"name": "Glow", "components": [{"type": "Spinner"}]}]})";

std::vector<Case> Cases() {
    return {
        {"bad JSON",
         {{"t/A", "{\n  \"name\": \"A\",\n  \"components\": [}\n}"}},
         "t/A",
         "content/t/A.json",
         "",
         "",
         "bad JSON"},
        {"unknown component",
         {{"t/A", R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})"}},
         "t/A",
         "content/t/A.json",
         "A/B",
         "components[0].type",
         "unknown component type \"Nope\" (registered: Mover, Spinner)"},
        {"abstract component",
         {{"t/A", R"({"name": "A", "components": [{"type": "Abstract"}]})"}},
         "t/A",
         "content/t/A.json",
         "A",
         "components[0].type",
         "is abstract"},
        {"component not an object",
         {{"t/A", R"({"name": "A", "components": ["Spinner"]})"}},
         "t/A",
         "content/t/A.json",
         "A",
         "components[0]",
         "expected a component"},
        {"unknown component key",
         {{"t/A", R"({"name": "A", "components": [{"type": "Spinner", "feilds": {}}]})"}},
         "t/A",
         "content/t/A.json",
         "A",
         "components[0].feilds",
         "unknown key"},
        {"unknown field",
         {{"t/A", WithFields(R"({"sped": 1})")}},
         "t/A",
         "content/t/A.json",
         "A",
         "Spinner.sped",
         "unknown field \"sped\" of Spinner (fields: speed, count"},
        {"string for a float",
         {{"t/A", WithFields(R"({"speed": "fast"})")}},
         "t/A",
         "content/t/A.json",
         "A",
         "Spinner.speed",
         "expected a number, got the string \"fast\""},
        {"fraction for an int",
         {{"t/A", WithFields(R"({"count": 1.5})")}},
         "t/A",
         "content/t/A.json",
         "A",
         "Spinner.count",
         "expected a whole number"},
        {"int out of range",
         {{"t/A", WithFields(R"({"count": 3000000000})")}},
         "t/A",
         "content/t/A.json",
         "A",
         "Spinner.count",
         "does not fit an int"},
        {"unresolved object reference",
         {{"t/A", WithFields(R"({"target": "Arm/Missing"})")}},
         "t/A",
         "content/t/A.json",
         "A",
         "Spinner.target",
         "no object at \"Arm/Missing\""},
        {"component reference to an object without it",
         {{"t/A", WithFields(R"({"mover": "."})")}},
         "t/A",
         "content/t/A.json",
         "A",
         "Spinner.mover",
         "no component of the referenced type (it has: Spinner)"},
        {"bad list element",
         {{"t/A", WithFields(R"({"points": [[0, 0, 0], [1, 2]]})")}},
         "t/A",
         "content/t/A.json",
         "A",
         "Spinner.points[1]",
         "expected an array of 3 numbers"},
        {"unknown enum name",
         {{"t/A", WithFields(R"({"e": "Kiwi"})")}},
         "t/A",
         "content/t/A.json",
         "A",
         "Spinner.e",
         "\"Kiwi\" is not a Fruit (values: Apple, Pear)"},
        {"bad colour",
         {{"t/A", WithFields(R"({"c": "#GG0000"})")}},
         "t/A",
         "content/t/A.json",
         "A",
         "Spinner.c",
         "hexadecimal"},
        {"missing material",
         {{"t/A", WithFields(R"({"mat": "Nope"})")}},
         "t/A",
         "content/t/A.json",
         "A",
         "Spinner.mat",
         "no Material named \"Nope\""},
        {"unknown operation",
         {{"t/A", WithFields(R"({"op": {"target": "Arm", "operation": "Fly"}})")}},
         "t/A",
         "content/t/A.json",
         "A",
         "Spinner.op.operation",
         "no component of the target has an operation \"Fly\""},
        {"argument for an operation without one",
         {{"t/A", WithFields(R"({"op": {"target": "Arm", "operation": "Go", "arg": 1}})")}},
         "t/A",
         "content/t/A.json",
         "A",
         "Spinner.op.arg",
         "takes no argument"},
        {"unknown record field",
         {{"t/A", WithFields(R"({"wave": {"cnt": 1}})")}},
         "t/A",
         "content/t/A.json",
         "A",
         "Spinner.wave.cnt",
         "unknown field of Wave"},
        {"missing template reference",
         {{"t/A", WithFields(R"({"tpl": "t/Nope"})")}},
         "t/A",
         "content/t/A.json",
         "A",
         "Spinner.tpl",
         "no template \"t/Nope\""},
        {"unknown object key",
         {{"t/A", R"({"name": "A", "positon": [0, 0, 0]})"}},
         "t/A",
         "content/t/A.json",
         "A",
         "positon",
         "unknown key \"positon\""},
        {"short position",
         {{"t/A", R"({"name": "A", "position": [0, 0]})"}},
         "t/A",
         "content/t/A.json",
         "A",
         "position",
         "expected an array of 3 numbers"},
        {"unknown layer",
         {{"t/A", R"({"name": "A", "layer": "Nope"})"}},
         "t/A",
         "content/t/A.json",
         "A",
         "layer",
         "unknown layer \"Nope\" (layers: Default, Balls)"},
        {"child not an object",
         {{"t/A", R"({"name": "A", "children": [3]})"}},
         "t/A",
         "content/t/A.json",
         "A",
         "children[0]",
         "expected an object"},
        {"missing nested template",
         {{"t/A", R"({"name": "A", "children": [{"template": "t/Missing"}]})"}},
         "t/A",
         "content/t/A.json",
         "A/Missing",
         "template",
         "no template \"t/Missing\" (there is no file content/t/Missing.json)"},
        {"template including itself",
         {{"t/A", R"({"name": "A", "children": [{"template": "t/A"}]})"}},
         "t/A",
         "content/t/A.json",
         "A/A",
         "template",
         "includes itself (t/A -> t/A)"},
        {"recursion through another template",
         {{"t/A", R"({"name": "A", "children": [{"template": "t/B"}]})"},
          {"t/B", R"({"name": "B", "children": [{"template": "t/A"}]})"}},
         "t/A",
         "content/t/A.json",
         "A/B",
         "template",
         "content/t/B.json: object \"B/A\", field \"template\": the template \"t/A\" includes itself (t/A -> "
         "t/B -> t/A)"},
        {"broken nested template",
         {{"t/A", R"({"name": "A", "children": [{"template": "t/Broken"}]})"},
          {"t/Broken", R"({"components": [{"type": "Spinner", "fields": {"speed": true}}]})"}},
         "t/A",
         "content/t/A.json",
         "A/Broken",
         "template",
         "content/t/Broken.json: object \"Broken\", field \"Spinner.speed\": expected a number"},
        {"override of a missing object",
         {{"t/Gem", kGem},
          {"t/A", R"({"name": "A", "children": [{"template": "t/Gem", "overrides": {"Nope": {}}}]})"}},
         "t/A",
         "content/t/A.json",
         "A/Gem",
         "overrides.Nope",
         "no object \"Nope\" in the template \"t/Gem\""},
        {"override of an unknown field",
         {{"t/Gem", kGem},
          {"t/A",
           R"({"name": "A", "children": [{"template": "t/Gem", "overrides": {"Glow": {"Spinner": {"sped": 2}}}}]})"}},
         "t/A",
         "content/t/A.json",
         "A/Gem/Glow",
         "Spinner.sped",
         "unknown field \"sped\""},
        {"override of a component the object lacks",
         {{"t/Gem", kGem},
          {"t/A",
           R"({"name": "A", "children": [{"template": "t/Gem", "name": "G2", "overrides": {".": {"Mover": {}}}}]})"}},
         "t/A",
         "content/t/A.json",
         "A/G2",
         "Mover",
         "the object has no Mover component (it has: Spinner)"},
        {"override with a wrong value",
         {{"t/Gem", kGem},
          {"t/A",
           R"({"name": "A", "children": [{"template": "t/Gem", "overrides": {"Glow": {"active": 1}}}]})"}},
         "t/A",
         "content/t/A.json",
         "A/Gem/Glow",
         "active",
         "expected true or false"},
        {"scene without objects",
         {{"scenes/S", R"({"objs": []})"}},
         "scene:S",
         "content/scenes/S.json",
         "",
         "",
         "a scene file holds"},
        {"scene reference to a missing object",
         {{"scenes/S",
           R"({"objects": [{"name": "Cam", "components": [{"type": "Spinner", "fields": {"target": "Lamp"}}]},
                                      {"name": "Light"}]})"}},
         "scene:S",
         "content/scenes/S.json",
         "Cam",
         "Spinner.target",
         "no object at \"Lamp\""},
        {"scene top-level entry not an object",
         {{"scenes/S", R"({"objects": [{"name": "Cam"}, []]})"}},
         "scene:S",
         "content/scenes/S.json",
         "",
         "objects[1]",
         "expected an object"},
    };
}

} // namespace

TEST(ContentErrors, EachMalformedInputNamesFileObjectAndField) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.label);
        Context ctx;
        auto content = AddContentServices(ctx, "content");
        Register(content.registry);
        content.resources.SetLayerNames({"Default", "Balls"});
        for (auto& [path, text] : c.files)
            content.resources.AddVirtualFile(path, text);

        std::optional<ContentError> error;
        EXPECT_NO_THROW({
            if (c.load.rfind("scene:", 0) == 0) {
                auto r = content.resources.LoadScene(c.load.substr(6));
                if (!r) error = r.Error();
            } else {
                auto r = content.resources.LoadTemplate(c.load);
                if (!r) error = r.Error();
            }
        });
        ASSERT_TRUE(error.has_value()) << "loaded although broken";
        EXPECT_EQ(error->file, c.file);
        EXPECT_EQ(error->objectPath, c.objectPath);
        EXPECT_EQ(error->field, c.field);
        EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
        std::string text = error->ToString();
        EXPECT_NE(text.find(c.file), std::string::npos) << text;
        if (!c.objectPath.empty()) {
            EXPECT_NE(text.find("object \"" + c.objectPath + "\""), std::string::npos) << text;
        }
        if (!c.field.empty()) {
            EXPECT_NE(text.find("field \"" + c.field + "\""), std::string::npos) << text;
        }
    }
}

TEST(ContentErrors, BadJsonNamesLineAndColumn) {
    Context ctx;
    auto content = AddContentServices(ctx, "content");
    content.resources.AddVirtualFile("t/A", "{\n  \"name\": \"A\",\n  \"components\": [}\n}");
    auto r = content.resources.LoadTemplate("t/A");
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Error().line, 3);
    EXPECT_EQ(r.Error().column, 18);
    EXPECT_EQ(r.Error().ToString().rfind("content/t/A.json:3:18: bad JSON", 0), 0u) << r.Error().ToString();
}

TEST(ContentErrors, ABrokenFileIsNotCachedAndLoadsOnceFixed) {
    Context ctx;
    auto content = AddContentServices(ctx, "content");
    content.registry.Register<Mover>("Mover");
    content.resources.AddVirtualFile("t/A", R"({"components": [{"type": "Mover", "fields": {"x": 1}}]})");
    EXPECT_FALSE(content.resources.LoadTemplate("t/A").Ok());
    content.resources.AddVirtualFile("t/A", R"({"components": [{"type": "Mover"}]})");
    auto r = content.resources.LoadTemplate("t/A");
    ASSERT_TRUE(r.Ok()) << r.Error().ToString();
    EXPECT_EQ((*r)->Name(), "A"); // the root is named after the file when the file does not say
}

TEST(ContentErrors, MissingFileAndMissingServices) {
    Context ctx;
    auto& res = ctx.Add<Resources>(ctx, "content");
    auto noRegistry = res.LoadTemplate("t/A");
    ASSERT_FALSE(noRegistry.Ok());
    ctx.Add<ComponentRegistry>();
    auto missing = res.LoadTemplate("t/A");
    ASSERT_FALSE(missing.Ok());
    EXPECT_EQ(missing.Error().file, "content/t/A.json");
    EXPECT_NE(missing.Error().message.find("no such file"), std::string::npos);
}

TEST(ContentErrors, ContentFlagFromCommandLine) {
    const char* withValue[] = {"plate-runner", "--headless", "--content", "my/content"};
    const char* withEquals[] = {"plate-runner", "--content=other"};
    const char* without[] = {"plate-runner", "--content"};
    const char* absent[] = {"plate-runner", "--frames", "10"};
    EXPECT_EQ(*Resources::ContentRootFromArgs(4, withValue), "my/content");
    EXPECT_EQ(*Resources::ContentRootFromArgs(2, withEquals), "other");
    EXPECT_EQ(*Resources::ContentRootFromArgs(3, absent), "content");
    auto bad = Resources::ContentRootFromArgs(2, without);
    ASSERT_FALSE(bad.Ok());
    EXPECT_EQ(bad.Error().field, "--content");
}
