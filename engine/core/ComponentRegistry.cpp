/*
 * Keeps the registered types and enums and answers lookups by name or by C++ type. Registration
 * ends in Add or AddEnum, which throw std::logic_error on a clash, while lookups return null for
 * anything unknown. Each TypeInfo has its own allocation owned by types_, and byName_ and byType_
 * hold plain pointers to it, so these stay valid as the vector grows. Decoding a field checks its
 * range first, then leaves the value to the field's binding.
 */
#include "engine/core/ComponentRegistry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace eng {

// [SECTION] FieldInfo

namespace {
std::string Number(double v) {
    char buf[32];
    // Up to 15 significant digits without trailing zeros, so 100.0 reads "100" and 0.1 reads "0.1"
    // in messages.
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}
} // namespace

std::unique_ptr<PreparedValue> FieldInfo::Decode(FieldReader& in) const {
    if (range) {
        const std::string bounds = Number(range->min) + " to " + Number(range->max);
        if (in.IsNumber()) {
            double v = in.Json().get<double>();
            // Negating the inside test also refuses NaN, for which both comparisons are false.
            if (!(v >= range->min && v <= range->max)) {
                in.Fail(name + " goes from " + bounds + ", not " + in.Json().dump());
                return nullptr;
            }
        } else if (in.IsArray()) {
            // For an array the range limits the number of elements, not their values: with 0 to
            // 100, an array of 101 is refused.
            double n = static_cast<double>(in.Size());
            if (n < range->min || n > range->max) {
                in.Fail(name + " holds " + bounds + " values, not " + std::to_string(in.Size()));
                return nullptr;
            }
        }
    }
    // A value that is neither number nor array gets here without a range check; the binding has to
    // judge it.
    return binding->Decode(in);
}

// [SECTION] TypeInfo

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const FieldInfo& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

std::string TypeInfo::FieldNames() const {
    std::string s;
    for (const FieldInfo& f : fields_)
        s += (s.empty() ? "" : ", ") + f.name;
    return s.empty() ? "none" : s;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view name) const {
    for (const OperationInfo& op : operations_)
        if (op.name == name) return &op;
    return nullptr;
}

bool TypeInfo::IsOrInherits(std::string_view typeName) const {
    if (name_ == typeName) return true;
    // One flat search covers every ancestor, because Inherits also copies the base's own bases
    // into bases_.
    return std::find(bases_.begin(), bases_.end(), typeName) != bases_.end();
}

const Component& TypeInfo::ComponentSample() const {
    // Built on first use, then reused. Needs a type with a factory: Register sets none for an
    // abstract class.
    if (!componentSample_) componentSample_ = makeComponent_();
    return *componentSample_;
}

const DataAsset& TypeInfo::DataSample() const {
    if (!dataSample_) dataSample_ = makeData_();
    return *dataSample_;
}

// [SECTION] EnumInfo

const int64_t* EnumInfo::Find(std::string_view valueName) const {
    for (auto& [n, v] : values)
        if (n == valueName) return &v;
    return nullptr;
}

const std::string* EnumInfo::NameOf(int64_t value) const {
    // When two names share a value, the one registered first wins.
    for (auto& [n, v] : values)
        if (v == value) return &n;
    return nullptr;
}

std::string EnumInfo::Names() const {
    std::string s;
    for (auto& [n, v] : values)
        s += (s.empty() ? "" : ", ") + n;
    return s;
}

// [SECTION] Registry

ComponentRegistry::~ComponentRegistry() = default;

TypeInfo& ComponentRegistry::Add(std::string name, TypeInfo::Kind kind, std::type_index type) {
    // All three checks run before anything is stored, so a throw leaves the registry unchanged.
    if (name.empty()) throw std::logic_error("a registered type needs a name");
    if (byName_.count(name)) throw std::logic_error("type name registered twice: " + name);
    if (byType_.count(type)) throw std::logic_error("type registered twice (second name " + name + ")");
    types_.push_back(std::unique_ptr<TypeInfo>(new TypeInfo(std::move(name), kind, type)));
    TypeInfo* info = types_.back().get();
    // The key comes from info->name_ because name was moved from above.
    byName_[info->name_] = info;
    byType_.emplace(type, info);
    return *info;
}

void ComponentRegistry::AddEnum(std::string name, std::type_index type,
                                std::vector<std::pair<std::string, int64_t>> values) {
    if (enumsByType_.count(type)) throw std::logic_error("enum registered twice: " + name);
    enums_.push_back(std::make_unique<EnumInfo>(EnumInfo{std::move(name), std::move(values)}));
    enumsByType_.emplace(type, enums_.back().get());
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* ComponentRegistry::FindEnum(std::type_index type) const {
    auto it = enumsByType_.find(type);
    return it == enumsByType_.end() ? nullptr : it->second;
}

std::string ComponentRegistry::NamesOf(TypeInfo::Kind kind) const {
    std::vector<std::string> names;
    // Abstract components are left out, since content cannot create them; other kinds are listed
    // unfiltered.
    for (auto& t : types_)
        if (t->kind_ == kind && (kind != TypeInfo::Kind::Component || t->makeComponent_))
            names.push_back(t->name_);
    std::sort(names.begin(), names.end());
    std::string s;
    for (auto& n : names)
        s += (s.empty() ? "" : ", ") + n;
    return s.empty() ? "none registered" : s;
}

Component* ComponentRegistry::AddComponent(Object& object, std::string_view typeName) const {
    const TypeInfo* t = Find(typeName);
    if (!t || t->kind_ != TypeInfo::Kind::Component || !t->makeComponent_) return nullptr;
    return &object.AttachComponent(t->makeComponent_(), t->name_);
}

OperationRef ComponentRegistry::BindOperation(Component& target, std::string_view operation,
                                              int argument) const {
    // Goes by the exact dynamic type: an unregistered subclass finds no operations, even if its
    // base has some.
    const TypeInfo* t = TypeOf(target);
    const OperationInfo* op = t ? t->FindOperation(operation) : nullptr;
    return op ? OperationRef(target, *op, argument) : OperationRef();
}

} // namespace eng
