// Malformed content: each case must come back as one error that names the file, the object path
// and the field, with a message that says what is wrong. Nothing may throw or crash.
#include "engine/core/Content.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace eng;

namespace {

// The names registered for these values appear in the error for an unknown one, in the order
// Apple, Pear.
enum class Fruit { Apple, Pear };

struct Wave {
    int count = 0;
};

// Has one operation and no registered fields. It sits on the child "Arm", so operation references
// have something to bind to, while a `mover` reference to the root finds no Mover there.
class Mover : public Component {
  public:
    void Go() {}
};

// Can be registered but never created, because Must has no body. A template that asks for it must
// get an error, and the list of registered types in the unknown component message leaves it out.
class Abstract : public Component {
  public:
    virtual void Must() = 0;
};

// Carries one field for each kind of value the table breaks. The name of the C++ member and the
// name in the JSON are the same, so an expected field such as "Spinner.points[1]" can be read
// straight off this class.
class Spinner : public Component {
  public:
    float speed = 0;
    int count = 0;
    // The one field with a range. It is an int like `count`, so a value can fit the type and still
    // be refused: 2147483647 is a valid int but above the limit of 100.
    int copies = 0;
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

// Registration order is visible in the messages: the unknown field case expects the list to start
// with "speed, count", so those two must stay first. Range applies to the field registered just
// before it, here `copies`.
void Register(ComponentRegistry& reg) {
    reg.RegisterEnum<Fruit>("Fruit", {{"Apple", Fruit::Apple}, {"Pear", Fruit::Pear}});
    reg.RegisterRecord<Wave>("Wave").Field("count", &Wave::count);
    reg.Register<Mover>("Mover").Operation("Go", &Mover::Go);
    reg.Register<Abstract>("Abstract");
    reg.Register<Spinner>("Spinner")
        .Field("speed", &Spinner::speed)
        .Field("count", &Spinner::count)
        .Field("copies", &Spinner::copies)
        .Range(0, 100)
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
    // `fields` is pasted in as it stands and must be a whole JSON object. With {"mover": "."} the
    // reference means A itself, which has only a Spinner, so the lookup of a Mover fails; with
    // {"target": "Arm/Missing"} it gets as far as Arm and fails on the last step.
    return R"({"name": "A", "components": [{"type": "Spinner", "fields": )" + fields +
           R"(}], "children": [{"name": "Arm", "components": [{"type": "Mover"}]}]})";
}

// One row of the table: the files to put in place, what to load, and the parts of the error that
// must come back.
struct Case {
    const char* label;
    // Paths are relative to the content root and have no ending; "t/A" is reported as
    // "content/t/A.json". Several entries are given when one template needs another.
    std::vector<std::pair<std::string, std::string>> files; // content path -> text
    std::string load;                                       // "t/A" or "scene:S"
    // The file expected in the error. When a nested template is at fault this is still the file
    // that was loaded, and the inner file appears in the message instead.
    std::string file;
    // The names from the root down to the object at fault, joined by "/". It is empty when the
    // failure comes before there is an object to name, as with bad JSON or a bad entry at the top
    // of a scene.
    std::string objectPath;
    // A key of the object, such as "scale", or a component field with its type in front, such as
    // "Spinner.speed". It is empty when the error belongs to the file or the object as a whole.
    std::string field;
    std::string message; // a fragment
};

// Both objects have a Spinner and neither has a Mover. Overrides can therefore reach the root as
// "." and the child as "Glow", and can also fail on an object or a component that is not there.
const std::string kGem = R"({"name": "Gem", "components": [{"type": "Spinner"}],
                             "children": [{"name": "Glow", "components": [{"type": "Spinner"}]}]})";

// A chain of `levels` objects named "c" below a root "A", the innermost holding `innermost`.
std::string NestedChildren(int levels, const std::string& innermost = R"({"name": "c"})") {
    // For levels = 1 this gives A, one "c" holding a list, and the innermost "c" inside it: levels
    // + 2 objects in all when the innermost is a plain one.
    std::string s = R"({"name": "A", "children": [)";
    for (int i = 0; i < levels; ++i)
        s += R"({"name": "c", "children": [)";
    s += innermost;
    // One more closing pair than the loop above opened, because A has a list of its own to close.
    for (int i = 0; i <= levels; ++i)
        s += "]}";
    return s;
}

// Matches NestedChildren: PathOfNested(2) is "A/c/c". In the case with 64 levels, PathOfNested(63)
// is the 64th object, the deepest one allowed; its child would be the 65th, so the error names
// this object and "children[0]".
std::string PathOfNested(int levels) {
    std::string p = "A";
    for (int i = 0; i < levels; ++i)
        p += "/c";
    return p;
}

