/*
 * Turns the JSON of one template or scene into the flat arrays of a Template, in two phases that
 * can be spread over calls. Begin checks the outer shape and collects the top-level objects, and
 * Step describes them depth first, expanding nested templates in place and setting field values
 * and overrides aside. FinishStep then decodes those fields and applies the overrides, once every
 * object a reference could name is known. The phases must run in that order, and the JSON document
 * must outlive them because the lists in between hold pointers into it. The first failure is kept
 * in ctx_.error, which stops later steps.
 */
#include "engine/core/TemplateParser.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentLimits.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <limits>

namespace eng {

namespace {
std::string Join(std::initializer_list<std::string_view> names) {
    std::string s;
    for (auto n : names)
        s += (s.empty() ? "" : ", ") + std::string(n);
    return s;
}

// "prefabs/Ball" gives "Ball"; a path without a slash comes back whole.
std::string StemOf(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ChildPath(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}
} // namespace

TemplateParser::TemplateParser(Resources& resources, const ComponentRegistry& registry, Assets* assets,
                               std::string path, std::string file, bool isScene)
    : resources_(resources), registry_(registry), template_(std::make_shared<Template>()) {
    ctx_.registry = &registry;
    ctx_.assets = assets;
    ctx_.resources = &resources;
    ctx_.objects = this;
    // The context takes its copy of file before the string is moved into the template two lines
    // on. The context also points back at this parser, so the parser has to stay at one address
    // while it is in use.
    ctx_.file = file;
    template_->path_ = std::move(path);
    template_->file_ = std::move(file);
    template_->isScene_ = isScene;
    // Reads the template's own path because the parameter has just been moved from. This stem is
    // provisional for a template: FinishStep replaces it with the root object's name.
    template_->name_ = StemOf(template_->path_);
}

TemplateParser::~TemplateParser() = default;

bool TemplateParser::TooManyObjects(const std::string& objectPath) {
    return Fail(objectPath, {},
                "a template or scene holds at most " + std::to_string(limits::kMaxTemplateObjects) +
                    " objects, nested templates included");
}

bool TemplateParser::Fail(const std::string& objectPath, std::string field, std::string message) {
    // The context still holds the place of whatever was read last, so both parts are set anew; a
    // leftover prefix would put the message on the wrong component.
    ctx_.objectPath = objectPath;
    ctx_.fieldPrefix.clear();
    return ctx_.Fail(std::move(field), std::move(message));
}

// [SECTION] Whole-file and stepped parsing

Result<TemplatePtr> TemplateParser::Parse(const Json& doc) {
    // The budget is far above any allowed object count, so a single Step describes everything. The
    // chain stops at the first phase that fails, and Take is reached only after all three succeed.
    if (!Begin(doc) || !Step(1 << 30) || !Finish()) return Error();
    return Take();
}

bool TemplateParser::Begin(const Json& doc) {
    if (!template_->isScene_) {
        if (!doc.is_object())
            return Fail({}, {}, "a template file holds one object: {\"name\": ..., \"components\": [...]}");
        // Only the address is kept, here and for scene objects below, so doc must not be changed
        // or destroyed until the fields and overrides have been read.
        topLevel_.push_back(&doc);
        return true;
    }
    if (!doc.is_object() || !doc.contains("objects"))
        return Fail({}, {}, "a scene file holds {\"objects\": [ ...top-level objects... ]}");
    if (!CheckKeys(doc, {"objects"}, {}, {})) return false;
    const Json& objects = doc["objects"];
    if (!objects.is_array()) return Fail({}, "objects", "expected an array of objects");
    for (const Json& o : objects)
        topLevel_.push_back(&o);
    return true;
}

bool TemplateParser::Step(int objectBudget) {
    if (ctx_.error) return false;
    size_t start = template_->objects_.size();
    // The budget is checked between top-level objects, so a step can overshoot it. With a budget
    // of 64 and top-level objects of 40 each, the first brings 40, the second 80, and the step
    // ends there. A budget of 0 would describe nothing.
    while (nextTop_ < topLevel_.size() &&
           template_->objects_.size() - start < static_cast<size_t>(objectBudget)) {
        std::string where = template_->isScene_ ? "objects[" + std::to_string(nextTop_) + "]" : std::string();
        if (!DescribeObject(*topLevel_[nextTop_], -1, {}, where, 1)) return false;
        ++nextTop_;
    }
    return true;
}

float TemplateParser::DescribedFraction() const {
    // An empty scene counts as fully described, which also avoids dividing zero by zero.
    return topLevel_.empty() ? 1.0f : static_cast<float>(nextTop_) / static_cast<float>(topLevel_.size());
}

bool TemplateParser::Finish() {
    // The largest int as budget lets one call take all pending fields; the loop ends when that
    // call has set finished_ or failed.
    while (!Finished())
        if (!FinishStep(std::numeric_limits<int>::max())) return false;
    return !ctx_.error;
}

bool TemplateParser::FinishStep(int componentBudget) {
    // Every object must have been described by Step before this runs. The budget counts only
    // components that have a "fields" entry. With 150 of them and a budget of 64, the calls take
    // 64, 64 and 22, and the third also applies all overrides, which have no budget of their own.
    if (ctx_.error) return false;
    // References may point forwards, so fields wait until every object is known; overrides come
    // after the fields they replace.
    for (int done = 0; nextField_ < pendingFields_.size() && done < componentBudget; ++done)
        if (!DecodeFields(pendingFields_[nextField_++])) return false;
    // Returns true for "no error so far", not for "finished"; finished_ tells the two apart.
    if (nextField_ < pendingFields_.size()) return true;
    for (; nextOverride_ < pendingOverrides_.size(); ++nextOverride_)
        if (!ApplyOverrides(pendingOverrides_[nextOverride_])) return false;
    // A template is named after its root object, which by now has its final name, whether from the
    // file, from the nested template it instantiates or by default. A scene keeps the stem of its
    // path.
    if (!finished_ && !template_->isScene_) template_->name_ = Obj(0).name;
    finished_ = true;
    return true;
}

float TemplateParser::FinishedFraction() const {
    // Counts decoded fields only. It is already 1 before the first FinishStep when no component
    // has fields, so it does not show that the overrides are done.
    return pendingFields_.empty()
               ? 1.0f
               : static_cast<float>(nextField_) / static_cast<float>(pendingFields_.size());
}

// [SECTION] Objects

bool TemplateParser::CheckKeys(const Json& obj, std::initializer_list<std::string_view> allowed,
                               const std::string& objectPath, const std::string& fieldPrefix) {
    // Stops at the first unknown key. The prefix places it in the message: "components[2]." and
    // "typ" give "components[2].typ".
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (auto a : allowed)
            known = known || it.key() == a;
        if (!known)
            return Fail(objectPath, fieldPrefix + it.key(),
                        "unknown key \"" + it.key() + "\" (expected one of: " + Join(allowed) + ")");
    }
    return true;
}

void TemplateParser::Link(int object, int parent) {
    // Records the downward link only; the parent index is written into the object by the caller.
    // FindBelow and FindObject depend on these lists.
    if (parent >= 0)
        Obj(parent).children.push_back(object);
    else
        template_->roots_.push_back(object);
}

bool TemplateParser::ReadProperty(ObjectDesc& o, const std::string& key, const Json& v, bool& handled) {
    // There are three outcomes. True means the key was read; false with handled still true means
    // it was bad and the error is set; false with handled false means it is no object property,
    // which is no error here. Callers must look at handled before they treat false as a failure.
    handled = true;
    ctx_.objectPath = o.path;
    ctx_.fieldPrefix.clear();
    FieldReader in(v, ctx_, key);
    if (key == "tag") return in.ReadString(o.tag);
    if (key == "active") return in.ReadBool(o.active);
    if (key == "position") return FieldTraits<Vec3>::Decode(in, o.position);
    if (key == "rotation") return FieldTraits<Quat>::Decode(in, o.rotation);
    if (key == "scale") {
        // A single number scales evenly: 2 becomes (2, 2, 2).
        if (in.IsNumber()) {
            float s = 1;
            if (!FieldTraits<float>::Decode(in, s)) return false;
            o.scale = {s, s, s};
            return true;
        }
        return FieldTraits<Vec3>::Decode(in, o.scale);
    }
    if (key == "layer") {
        if (in.IsInteger()) {
            int64_t n = 0;
            in.ReadInt64(n);
            // Checked as a 64-bit number before it is narrowed, so a huge value is refused instead
            // of wrapping into the range.
            if (n < 0 || n > 31) return in.Fail("layer numbers go from 0 to 31");
            o.layer = static_cast<int>(n);
            return true;
        }
        std::string_view name;
        if (!in.ReadStringView(name)) return false;
        auto layer = resources_.LayerIndex(name);
        if (!layer) {
            // A broken layer file is that file's fault, not this object's.
            if (!layer.Error().file.empty()) return ctx_.FailWith(layer.Error());
            return in.Fail(layer.Error().message);
        }
        o.layer = *layer;
        return true;
    }
    // "name", "components", "children", "template" and "overrides" end up here too, and the
    // callers deal with them separately.
    handled = false;
    return false;
}

bool TemplateParser::DescribeObject(const Json& j, int parent, const std::string& parentPath,
                                    const std::string& where, int depth) {
    if (!j.is_object()) {
        ctx_.objectPath = parentPath;
        ctx_.fieldPrefix.clear();
        return FieldReader(j, ctx_, where).Expected("an object");
    }
    // An instance leaves before the depth check because its depth also depends on how many levels
    // its template has.
    if (j.contains("template")) return DescribeInstance(j, parent, parentPath, where, depth);

    if (depth > limits::kMaxObjectDepth)
        return Fail(parentPath, where,
                    "objects nest deeper than " + std::to_string(limits::kMaxObjectDepth) + " levels");
    ObjectDesc o;
    if (auto it = j.find("name"); it != j.end()) {
        ctx_.objectPath = parentPath;
        ctx_.fieldPrefix.clear();
        // The reader keeps a view of its field name, so the name lives as long as the reader.
        const std::string field = where.empty() ? "name" : where + ".name";
        FieldReader in(*it, ctx_, field);
        if (!in.ReadString(o.name)) return false;
        if (o.name.empty() || o.name.find('/') != std::string::npos)
            return in.Fail("an object name is not empty and holds no '/' (paths use it)");
    } else {
        // The root of a template file falls back to the file's stem. An unnamed child or top-level
        // scene object is called "Object", so several of them can share one path.
        o.name = parent < 0 && !template_->isScene_ ? StemOf(template_->path_) : "Object";
    }
    o.path = ChildPath(parentPath, o.name);
    // Runs after the name is read so that messages about the keys can give the object's full path.
    if (!CheckKeys(
            j, {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"},
            o.path, {}))
        return false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool handled = false;
        if (!ReadProperty(o, it.key(), it.value(), handled) && handled) return false;
    }

    // Checked before the object is added, so the array never grows past the limit.
    if (template_->objects_.size() >= limits::kMaxTemplateObjects) return TooManyObjects(o.path);
    template_->depth_ = std::max(template_->depth_, depth);
    int index = static_cast<int>(template_->objects_.size());
    o.parent = parent;
    // This object's components are added before its children are described, so its range starts
    // here and no other object's components fall inside it.
    o.firstComponent = static_cast<int>(template_->components_.size());
    // From here on o is moved from and the object is reached by index. A reference into objects_
    // would not survive the recursion below, which may reallocate the array.
    template_->objects_.push_back(std::move(o));
    Link(index, parent);

    if (auto it = j.find("components"); it != j.end())
        if (!DescribeComponents(*it, index)) return false;
    if (auto it = j.find("children"); it != j.end()) {
        // A copy, not a reference, for the same reason: describing the children grows objects_.
        const std::string path = Obj(index).path;
        if (!it->is_array()) {
            ctx_.objectPath = path;
            ctx_.fieldPrefix.clear();
            return FieldReader(*it, ctx_, "children").Expected("an array of objects");
        }
        // Each child goes in with its whole subtree before the next one, which gives the
        // depth-first order with parents in front.
        for (size_t i = 0; i < it->size(); ++i)
            if (!DescribeObject((*it)[i], index, path, "children[" + std::to_string(i) + "]", depth + 1))
                return false;
    }
    return true;
}

bool TemplateParser::DescribeComponents(const Json& list, int object) {
    const std::string path = Obj(object).path;
    ctx_.objectPath = path;
    ctx_.fieldPrefix.clear();
    FieldReader all(list, ctx_, "components");
    if (!all.IsArray()) return all.Expected("an array of components");
    if (list.size() > limits::kMaxComponentsPerObject)
        return all.Fail("an object carries at most " + std::to_string(limits::kMaxComponentsPerObject) +
                        " components, not " + std::to_string(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        ctx_.objectPath = path;
        ctx_.fieldPrefix.clear();
        FieldReader in = all.Element(i);
        // IsObject is tested first so that contains is only asked of an object.
        if (!in.IsObject() || !c.contains("type"))
            return in.Expected("a component: {\"type\": \"Name\", \"fields\": {...}}");
        std::string prefix = "components[" + std::to_string(i) + "].";
        if (!CheckKeys(c, {"type", "enabled", "fields"}, path, prefix)) return false;
        FieldReader typeIn = in.Member("type");
        std::string_view typeName;
        if (!typeIn.ReadStringView(typeName)) return false;
        const TypeInfo* type = registry_.Find(typeName);
        if (!type || type->GetKind() != TypeInfo::Kind::Component)
            return typeIn.Fail("unknown component type \"" + std::string(typeName) +
                               "\" (registered: " + registry_.NamesOf(TypeInfo::Kind::Component) + ")");
        Template::ComponentDesc desc;
        desc.type = type;
        desc.object = object;
        // A registered base type can be known by name and still have no way to create an instance.
        // It is refused here, since building a copy would have to create one.
        if (!type->CreatesComponents())
            return typeIn.Fail("\"" + type->Name() +
                               "\" is abstract; use one of the registered types derived from it");
        if (c.contains("enabled") && !in.Member("enabled").ReadBool(desc.enabled)) return false;
        int index = static_cast<int>(template_->components_.size());
        template_->components_.push_back(std::move(desc));
        // Together with firstComponent this keeps the range exact: an object starting at 7 with 3
        // components owns 7, 8 and 9.
        ++Obj(object).componentCount;
        if (auto f = c.find("fields"); f != c.end()) {
            if (!f->is_object()) return in.Member("fields").Expected("an object of field values");
            // Holds the component's index and not its address, as components_ still grows. The
            // values themselves are decoded in FinishStep.
            pendingFields_.push_back({index, &*f});
        }
    }
    return true;
}

bool TemplateParser::DescribeInstance(const Json& j, int parent, const std::string& parentPath,
                                      const std::string& where, int depth) {
    ctx_.objectPath = parentPath;
    ctx_.fieldPrefix.clear();
    std::string name;
    if (auto it = j.find("name"); it != j.end()) {
        const std::string field = where.empty() ? "name" : where + ".name";
        FieldReader in(*it, ctx_, field);
        if (!in.ReadString(name)) return false;
        if (name.empty() || name.find('/') != std::string::npos)
            return in.Fail("an object name is not empty and holds no '/' (paths use it)");
    }
    FieldReader tpIn(j["template"], ctx_, "template");
    std::string tp;
    if (!tpIn.ReadString(tp)) return false;
    // Tested on the path as written, before it is normalised and used to look for a file.
    if (Resources::LeavesRoot(tp))
        return tpIn.Fail("the template path \"" + tp + "\" leaves the content root");
    tp = Resources::NormalisePath(tp);
    // Until the template is loaded its root name is unknown; messages name the instance after it.
    ctx_.objectPath = ChildPath(parentPath, name.empty() ? StemOf(tp) : name);

    // A template that is still loading has been reached again through its own nested templates.
    // Loading it once more would never end, so the message shows the chain, such as A -> B -> A.
    if (resources_.IsLoading(tp))
        return tpIn.Fail("the template \"" + tp + "\" includes itself (" + resources_.LoadingChain() +
                         " -> " + tp + ")");
    if (!resources_.Exists(tp))
        return tpIn.Fail("no template \"" + tp + "\" (there is no file " + resources_.FileName(tp) + ")");
    // The nested template arrives complete, with its own fields and overrides already applied, so
    // only this instance's changes remain to be laid over it.
    auto loaded = resources_.LoadTemplate(tp);
    if (!loaded) {
        ctx_.objectPath = ChildPath(parentPath, name.empty() ? StemOf(tp) : name);
        ctx_.fieldPrefix.clear();
        return tpIn.Fail("the template \"" + tp + "\" does not load: " + loaded.Error().ToString());
    }
    const Template& n = **loaded;
    if (name.empty()) name = n.objects_.front().name;
    const std::string path = ChildPath(parentPath, name);
    // The nested root sits at depth itself, hence the minus one. A template of 4 levels placed at
    // depth 3 takes up levels 3 to 6.
    if (depth + n.depth_ - 1 > limits::kMaxObjectDepth)
        return tpIn.Fail("objects nest deeper than " + std::to_string(limits::kMaxObjectDepth) +
                         " levels with the template \"" + tp + "\" (" + std::to_string(n.depth_) +
                         " levels) placed " + std::to_string(depth) + " deep");
    if (template_->objects_.size() + n.objects_.size() > limits::kMaxTemplateObjects)
        return TooManyObjects(path);
    template_->depth_ = std::max(template_->depth_, depth + n.depth_ - 1);
    if (!CheckKeys(
            j, {"template", "name", "tag", "layer", "active", "position", "rotation", "scale", "overrides"},
            path, {}))
        return false;

    // The nested arrays are appended whole, so every index in them shifts by one of these two
    // offsets. Both are taken before anything is added.
    const int base = static_cast<int>(template_->objects_.size());
    const int componentBase = static_cast<int>(template_->components_.size());
    for (size_t i = 0; i < n.objects_.size(); ++i) {
        ObjectDesc o = n.objects_[i];
        // Only the nested root gets the outer parent. With base 10, an inner object whose parent
        // was 1 now has parent 11.
        o.parent = i == 0 ? parent : o.parent + base;
        for (int& c : o.children)
            c += base;
        o.firstComponent += componentBase;
        if (i == 0) o.name = name;
        // The root may have a new name, so the paths below it are rebuilt. The parent's entry is
        // already in place with its new path because parents come first.
        o.path = i == 0 ? path : Obj(o.parent).path + "/" + o.name;
        template_->objects_.push_back(std::move(o));
    }
    Link(base, parent);
    for (const Template::ComponentDesc& c : n.components_) {
        Template::ComponentDesc copy = c;
        copy.object += base;
        for (Template::FieldValue& fv : copy.fields) {
            // Added to and not set, because the nested template may hold instances itself. A value
            // with base 2 in there, placed at 10, ends up with base 12. The decoded value is
            // shared between the copies; only the offsets differ.
            fv.objectBase += base;
            fv.componentBase += componentBase;
        }
        template_->components_.push_back(std::move(copy));
    }

    // Comes after the copy so that the instance's own keys replace the nested root's values;
    // properties it does not mention stay as the template has them.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool handled = false;
        if (!ReadProperty(Obj(base), it.key(), it.value(), handled) && handled) return false;
    }
    if (auto it = j.find("overrides"); it != j.end()) {
        if (!it->is_object()) {
            ctx_.objectPath = path;
            ctx_.fieldPrefix.clear();
            return FieldReader(*it, ctx_, "overrides")
                .Expected("an object: {\"path/in/template\": {\"Component\": {\"field\": value}}}");
        }
        // Left until all fields are decoded, because a value in the overrides may refer to an
        // object further on in the file.
        pendingOverrides_.push_back({base, &*it, tp});
    }
    return true;
}

// [SECTION] Fields and overrides

bool TemplateParser::DecodeField(Template::ComponentDesc& c, const std::string& key, const Json& value,
                                 bool replace) {
    ctx_.objectPath = Obj(c.object).path;
    ctx_.fieldPrefix = c.type->Name();
    const FieldInfo* field = c.type->FindField(key);
    if (!field) {
        return ctx_.Fail(c.type->Name() + "." + key, "unknown field \"" + key + "\" of " + c.type->Name() +
                                                         " (fields: " + c.type->FieldNames() + ")");
    }
    // Decoding happens once per file, not per copy: the prepared value is kept and Build applies
    // it to each new component.
    FieldReader in(value, ctx_, field->name);
    std::shared_ptr<const PreparedValue> prepared = field->Decode(in);
    if (!prepared) return false;
    if (replace)
        for (Template::FieldValue& fv : c.fields)
            if (fv.field == field) {
                // The offsets go back to 0 because the new value was decoded by this parser and
                // counts in this file's numbering, even where the old one came from a nested
                // template with offsets.
                fv = {field, std::move(prepared), 0, 0};
                return true;
            }
    // Also reached by an override of a field that had no value yet, which is then simply added.
    c.fields.push_back({field, std::move(prepared), 0, 0});
    return true;
}

bool TemplateParser::DecodeFields(const PendingFields& p) {
    // The reference holds through the loop because decoding adds to the component's fields and not
    // to components_.
    Template::ComponentDesc& c = template_->components_[static_cast<size_t>(p.component)];
    for (auto it = p.fields->begin(); it != p.fields->end(); ++it)
        if (!DecodeField(c, it.key(), it.value(), false)) return false;
    return true;
}

bool TemplateParser::ApplyOverrides(const PendingOverrides& p) {
    const std::string instancePath = Obj(p.root).path;
    for (auto it = p.overrides->begin(); it != p.overrides->end(); ++it) {
        // Keys are looked up from the instance's root, so they work the same however deep the
        // instance sits.
        int target = FindBelow(p.root, it.key());
        if (target < 0)
            return Fail(instancePath, "overrides." + it.key(),
                        "no object \"" + it.key() + "\" in the template \"" + p.templatePath +
                            "\" (override paths start below its root; \".\" is the root itself)");
        const std::string targetPath = Obj(target).path;
        if (!it.value().is_object()) {
            ctx_.objectPath = targetPath;
            ctx_.fieldPrefix.clear();
            return FieldReader(it.value(), ctx_, "overrides")
                .Expected("an object: {\"Component\": {\"field\": value}} or object keys such as \"active\"");
        }
        for (auto entry = it.value().begin(); entry != it.value().end(); ++entry) {
            const std::string& key = entry.key();
            bool handled = false;
            // Object properties are tried before component types, so a key such as "active" is
            // always the object's flag.
            if (!ReadProperty(Obj(target), key, entry.value(), handled) && handled) return false;
            if (handled) continue;
            auto [first, count] = ComponentsOf(target);
            int found = -1;
            // A base type's name matches too, and the first match in file order wins. Of two
            // components that fit the key, the second is not changed.
            for (int i = first; i < first + count && found < 0; ++i)
                if (ComponentType(i).IsOrInherits(key)) found = i;
            if (found < 0)
                return Fail(targetPath, key,
                            "nothing to override: the object has no " + key +
                                " component (it has: " + ComponentNames(target) +
                                "); object keys are tag, layer, active, position, "
                                "rotation, scale");
            if (!entry.value().is_object()) {
                ctx_.objectPath = targetPath;
                ctx_.fieldPrefix.clear();
                return FieldReader(entry.value(), ctx_, key).Expected("an object of field values");
            }
            Template::ComponentDesc& c = template_->components_[static_cast<size_t>(found)];
            // Only the fields named here are replaced; the component's other values stay.
            for (auto f = entry.value().begin(); f != entry.value().end(); ++f)
                if (!DecodeField(c, f.key(), f.value(), true)) return false;
        }
    }
    return true;
}

// [SECTION] Resolving paths

int TemplateParser::FindBelow(int root, std::string_view path) const {
    // One leading "./" is dropped, so "./Arm" and "Arm" mean the same object.
    if (path.substr(0, 2) == "./") path.remove_prefix(2);
    if (path.empty() || path == ".") return root;
    int current = root;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        int next = -1;
        // Among children of the same name the first is taken and the search does not come back to
        // try the next. If two are called "Arm" and only the second has a "Hand", "Arm/Hand" gives
        // -1.
        for (int c : Obj(current).children)
            if (Obj(c).name == part) {
                next = c;
                break;
            }
        if (next < 0) return -1;
        current = next;
        // Without the npos test the last part would wrap round to offset 0 and be searched for
        // again one level down. "Arm/" leaves an empty rest and so means "Arm".
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current;
}

int TemplateParser::FindObject(std::string_view path) const {
    if (template_->objects_.empty()) return -1;
    if (!template_->isScene_) return FindBelow(0, path);
    // A scene has no root object for "." to stand for.
    if (path.empty() || path == ".") return -1;
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // Picks the first top-level object of that name and walks on from it: "Ball/Arm" finds "Ball"
    // here and "Arm" through FindBelow.
    for (int r : template_->roots_)
        if (Obj(r).name == first)
            return slash == std::string_view::npos ? r : FindBelow(r, path.substr(slash + 1));
    return -1;
}

std::pair<int, int> TemplateParser::ComponentsOf(int object) const {
    const ObjectDesc& o = Obj(object);
    return {o.firstComponent, o.componentCount};
}

const TypeInfo& TemplateParser::ComponentType(int component) const {
    return *template_->components_[static_cast<size_t>(component)].type;
}

std::string TemplateParser::ComponentNames(int object) const {
    auto [first, count] = ComponentsOf(object);
    std::string s;
    for (int i = first; i < first + count; ++i)
        s += (s.empty() ? "" : ", ") + ComponentType(i).Name();
    return s.empty() ? "no components" : s;
}

std::string TemplateParser::PathHint() const {
    if (template_->isScene_) return "scene paths start with a top-level object's name";
    // Before the first object is described there is no root to name, so the stem of the path
    // stands in.
    return "paths start below the root \"" + (template_->objects_.empty() ? template_->name_ : Obj(0).name) +
           "\"; \".\" is the root itself";
}

} // namespace eng
