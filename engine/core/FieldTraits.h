// Field kinds: how a C++ member type reads from content JSON, is written into a fresh component and
// is written back. A registered field of type M uses FieldTraits<M>.
//
//   C++ type                      JSON
//   bool                          true
//   int, int64_t, float, double   3, -2.5 (int kinds refuse fractions and out-of-range values)
//   std::string                   "text"
//   enum (RegisterEnum)           "Red" (by registered name)
//   Vec2, Vec3, Vec4              [x, y], [x, y, z], [x, y, z, w]
//   Quat                          [x, y, z] Euler degrees (Z, then X, then Y) or [x, y, z, w]
//   Color                         [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB", "#RRGGBBAA"
//   std::vector<T>                [ ... ] of any kind here
//   Ref<Object>, TransformRef     "Arm/Hand": an object of the same template by path, "." its root
//   Ref<T>, T a Component         "Arm": the first T on that object (T or a class derived from it)
//   OperationRef                  {"target": "Menu", "component": "Menu", "operation": "OnPlay"}
//   std::shared_ptr<A>            "Red": an asset by name (MaterialPtr, MeshPtr, TexturePtr, data
//                                 assets and any kind a module gives Assets a loader for)
//   AnimationCurve                "linear" (a curve asset) or an inline curve (AnimationCurve.h)
//   TemplateRef                   "prefabs/Ball": a template by content path
//   registered record (struct)    {"field": value, ...} (ComponentRegistry::RegisterRecord)
// null is accepted for references, assets and templates and leaves them empty.
//
// A module adds a kind by specialising FieldTraits<M> with:
//   using Prepared = ...;        what parsing keeps (checked once; copied into every copy)
//   static std::string KindName();
//   static bool Decode(FieldReader& in, Prepared& out);      in.Fail(...) and false when wrong
//   static void Apply(M& member, const Prepared& p, const BuildScope& scope);
//   static void Encode(const M& value, FieldWriter& out);
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/ContentLimits.h"
#include "engine/core/FieldBinding.h"
#include "engine/core/FieldReader.h"
#include "engine/core/FieldWriter.h"
#include "engine/core/Object.h"
#include "engine/core/OperationRef.h"
#include "engine/core/TemplateRef.h"
#include "engine/core/TransformRef.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace eng {

// [SECTION] Helpers shared by the kinds (FieldTraits.cpp)
namespace detail {
struct RecordValue {
    std::vector<std::pair<const FieldInfo*, std::shared_ptr<const PreparedValue>>> fields;
};
bool DecodeRecord(FieldReader& in, std::type_index type, RecordValue& out);
void ApplyRecord(void* owner, const RecordValue& value, const BuildScope& scope);
void EncodeRecord(const void* owner, std::type_index type, FieldWriter& out);

bool DecodeEnum(FieldReader& in, std::type_index type, int64_t& out);
void EncodeEnum(FieldWriter& out, std::type_index type, int64_t value);

bool DecodeObjectRef(FieldReader& in, int& objectIndex);
bool DecodeComponentRef(FieldReader& in, bool (*matches)(const TypeInfo&), int& componentIndex);
void EncodeObjectRef(const Object* target, FieldWriter& out);

bool DecodeAssetRef(FieldReader& in, std::type_index kind, std::shared_ptr<void>& out);
void EncodeAssetRef(std::type_index kind, const void* asset, FieldWriter& out);

bool DecodeTemplateRef(FieldReader& in, TemplateRef& out);

struct PreparedOperation {
    int component = -1;
    const OperationInfo* operation = nullptr;
    int argument = 0;
};
bool DecodeOperationRef(FieldReader& in, PreparedOperation& out);
void EncodeOperationRef(const OperationRef& value, FieldWriter& out);

bool DecodeCurve(FieldReader& in, AnimationCurve& out);
void EncodeCurve(const AnimationCurve& curve, FieldWriter& out);
} // namespace detail