// t/T0 holds an instance of t/T1, which holds one of t/T2, ... up to t/T<count-1>.
std::vector<std::pair<std::string, std::string>> TemplateChain(int count) {
    // The case uses 40 files, past the limit of 32 nested templates. The chain adds only one
    // object for each file, so 40 objects stay under the depth limit of 64 and the template limit
    // is the one that trips.
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < count; ++i) {
        // The last file gets no children, so the chain ends there. Pointing it at a further file
        // or back to the start would test a missing template or a cycle instead.
        std::string children =
            i + 1 < count ? R"(, "children": [{"template": "t/T)" + std::to_string(i + 1) + R"("}])" : "";
        files.push_back(
            {"t/T" + std::to_string(i), R"({"name": "T)" + std::to_string(i) + "\"" + children + "}"});
    }
    return files;
}

// t/L0 is one object; t/L<i> holds 16 instances of t/L<i-1>: 16^i objects and more.
std::vector<std::pair<std::string, std::string>> FanOut(int levels) {
    // Each level has one object plus 16 times the level below: 1, 17, 273, 4369, 69905. L3 is well
    // under the limit of 50000 and L4 is over it, while the tree is only five objects deep, so no
    // depth limit can trip first.
    std::vector<std::pair<std::string, std::string>> files{{"t/L0", R"({"name": "L0"})"}};
    for (int i = 1; i <= levels; ++i) {
        std::string children;
        for (int k = 0; k < 16; ++k)
            children += std::string(k ? ", " : "") + R"({"template": "t/L)" + std::to_string(i - 1) + "\"}";
        files.push_back({"t/L" + std::to_string(i),
                         R"({"name": "L)" + std::to_string(i) + R"(", "children": [)" + children + "]}"});
    }
    return files;
}

// Each entry is the smallest valid component, so the count is the only thing wrong. The case asks
// for 65, one more than the limit.
std::string ManyComponents(size_t n) {
    std::string list;
    for (size_t i = 0; i < n; ++i)
        list += std::string(i ? ", " : "") + R"({"type": "Mover"})";
    return R"({"name": "A", "components": [)" + list + "]}";
}

// Every point is a valid Vec3, so the length of the list is the only fault. The case asks for
// 65537 points, one past the limit of 65536.
std::string ManyPoints(size_t n) {
    std::string list;
    for (size_t i = 0; i < n; ++i)
        list += i ? ", [0, 0, 0]" : "[0, 0, 0]";
    // The list is closed here and WithFields closes the rest, so the brace added after it ends
    // only the fields object.
    return WithFields(R"({"points": [)" + list + "]}");
}

