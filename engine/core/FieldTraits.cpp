/*
 * Turns content JSON into checked, prepared values and writes live values back as JSON. The
 * decoders read through a FieldReader and, on a problem, record it in the shared DecodeContext and
 * return false, so a caller stops at the first false. Object and component references come out as
 * indices, which the Apply step later looks up in its BuildScope. Registry, assets, resources and
 * objects come from the context, and a missing one is an error only when a value needs it.
 * Encoding has no failure result: a reference that cannot be named becomes null, an enum value
 * without a name a number.
 */
#include "engine/core/FieldTraits.h"

#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace eng {

// [SECTION] Plain values

bool FieldTraits<bool>::Decode(FieldReader& in, bool& out) {
    return in.ReadBool(out);
}
void FieldTraits<bool>::Encode(const bool& v, FieldWriter& out) {
    out.WriteBool(v);
}

bool FieldTraits<int>::Decode(FieldReader& in, int& out) {
    int64_t v = 0;
    if (!in.ReadInt64(v)) return false;
    // Compared as int64_t before the cast, which would otherwise change the value silently. With a
    // 32-bit int, 3000000000 reads well as int64_t but is above 2147483647 and is refused.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return in.Fail("the number " + std::to_string(v) + " does not fit an int");
    out = static_cast<int>(v);
    return true;
}
void FieldTraits<int>::Encode(const int& v, FieldWriter& out) {
    out.WriteInt64(v);
}

bool FieldTraits<int64_t>::Decode(FieldReader& in, int64_t& out) {
    return in.ReadInt64(out);
}
void FieldTraits<int64_t>::Encode(const int64_t& v, FieldWriter& out) {
    out.WriteInt64(v);
}

bool FieldTraits<double>::Decode(FieldReader& in, double& out) {
    if (!in.ReadDouble(out)) return false;
    // The value is already in out when this refuses it, so a caller must go by the result and not
    // by out.
    if (!std::isfinite(out)) return in.Fail("expected a finite number");
    return true;
}
void FieldTraits<double>::Encode(const double& v, FieldWriter& out) {
    out.WriteDouble(v);
}

bool FieldTraits<float>::Decode(FieldReader& in, float& out) {
    double d = 0;
    if (!FieldTraits<double>::Decode(in, d)) return false;
    // Tested before the cast because converting a double beyond float's range is undefined. 1e39
    // is finite as a double but above float's maximum of about 3.4e38. Precision is not checked:
    // 0.1 is simply rounded to the nearest float.
    if (std::fabs(d) > std::numeric_limits<float>::max()) return in.Fail("the number does not fit a float");
    out = static_cast<float>(d);
    return true;
}
void FieldTraits<float>::Encode(const float& v, FieldWriter& out) {
    out.WriteFloat(v);
}

bool FieldTraits<std::string>::Decode(FieldReader& in, std::string& out) {
    return in.ReadString(out);
}
void FieldTraits<std::string>::Encode(const std::string& v, FieldWriter& out) {
    out.WriteString(v);
}

namespace {
// The vector, quaternion and colour kinds read their numbers in one go with ReadFloats, so they
// miss the finite test of the single-number kinds and make it here. Failing on the element's own
// reader puts the index into the message, as in "Spinner.axis[1]". Only the first n values are
// looked at, so n must be the count that ReadFloats returned.
bool AllFinite(FieldReader& in, const float* v, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return in.Element(i).Fail("expected a finite number");
    return true;
}
} // namespace

bool FieldTraits<Vec2>::Decode(FieldReader& in, Vec2& out) {
    float v[2];
    size_t n = 0;
    // Equal minimum and maximum demand exactly two numbers. The read goes to a local array, so out
    // keeps its old value when either test fails; the larger vectors work the same way.
    if (!in.ReadFloats(v, 2, 2, n) || !AllFinite(in, v, n)) return false;
    out = {v[0], v[1]};
    return true;
}
void FieldTraits<Vec2>::Encode(const Vec2& v, FieldWriter& out) {
    const float f[] = {v.x, v.y};
    out.WriteFloats(f, 2);
}