// [SECTION] Records (the primary template): a registered struct, field by field
template <class T, class Enable = void> struct FieldTraits {
    static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>,
                  "no field kind for this type: register it as a record or specialise eng::FieldTraits");
    using Prepared = detail::RecordValue;
    static std::string KindName() { return "record"; }
    static bool Decode(FieldReader& in, Prepared& out) { return detail::DecodeRecord(in, typeid(T), out); }
    static void Apply(T& member, const Prepared& p, const BuildScope& scope) {
        detail::ApplyRecord(&member, p, scope);
    }
    static void Encode(const T& value, FieldWriter& out) { detail::EncodeRecord(&value, typeid(T), out); }
};

// [SECTION] Plain values
#define ENG_PLAIN_FIELD_KIND(Type, Name)                                                                     \
    template <> struct FieldTraits<Type> {                                                                   \
        using Prepared = Type;                                                                               \
        static std::string KindName() { return Name; }                                                       \
        static bool Decode(FieldReader& in, Prepared& out);                                                  \
        static void Apply(Type& member, const Prepared& p, const BuildScope&) { member = p; }                \
        static void Encode(const Type& value, FieldWriter& out);                                             \
    };
ENG_PLAIN_FIELD_KIND(bool, "bool")
ENG_PLAIN_FIELD_KIND(int, "int")
ENG_PLAIN_FIELD_KIND(int64_t, "int64")
ENG_PLAIN_FIELD_KIND(float, "float")
ENG_PLAIN_FIELD_KIND(double, "double")
ENG_PLAIN_FIELD_KIND(std::string, "string")
ENG_PLAIN_FIELD_KIND(Vec2, "Vec2")
ENG_PLAIN_FIELD_KIND(Vec3, "Vec3")
ENG_PLAIN_FIELD_KIND(Vec4, "Vec4")
ENG_PLAIN_FIELD_KIND(Quat, "Quat")
ENG_PLAIN_FIELD_KIND(Color, "Color")
#undef ENG_PLAIN_FIELD_KIND

template <class E> struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    using Prepared = E;
    static std::string KindName() { return "enum"; }
    static bool Decode(FieldReader& in, Prepared& out) {
        int64_t v = 0;
        if (!detail::DecodeEnum(in, typeid(E), v)) return false;
        out = static_cast<E>(v);
        return true;
    }
    static void Apply(E& member, const Prepared& p, const BuildScope&) { member = p; }
    static void Encode(const E& value, FieldWriter& out) {
        detail::EncodeEnum(out, typeid(E), static_cast<int64_t>(value));
    }
};

// [SECTION] Lists
template <class T> struct FieldTraits<std::vector<T>> {
    using Element = FieldTraits<T>;
    using Prepared = std::vector<typename Element::Prepared>;
    static std::string KindName() { return "list of " + Element::KindName(); }
    static bool Decode(FieldReader& in, Prepared& out) {
        if (!in.IsArray()) return in.Expected("an array (" + KindName() + ")");
        if (in.Size() > limits::kMaxListElements)
            return in.Fail("a list holds at most " + std::to_string(limits::kMaxListElements) +
                           " values, not " + std::to_string(in.Size()));
        out.resize(in.Size());
        for (size_t i = 0; i < out.size(); ++i) {
            FieldReader e = in.Element(i);
            typename Element::Prepared v{}; // not out[i]: std::vector<bool> hands out proxies
            if (!Element::Decode(e, v)) return false;
            out[i] = std::move(v);
        }
        return true;
    }
    static void Apply(std::vector<T>& member, const Prepared& p, const BuildScope& scope) {
        if constexpr (std::is_same_v<T, bool>) {
            member.assign(p.begin(), p.end());
        } else {
            member.clear();
            member.resize(p.size());
            for (size_t i = 0; i < p.size(); ++i)
                Element::Apply(member[i], p[i], scope);
        }
    }
    static void Encode(const std::vector<T>& value, FieldWriter& out) {
        out.WriteEmptyArray();
        for (size_t i = 0; i < value.size(); ++i) {
            FieldWriter e = out.AppendElement();
            Element::Encode(value[i], e);
        }
    }
};