// Builds the whole table anew on each call, including large texts such as the 20000 nested levels
// and the 65537 points. The caller loops over one result, so this happens once for the test.
std::vector<Case> Cases() {
    // A bad name is reported on the parent as "children[0].name", since the object has no usable
    // name for its own path. In "nested template placed too deep" each file fits alone: the outer
    // has 41 objects down to the instance and t/Deep has 32, which makes 73, past the limit of 64.
    // That path ends in "Deep", after the file, although the root inside is named A. The 1e400
    // case fails while the text is parsed and has no object path; 1e300 is a valid double and
    // fails later as a float, so it names the object.
    return {
        {"object name a number",
         {{"t/A", R"({"name": "A", "children": [{"name": 5}]})"}},
         "t/A",
         "content/t/A.json",
         "A",
         "children[0].name",
         "expected a string, got the number 5"},
        {"object name null",
         {{"t/A", R"({"name": "A", "children": [{"name": null}]})"}},
         "t/A",
         "content/t/A.json",
         "A",
         "children[0].name",
         "expected a string, got null"},
        {"object name empty",
         {{"t/A", R"({"name": "A", "children": [{"name": ""}]})"}},
         "t/A",
         "content/t/A.json",
         "A",
         "children[0].name",
         "an object name is not empty"},
        {"object name with a slash",
         {{"t/A", R"({"name": "A", "children": [{"name": "a/b"}]})"}},
         "t/A",
         "content/t/A.json",
         "A",
         "children[0].name",
         "holds no '/'"},
        {"instance name a number",
         {{"t/Gem", kGem}, {"t/A", R"({"name": "A", "children": [{"template": "t/Gem", "name": 7}]})"}},
         "t/A",
         "content/t/A.json",
         "A",
         "children[0].name",
         "expected a string, got the number 7"},
        {"scene object name a number",
         {{"scenes/S", R"({"objects": [{"name": 1}]})"}},
         "scene:S",
         "content/scenes/S.json",
         "",
         "objects[0].name",
         "expected a string"},
        {"children nested 20000 deep",
         {{"t/A", NestedChildren(20000)}},
         "t/A",
         "content/t/A.json",
         "",
         "",
         "nest deeper than 200 levels"},
        {"objects nested past the limit",
         {{"t/A", NestedChildren(64)}},
         "t/A",
         "content/t/A.json",
         PathOfNested(63),
         "children[0]",
         "objects nest deeper than 64 levels"},
        {"nested template placed too deep",
         {{"t/Deep", NestedChildren(30)}, {"t/A", NestedChildren(40, R"({"template": "t/Deep"})")}},
         "t/A",
         "content/t/A.json",
         PathOfNested(40) + "/Deep",
         "template",
         "objects nest deeper than 64 levels with the template \"t/Deep\""},
        {"templates nested past the limit", TemplateChain(40), "t/T0", "content/t/T0.json", "T0/T1",
         "template", "templates nest deeper than 32 levels (t/T0 -> t/T1 -> "},
        {"templates that multiply their objects", FanOut(4), "t/L4", "content/t/L4.json", "L4/L3", "",
         "holds at most 50000 objects"},
        {"too many components",
         {{"t/A", ManyComponents(65)}},
         "t/A",
         "content/t/A.json",
         "A",
         "components",
         "at most 64 components, not 65"},
        {"a list too long",
         {{"t/A", ManyPoints(65537)}},
         "t/A",
         "content/t/A.json",
         "A",
         "Spinner.points",
         "a list holds at most 65536 values, not 65537"},
        {"count above its range",
         {{"t/A", WithFields(R"({"copies": 2147483647})")}},
         "t/A",
         "content/t/A.json",
         "A",
         "Spinner.copies",
         "copies goes from 0 to 100, not 2147483647"},
        {"count below its range",
         {{"t/A", WithFields(R"({"copies": -1})")}},
         "t/A",
         "content/t/A.json",
         "A",
         "Spinner.copies",
         "copies goes from 0 to 100, not -1"},
        {"number too large for a double",
         {{"t/A", WithFields(R"({"speed": 1e400})")}},
         "t/A",
         "content/t/A.json",
         "",
         "",
         "the number 1e400 is out of range"},
        {"number too large in a nested template",
         {{"t/B", R"({"name": "B", "position": [0, 1e400, 0]})"},
          {"t/A", R"({"name": "A", "children": [{"template": "t/B"}]})"}},
         "t/A",
         "content/t/A.json",
         "A/B",
         "template",
         "content/t/B.json:1:"},
        {"scale too large for a float",
         {{"t/A", R"({"name": "A", "scale": 1e300})"}},
         "t/A",
         "content/t/A.json",
         "A",
         "scale",
         "does not fit a float"},
        {"template path leaving the content root",
         {{"t/A", R"({"name": "A", "children": [{"template": "../outside/B"}]})"}},
         "t/A",
         "content/t/A.json",
         "A",
         "template",
         "leaves the content root"},
        {"template reference leaving the content root",
         {{"t/A", WithFields(R"({"tpl": "t/../../outside/B"})")}},
         "t/A",
         "content/t/A.json",
         "A",
         "Spinner.tpl",
         "the template path \"t/../../outside/B\" leaves the content root"},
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

// The loop gives each row the same setup, loads it, and compares the parts of the error one by one
// and then its printed form. A new malformed input needs only a new row in Cases.
TEST(ContentErrors, EachMalformedInputNamesFileObjectAndField) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.label);
        // A new context for each case, since nearly all of them define t/A with a different text
        // and register the same types.
        Context ctx;
        auto content = AddContentServices(ctx, "content");
        Register(content.registry);
        // Set by code so that no case needs a settings file for its layers. The unknown layer case
        // expects exactly these two names in its message.
        content.resources.SetLayerNames({"Default", "Balls"});
        // All files go in before the load, because nested templates are looked up while the outer
        // one is being read.
        for (auto& [path, text] : c.files)
            content.resources.AddVirtualFile(path, text);

        // Stands outside the block below so the error outlives the result it is taken from, and so
        // both kinds of load can hand it over in the same variable.
        std::optional<ContentError> error;
        // An exception counts as a failure of the case: the loader must report bad content through
        // its result. The block is a macro argument, so a comma outside parentheses would split it
        // and break the build.
        EXPECT_NO_THROW({
            if (c.load.rfind("scene:", 0) == 0) {
                // rfind with position 0 tests only the start of the text. The six characters of
                // "scene:" are cut off, so "scene:S" loads the scene "S", which is read from
                // scenes/S.json.
                auto r = content.resources.LoadScene(c.load.substr(6));
                if (!r) error = r.Error();
            } else {
                auto r = content.resources.LoadTemplate(c.load);
                if (!r) error = r.Error();
            }
        });
        // Must be an ASSERT, since the lines below read through `error`. It ends the whole test,
        // so the cases after a failing one do not run; the trace gives the label of the one that
        // failed.
        ASSERT_TRUE(error.has_value()) << "loaded although broken";
        EXPECT_EQ(error->file, c.file);
        EXPECT_EQ(error->objectPath, c.objectPath);
        EXPECT_EQ(error->field, c.field);
        // Only a fragment is compared, so the rest of a message can be reworded without touching
        // the table.
        EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
        std::string text = error->ToString();
        EXPECT_NE(text.find(c.file), std::string::npos) << text;
        // An empty path means the error has no object, so there is no quoted name to look for in
        // the text. The same goes for the field below.
        if (!c.objectPath.empty()) {
            EXPECT_NE(text.find("object \"" + c.objectPath + "\""), std::string::npos) << text;
        }
        if (!c.field.empty()) {
            EXPECT_NE(text.find("field \"" + c.field + "\""), std::string::npos) << text;
        }
    }
}