bool FieldTraits<Vec3>::Decode(FieldReader& in, Vec3& out) {
    float v[3];
    size_t n = 0;
    if (!in.ReadFloats(v, 3, 3, n) || !AllFinite(in, v, n)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}
void FieldTraits<Vec3>::Encode(const Vec3& v, FieldWriter& out) {
    const float f[] = {v.x, v.y, v.z};
    out.WriteFloats(f, 3);
}

bool FieldTraits<Vec4>::Decode(FieldReader& in, Vec4& out) {
    float v[4];
    size_t n = 0;
    if (!in.ReadFloats(v, 4, 4, n) || !AllFinite(in, v, n)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
void FieldTraits<Vec4>::Encode(const Vec4& v, FieldWriter& out) {
    const float f[] = {v.x, v.y, v.z, v.w};
    out.WriteFloats(f, 4);
}

bool FieldTraits<Quat>::Decode(FieldReader& in, Quat& out) {
    float v[4];
    size_t n = 0;
    // The shape is tested ahead of ReadFloats so that the message can explain both accepted forms
    // instead of only a count of numbers.
    if (!in.IsArray() || (in.Size() != 3 && in.Size() != 4))
        return in.Expected("Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
    if (!in.ReadFloats(v, 3, 4, n) || !AllFinite(in, v, n)) return false;
    // The number of elements alone decides the meaning: [0, 90, 0] is Euler degrees, while [0, 0,
    // 0, 1] is a quaternion.
    if (n == 3) {
        out = Quat::Euler(v[0], v[1], v[2]);
        return true;
    }
    float len2 = v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3];
    // The limit applies to the squared length, so it refuses lengths below 0.0001: [0, 0, 0,
    // 0.00005] gives 2.5e-9 and fails. Normalising would divide by almost nothing there. Longer
    // input need not be of unit length, since [0, 0, 0, 2] normalises to [0, 0, 0, 1].
    if (len2 < 1e-8f) return in.Fail("a quaternion of length 0 is no rotation");
    out = Quat(v[0], v[1], v[2], v[3]).Normalized();
    return true;
}
void FieldTraits<Quat>::Encode(const Quat& q, FieldWriter& out) {
    // Four numbers, never three: Decode would take three as Euler degrees.
    const float f[] = {q.x, q.y, q.z, q.w};
    out.WriteFloats(f, 4);
}

namespace {
// Returns 0 to 15, or -1 for a character that is no hexadecimal digit; callers must test for the
// -1 before combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

bool FieldTraits<Color>::Decode(FieldReader& in, Color& out) {
    if (in.IsString()) {
        std::string_view s;
        // The result can be ignored because IsString() has just held.
        in.ReadStringView(s);
        // The length is tested first, so s[0] is not touched on an empty string.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            return in.Expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        // Alpha starts at 255, so "#RRGGBB", which fills only three bytes, gives an opaque colour.
        uint8_t bytes[4] = {0, 0, 0, 255};
        // i counts digits after the '#', two per byte, hence the offsets 1 and 2. For "#FF8000", i
        // = 0 reads "FF" into bytes[0] = 255, i = 2 reads "80" into bytes[1] = 128, and i = 4
        // reads "00" into bytes[2] = 0. The lengths allowed above are odd, so each step finds a
        // full pair.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            int hi = HexDigit(s[i + 1]);
            int lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
            if (hi < 0 || lo < 0) return in.Expected("hexadecimal digits in \"#RRGGBB\" or \"#RRGGBBAA\"");
            bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
        }
        out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
        return true;
    }
    if (!in.IsArray() || (in.Size() != 3 && in.Size() != 4))
        return in.Expected("a colour [r, g, b], [r, g, b, a] (0..1) or \"#RRGGBB(AA)\"");
    // The fourth 1 is the alpha of a three-number colour; ReadFloats then has no fourth element to
    // put there.
    float v[4] = {1, 1, 1, 1};
    size_t n = 0;
    if (!in.ReadFloats(v, 3, 4, n) || !AllFinite(in, v, n)) return false;
    out = Color(v[0], v[1], v[2], v[3]);
    return true;
}
void FieldTraits<Color>::Encode(const Color& c, FieldWriter& out) {
    // The output is an array of four floats even if the colour was read from a "#RRGGBB" string.
    const float f[] = {c.r, c.g, c.b, c.a};
    out.WriteFloats(f, 4);
}

// [SECTION] Curves

bool FieldTraits<AnimationCurve>::Decode(FieldReader& in, AnimationCurve& out) {
    // A string names a curve asset, and other shapes are taken as an inline curve. Null therefore
    // goes to DecodeCurve, which refuses it, unlike null for a shared_ptr asset field.
    if (!in.IsString()) return detail::DecodeCurve(in, out);
    std::shared_ptr<void> p;
    if (!detail::DecodeAssetRef(in, typeid(AnimationCurve), p)) return false;
    // The curve is copied out of the asset, so the field holds its own keys and no link to the
    // asset. The cast from void is valid only because the same type was passed as the kind to
    // DecodeAssetRef.
    out = p ? *std::static_pointer_cast<AnimationCurve>(p) : AnimationCurve();
    return true;
}

namespace detail {

bool DecodeCurve(FieldReader& in, AnimationCurve& out) {
    if (in.IsObject()) {
        // With "keys" present, a size of 1 proves that there is no other member, so misspelt
        // extras are refused.
        if (!in.Has("keys") || in.Size() != 1)
            return in.Expected("a curve {\"keys\": [[time, value, in, out], ...]}");
        FieldReader keys = in.Member("keys");
        // The object form is only a wrapper: its "keys" value runs through this function again and
        // takes the array path below.
        return DecodeCurve(keys, out);
    }
    if (!in.IsArray())
        return in.Expected("a curve: a curve asset's name, {\"keys\": [...]} or an array of keys");
    if (in.Size() > limits::kMaxListElements)
        return in.Fail("a curve holds at most " + std::to_string(limits::kMaxListElements) + " keys, not " +
                       std::to_string(in.Size()));
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < in.Size(); ++i) {
        FieldReader k = in.Element(i);
        Keyframe key;
        if (k.IsArray()) {
            // A short key [time, value] leaves the last two at 0, so both tangents are flat.
            float v[4] = {0, 0, 0, 0};
            size_t n = 0;
            if (!k.ReadFloats(v, 2, 4, n)) return false;
            // ReadFloats takes two to four numbers, but with three it would be unclear which
            // tangent is missing, so that count is refused here.
            if (n == 3) return k.Expected("[time, value] or [time, value, inTangent, outTangent]");
            key = {v[0], v[1], v[2], v[3]};
        } else if (k.IsObject()) {
            for (auto it = k.Json().begin(); it != k.Json().end(); ++it) {
                FieldReader m = k.Member(it.key());
                // Picks the member of key that this JSON name fills, with a short and a long
                // spelling for each tangent. A null slot means an unknown name and is an error, so
                // a typing mistake does not pass as a default.
                float* slot = it.key() == "time"                              ? &key.time
                              : it.key() == "value"                           ? &key.value
                              : it.key() == "in" || it.key() == "inTangent"   ? &key.inTangent
                              : it.key() == "out" || it.key() == "outTangent" ? &key.outTangent
                                                                              : nullptr;
                if (!slot) return m.Fail("unknown key of a curve key (expected time, value, in, out)");
                if (!FieldTraits<float>::Decode(m, *slot)) return false;
            }
            // Can be asked only after the loop, because the members may come in any order.
            // Tangents may be left out and then keep Keyframe's defaults.
            if (!k.Has("time") || !k.Has("value")) return k.Fail("a curve key needs \"time\" and \"value\"");
        } else {
            return k.Expected("a key [time, value, inTangent, outTangent] or {\"time\": t, \"value\": v}");
        }
        // The object form has already passed the finite test of FieldTraits<float>; this one is
        // for the array form, whose numbers come straight from ReadFloats.
        if (!std::isfinite(key.time) || !std::isfinite(key.value))
            return k.Fail("time and value must be finite");
        keys.push_back(key);
    }
    out = AnimationCurve(std::move(keys));
    return true;
}

// Writes the {"keys": [...]} form with all four numbers per key, which DecodeCurve accepts. A
// curve that was read by asset name is thus written out inline.
void EncodeCurve(const AnimationCurve& curve, FieldWriter& out) {
    FieldWriter keys = out.Member("keys");
    // Makes the member an array before the loop, so a curve without keys still yields [] there.
    keys.WriteEmptyArray();
    for (const Keyframe& k : curve.Keys()) {
        const float f[] = {k.time, k.value, k.inTangent, k.outTangent};
        keys.AppendElement().WriteFloats(f, 4);
    }
}

// [SECTION] Records and enums

bool DecodeRecord(FieldReader& in, std::type_index type, RecordValue& out) {
    // Nothing is written to a struct yet: each JSON member is matched to a registered field,
    // decoded, and kept as a pair of field and prepared value for ApplyRecord. A registered field
    // that the JSON leaves out gets no entry. Pairs are appended, so out should start empty, and
    // after a failure it may hold the fields decoded so far.
    const ComponentRegistry* reg = in.Ctx().registry;
    const TypeInfo* info = reg ? reg->Find(type) : nullptr;
    if (!info || info->GetKind() != TypeInfo::Kind::Record)
        return in.Fail("the struct type of this field is not registered (ComponentRegistry::RegisterRecord)");
    if (!in.IsObject()) return in.Expected("an object with the fields of " + info->Name());
    for (auto it = in.Json().begin(); it != in.Json().end(); ++it) {
        FieldReader m = in.Member(it.key());
        const FieldInfo* f = info->FindField(it.key());
        if (!f) return m.Fail("unknown field of " + info->Name() + " (fields: " + info->FieldNames() + ")");
        std::shared_ptr<const PreparedValue> v = f->Decode(m);
        // A null result means that the field's decoder refused the value; there is nothing to add
        // to its message.
        if (!v) return false;
        // f is a borrowed pointer into the type's information, which must outlive the prepared
        // record.
        out.fields.emplace_back(f, std::move(v));
    }
    return true;
}

// owner is untyped, so it must point to the same struct type that DecodeRecord was given. Fields
// that the JSON did not mention are not touched and keep what the struct's construction gave them.
void ApplyRecord(void* owner, const RecordValue& value, const BuildScope& scope) {
    for (auto& [field, v] : value.fields)
        v->Apply(owner, scope);
}

void EncodeRecord(const void* owner, std::type_index type, FieldWriter& out) {
    const ComponentRegistry* reg = out.Ctx().registry;
    const TypeInfo* info = reg ? reg->Find(type) : nullptr;
    if (!info) {
        out.WriteNull();
        return;
    }
    // Set before the loop, so that a record without registered fields comes out as {}. Fields are
    // written even when they hold their default values.
    out.Json() = nlohmann::json::object();
    for (const FieldInfo& f : info->Fields()) {
        FieldWriter m = out.Member(f.name);
        f.binding->Encode(owner, m);
    }
}

bool DecodeEnum(FieldReader& in, std::type_index type, int64_t& out) {
    const ComponentRegistry* reg = in.Ctx().registry;
    const EnumInfo* e = reg ? reg->FindEnum(type) : nullptr;
    if (!e) return in.Fail("the enum type of this field is not registered (ComponentRegistry::RegisterEnum)");
    std::string_view name;
    if (!in.IsString()) return in.Expected("one of " + e->Names());
    in.ReadStringView(name);
    // The lookup returns a pointer so that a missing name differs from a name whose value is 0.
    const int64_t* v = e->Find(name);
    if (!v)
        return in.Fail("\"" + std::string(name) + "\" is not a " + e->name + " (values: " + e->Names() + ")");
    out = *v;
    return true;
}

void EncodeEnum(FieldWriter& out, std::type_index type, int64_t value) {
    const ComponentRegistry* reg = out.Ctx().registry;
    const EnumInfo* e = reg ? reg->FindEnum(type) : nullptr;
    // An unregistered enum type and a value without a name end the same way, with a null name and
    // the number written.
    const std::string* name = e ? e->NameOf(value) : nullptr;
    if (name)
        out.WriteString(*name);
    else
        out.WriteInt64(value); // a value without a name; reads back as an error, which is what it is
}

// [SECTION] Object, component and operation references

namespace {
// Has three outcomes: false with an error recorded, true with object = -1 for null, and true with
// an index of 0 or more. Callers must look at the index as well as the result. The null case
// returns before the resolver is needed, so an empty reference also decodes where no resolver is
// set.
bool ResolveObjectPath(FieldReader& in, int& object) {
    object = -1;
    if (in.IsNull()) return true;
    std::string_view path;
    if (!in.IsString()) return in.Expected("an object path such as \"Arm/Hand\" (or null)");
    in.ReadStringView(path);
    const ObjectResolver* objects = in.Ctx().objects;
    if (!objects) return in.Fail("object references are only possible inside templates and scenes");
    object = objects->FindObject(path);
    if (object < 0)
        return in.Fail("no object at \"" + std::string(path) + "\" in this file (" + objects->PathHint() +
                       ")");
    return true;
}

// Builds the list of types for error messages. An object's components lie next to each other in
// one numbering: first = 4 and count = 2 means components 4 and 5.
std::string ComponentList(const ObjectResolver& objects, int object) {
    auto [first, count] = objects.ComponentsOf(object);
    std::string s;
    for (int i = first; i < first + count; ++i)
        s += (s.empty() ? "" : ", ") + objects.ComponentType(i).Name();
    return s.empty() ? "no components" : s;
}
} // namespace

bool DecodeObjectRef(FieldReader& in, int& objectIndex) {
    return ResolveObjectPath(in, objectIndex);
}

bool DecodeComponentRef(FieldReader& in, bool (*matches)(const TypeInfo&), int& componentIndex) {
    componentIndex = -1;
    int object = -1;
    if (!ResolveObjectPath(in, object)) return false;
    // An empty reference is valid and keeps componentIndex at -1. Leaving here also guards the
    // next line, since only an index of 0 or more proves that the resolver is not null.
    if (object < 0) return true;
    const ObjectResolver& objects = *in.Ctx().objects;
    auto [first, count] = objects.ComponentsOf(object);
    for (int i = first; i < first + count; ++i)
        if (matches(objects.ComponentType(i))) {
            // The index counts in the resolver's shared numbering, not from the object's own first
            // component. The first match wins, so component order decides between two of the same
            // type.
            componentIndex = i;
            return true;
        }
    return in.Fail("the object has no component of the referenced type (it has: " +
                   ComponentList(objects, object) + ")");
}

// Serves component references too, which pass the object that holds the component. Only the
// object's path is written, so reading it back picks the first matching component there. No
// target, no pathOf function or an empty path gives null.
void EncodeObjectRef(const Object* target, FieldWriter& out) {
    std::string path = target && out.Ctx().pathOf ? out.Ctx().pathOf(target) : std::string();
    if (path.empty())
        out.WriteNull();
    else
        out.WriteString(path);
}

bool DecodeOperationRef(FieldReader& in, PreparedOperation& out) {
    // The reset makes null mean "no operation" and gives argument its 0 for when "arg" is left
    // out.
    out = {};
    if (in.IsNull()) return true;
    if (!in.IsObject() || !in.Has("target") || !in.Has("operation"))
        return in.Expected(
            "{\"target\": \"path\", \"component\": \"Type\", \"operation\": \"Name\", \"arg\": 0}");
    for (auto it = in.Json().begin(); it != in.Json().end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "operation" && it.key() != "arg")
            return in.Member(it.key()).Fail("unknown key (expected target, component, operation, arg)");
    FieldReader targetIn = in.Member("target");
    int object = -1;
    if (!ResolveObjectPath(targetIn, object)) return false;
    // ResolveObjectPath accepts null as "no object", but an operation must have a target. This
    // also makes sure that the resolver used below is not null.
    if (object < 0) return targetIn.Expected("an object path");
    FieldReader opIn = in.Member("operation");
    std::string_view opName;
    if (!opIn.ReadStringView(opName)) return false;

    const ObjectResolver& objects = *in.Ctx().objects;
    auto [first, count] = objects.ComponentsOf(object);
    std::string_view typeName;
    bool named = in.Has("component");
    // Stands in as in itself when no "component" is given; it is then never read from.
    FieldReader typeIn = named ? in.Member("component") : in;
    if (named && !typeIn.ReadStringView(typeName)) return false;
    int found = -1;
    for (int i = first; i < first + count && found < 0; ++i) {
        const TypeInfo& t = objects.ComponentType(i);
        // With a component name, the first component of that type or derived from it is chosen,
        // whether or not it has the operation. Without one, the operation name chooses. On an
        // object with Button then Menu, where only Menu has "OnPlay", leaving the name out finds
        // Menu, while naming "Button" stops at Button and fails below.
        if (named ? t.IsOrInherits(typeName) : t.FindOperation(opName) != nullptr) found = i;
    }
    if (found < 0) {
        if (named)
            return typeIn.Fail("the target has no " + std::string(typeName) +
                               " component (it has: " + ComponentList(objects, object) + ")");
        return opIn.Fail("no component of the target has an operation \"" + std::string(opName) +
                         "\" (it has: " + ComponentList(objects, object) + ")");
    }
    const TypeInfo& type = objects.ComponentType(found);
    const OperationInfo* op = type.FindOperation(opName);
    // Reached only with a named component, because the unnamed search has already required the
    // operation.
    if (!op) {
        std::string ops;
        for (auto& o : type.Operations())
            ops += (ops.empty() ? "" : ", ") + o.name;
        return opIn.Fail(type.Name() + " has no operation \"" + std::string(opName) +
                         "\" (operations: " + (ops.empty() ? "none" : ops) + ")");
    }
    if (in.Has("arg")) {
        FieldReader argIn = in.Member("arg");
        if (!op->takesInt) return argIn.Fail(type.Name() + "." + op->name + " takes no argument");
        if (!FieldTraits<int>::Decode(argIn, out.argument)) return false;
    }
    // Set last, after the checks, so a refused value leaves component at -1 and operation null.
    out.component = found;
    out.operation = op;
    return true;
}

void EncodeOperationRef(const OperationRef& value, FieldWriter& out) {
    Component* c = value.Target();
    const ComponentRegistry* reg = out.Ctx().registry;
    const TypeInfo* type = c && reg ? reg->TypeOf(*c) : nullptr;
    std::string path = c && out.Ctx().pathOf ? out.Ctx().pathOf(&c->GetObject()) : std::string();
    // A reference is written whole or as null, since DecodeOperationRef refuses an object without
    // target or operation.
    if (!value.IsSet() || !type || path.empty()) {
        out.WriteNull();
        return;
    }
    out.Member("target").WriteString(path);
    out.Member("component").WriteString(type->Name());
    out.Member("operation").WriteString(value.Operation()->name);
    // Written only for operations that take an int, because the decoder refuses "arg" on the
    // others.
    if (value.Operation()->takesInt) out.Member("arg").WriteInt64(value.Argument());
}

// [SECTION] Assets and templates

bool DecodeAssetRef(FieldReader& in, std::type_index kind, std::shared_ptr<void>& out) {
    out.reset();
    if (in.IsNull()) return true;
    std::string_view name;
    if (!in.IsString()) return in.Expected("an asset name (or null)");
    in.ReadStringView(name);
    Assets* assets = in.Ctx().assets;
    if (!assets) return in.Fail("no Assets service in the context to find \"" + std::string(name) + "\"");
    auto r = assets->Resolve(kind, name);
    if (!r) {
        const ContentError& e = r.Error();
        // An error without a file is passed on as it stands. One that names a file arose while
        // loading the asset, so the asset's name is put in front to link that file to this field.
        return in.Fail(e.file.empty()
                           ? e.message
                           : "the asset \"" + std::string(name) + "\" does not load: " + e.ToString());
    }
    out = *r;
    return true;
}

void EncodeAssetRef(std::type_index kind, const void* asset, FieldWriter& out) {
    // An asset that Assets has no name for, such as one made in code, is written as null and its
    // content is not saved.
    std::string name = asset && out.Ctx().assets ? out.Ctx().assets->NameOf(kind, asset) : std::string();
    if (name.empty())
        out.WriteNull();
    else
        out.WriteString(name);
}

bool DecodeTemplateRef(FieldReader& in, TemplateRef& out) {
    out = {};
    if (in.IsNull()) return true;
    std::string path;
    if (!in.IsString()) return in.Expected("a template path such as \"prefabs/Ball\" (or null)");
    in.ReadString(path);
    // Checked on the path as written, before it is normalised, so the message also shows the
    // author's own spelling.
    if (Resources::LeavesRoot(path))
        return in.Fail("the template path \"" + path + "\" leaves the content root");
    // From here on one spelling is used for the file test, the loading test, the load and the
    // stored reference.
    path = Resources::NormalisePath(path);
    Resources* res = in.Ctx().resources;
    if (!res) return in.Fail("template references need the Resources service");
    if (!res->Exists(path))
        return in.Fail("no template \"" + path + "\" (there is no file " + res->FileName(path) + ")");
    // A template that names itself (a spawner of its own kind) is loaded on first use.
    if (res->IsLoading(path)) {
        // The reference gets the path and the service but no template yet. This covers longer
        // circles as well: if A names B and B names A, decoding B finds A still loading and does
        // not start it again.
        out = TemplateRef(path, nullptr, res);
        return true;
    }
    auto r = res->LoadTemplate(path);
    if (!r) return in.Fail("the template \"" + path + "\" does not load: " + r.Error().ToString());
    out = TemplateRef(path, *r, res);
    return true;
}

} // namespace detail
} // namespace eng