// [SECTION] Object and component references (inside the same template)
template <> struct FieldTraits<Ref<Object>> {
    using Prepared = int; // object index in the template, -1 for none
    static std::string KindName() { return "object reference"; }
    static bool Decode(FieldReader& in, Prepared& out) { return detail::DecodeObjectRef(in, out); }
    static void Apply(Ref<Object>& member, const Prepared& p, const BuildScope& scope) {
        member = Ref<Object>(scope.ObjectAt(p));
    }
    static void Encode(const Ref<Object>& value, FieldWriter& out) {
        detail::EncodeObjectRef(value.Get(), out);
    }
};

template <> struct FieldTraits<TransformRef> {
    using Prepared = int;
    static std::string KindName() { return "transform reference"; }
    static bool Decode(FieldReader& in, Prepared& out) { return detail::DecodeObjectRef(in, out); }
    static void Apply(TransformRef& member, const Prepared& p, const BuildScope& scope) {
        member = TransformRef(scope.ObjectAt(p));
    }
    static void Encode(const TransformRef& value, FieldWriter& out) {
        detail::EncodeObjectRef(value ? &value->GetObject() : nullptr, out);
    }
};

template <class T> struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    using Prepared = int; // component index in the template, -1 for none
    static std::string KindName() { return "component reference"; }
    static bool Decode(FieldReader& in, Prepared& out) {
        return detail::DecodeComponentRef(
            in, +[](const TypeInfo& t) { return t.template IsA<T>(); }, out);
    }
    static void Apply(Ref<T>& member, const Prepared& p, const BuildScope& scope) {
        member = Ref<T>(dynamic_cast<T*>(scope.ComponentAt(p)));
    }
    static void Encode(const Ref<T>& value, FieldWriter& out) {
        T* c = value.Get();
        detail::EncodeObjectRef(c ? &c->GetObject() : nullptr, out);
    }
};

template <> struct FieldTraits<OperationRef> {
    using Prepared = detail::PreparedOperation;
    static std::string KindName() { return "operation"; }
    static bool Decode(FieldReader& in, Prepared& out) { return detail::DecodeOperationRef(in, out); }
    static void Apply(OperationRef& member, const Prepared& p, const BuildScope& scope) {
        Component* c = scope.ComponentAt(p.component);
        member = c && p.operation ? OperationRef(*c, *p.operation, p.argument) : OperationRef();
    }
    static void Encode(const OperationRef& value, FieldWriter& out) {
        detail::EncodeOperationRef(value, out);
    }
};

// [SECTION] Assets and templates
template <class A> struct FieldTraits<std::shared_ptr<A>> {
    using Prepared = std::shared_ptr<A>;
    static std::string KindName() { return "asset"; }
    static bool Decode(FieldReader& in, Prepared& out) {
        std::shared_ptr<void> p;
        if (!detail::DecodeAssetRef(in, typeid(A), p)) return false;
        out = std::static_pointer_cast<A>(p);
        return true;
    }
    static void Apply(std::shared_ptr<A>& member, const Prepared& p, const BuildScope&) { member = p; }
    static void Encode(const std::shared_ptr<A>& value, FieldWriter& out) {
        detail::EncodeAssetRef(typeid(A), value.get(), out);
    }
};

template <> struct FieldTraits<AnimationCurve> {
    using Prepared = AnimationCurve;
    static std::string KindName() { return "curve"; }
    static bool Decode(FieldReader& in, Prepared& out);
    static void Apply(AnimationCurve& member, const Prepared& p, const BuildScope&) { member = p; }
    static void Encode(const AnimationCurve& value, FieldWriter& out) { detail::EncodeCurve(value, out); }
};

template <> struct FieldTraits<TemplateRef> {
    using Prepared = TemplateRef;
    static std::string KindName() { return "template"; }
    static bool Decode(FieldReader& in, Prepared& out) { return detail::DecodeTemplateRef(in, out); }
    static void Apply(TemplateRef& member, const Prepared& p, const BuildScope&) { member = p; }
    static void Encode(const TemplateRef& value, FieldWriter& out) {
        if (value.IsSet())
            out.WriteString(value.Path());
        else
            out.WriteNull();
    }
};

} // namespace eng