// Lines and columns count from 1. The stray brace is on the third line, after two spaces, the
// twelve characters of "components" with its quotes, a colon, a space and the opening bracket,
// which makes it column 18.
TEST(ContentErrors, BadJsonNamesLineAndColumn) {
    Context ctx;
    auto content = AddContentServices(ctx, "content");
    content.resources.AddVirtualFile("t/A", "{\n  \"name\": \"A\",\n  \"components\": [}\n}");
    auto r = content.resources.LoadTemplate("t/A");
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Error().line, 3);
    EXPECT_EQ(r.Error().column, 18);
    // Finding the text at position 0 makes this a test of how the message starts, with file, line
    // and column in the form that many editors can jump to.
    EXPECT_EQ(r.Error().ToString().rfind("content/t/A.json:3:18: bad JSON", 0), 0u) << r.Error().ToString();
}

TEST(ContentErrors, ABrokenFileIsNotCachedAndLoadsOnceFixed) {
    Context ctx;
    auto content = AddContentServices(ctx, "content");
    content.registry.Register<Mover>("Mover");
    // Mover is registered here without fields, so "x" is unknown and the load fails after the JSON
    // itself has been read.
    content.resources.AddVirtualFile("t/A", R"({"components": [{"type": "Mover", "fields": {"x": 1}}]})");
    EXPECT_FALSE(content.resources.LoadTemplate("t/A").Ok());
    // Adding a virtual file under the same path replaces its text. The next load must read it
    // again instead of returning the earlier failure.
    content.resources.AddVirtualFile("t/A", R"({"components": [{"type": "Mover"}]})");
    auto r = content.resources.LoadTemplate("t/A");
    ASSERT_TRUE(r.Ok()) << r.Error().ToString();
    EXPECT_EQ((*r)->Name(), "A"); // the root is named after the file when the file does not say
}

TEST(ContentErrors, MissingFileAndMissingServices) {
    Context ctx;
    // Adds Resources alone, without AddContentServices, so the context has no component registry
    // yet. A load must then come back as an error and not as a crash.
    auto& res = ctx.Add<Resources>(ctx, "content");
    auto noRegistry = res.LoadTemplate("t/A");
    ASSERT_FALSE(noRegistry.Ok());
    // Added after Resources, and still enough for the next load. That one must get as far as the
    // missing file and name it with root and ending.
    ctx.Add<ComponentRegistry>();
    auto missing = res.LoadTemplate("t/A");
    ASSERT_FALSE(missing.Ok());
    EXPECT_EQ(missing.Error().file, "content/t/A.json");
    EXPECT_NE(missing.Error().message.find("no such file"), std::string::npos);
}

TEST(ContentErrors, ContentFlagFromCommandLine) {
    // The count passed with each array includes the program name in front, as in main. Here the
    // unrelated --headless has to be skipped to reach the flag.
    const char* withValue[] = {"plate-runner", "--headless", "--content", "my/content"};
    const char* withEquals[] = {"plate-runner", "--content=other"};
    // The flag is the last argument, so there is no value to read. This must be an error that
    // names the flag; falling back to the default would hide the mistake.
    const char* without[] = {"plate-runner", "--content"};
    const char* absent[] = {"plate-runner", "--frames", "10"};
    EXPECT_EQ(*Resources::ContentRootFromArgs(4, withValue), "my/content");
    EXPECT_EQ(*Resources::ContentRootFromArgs(2, withEquals), "other");
    // With no flag at all the root is "content", and other arguments such as --frames 10 are left
    // alone.
    EXPECT_EQ(*Resources::ContentRootFromArgs(3, absent), "content");
    auto bad = Resources::ContentRootFromArgs(2, without);
    ASSERT_FALSE(bad.Ok());
    EXPECT_EQ(bad.Error().field, "--content");
}
