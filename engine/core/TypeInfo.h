// What the registry knows about one registered type: its name, its fields in registration order,
// its operations and how to make one. Components, data assets and plain records (structs used as
// field values) share this description; see ComponentRegistry.h for how types get registered.
#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/FieldBinding.h"
#include "engine/core/Object.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace eng {

// [SECTION] Fields and operations
// The values a field accepts (TypeBuilder::Range): a number field's value, or a list field's
// number of elements, from min to max inclusive.
struct FieldRange {
    double min = 0;
    double max = 0;
};

struct FieldInfo {
    std::string name;
    std::string kind; // for messages: "float", "Vec3", "Ref<Object>", "list of Material"
    std::shared_ptr<const FieldBinding> binding;
    std::optional<FieldRange> range;

    // The range check, then the binding's decode; null (with the error in the reader's context)
    // when the value is wrong.
    std::unique_ptr<PreparedValue> Decode(FieldReader& in) const;
};

// A public member function with no argument or one int argument, callable by name (UI bindings).
struct OperationInfo {
    std::string name;
    bool takesInt = false;
    std::function<void(Component&, int)> invoke; // the int is ignored when !takesInt
};

// [SECTION] Type
class TypeInfo {
  public:
    enum class Kind { Component, Data, Record };

    const std::string& Name() const { return name_; }
    Kind GetKind() const { return kind_; }
    std::type_index Type() const { return type_; }

    // Registration order; inherited fields (TypeBuilder::Inherits) come first.
    const std::deque<FieldInfo>& Fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;
    // "speed, target" for messages.
    std::string FieldNames() const;
    const std::deque<OperationInfo>& Operations() const { return operations_; }
    const OperationInfo* FindOperation(std::string_view name) const;
    // True for this type's own name and for the names of types it inherits (TypeBuilder::Inherits).
    bool IsOrInherits(std::string_view typeName) const;

    // False for abstract component types (registered for their fields only).
    bool CreatesComponents() const { return makeComponent_ != nullptr; }
    // Components only: a fresh, detached component.
    std::unique_ptr<Component> CreateComponent() const { return makeComponent_(); }
    bool CreatesData() const { return makeData_ != nullptr; }
    // Data assets only.
    std::shared_ptr<DataAsset> CreateData() const { return makeData_(); }
    // The registered type's address inside a component or data asset of this type; fields apply there.
    void* OwnerOf(Component& c) const { return componentOwner_(&c); }
    void* OwnerOf(DataAsset& d) const { return dataOwner_(&d); }
    const void* OwnerOf(const Component& c) const { return componentOwner_(const_cast<Component*>(&c)); }
    const void* OwnerOf(const DataAsset& d) const { return dataOwner_(const_cast<DataAsset*>(&d)); }

    // Whether an instance of this type is a T (T itself, or a base of the registered class). Checked
    // on a detached sample instance made once, so registered types must be default-constructible
    // without touching their object.
    template <class T> bool IsA() const {
        if (type_ == std::type_index(typeid(T))) return true;
        if constexpr (std::is_base_of_v<Component, T>) {
            return kind_ == Kind::Component && dynamic_cast<const T*>(&ComponentSample()) != nullptr;
        } else if constexpr (std::is_base_of_v<DataAsset, T>) {
            return kind_ == Kind::Data && dynamic_cast<const T*>(&DataSample()) != nullptr;
        } else {
            return false;
        }
    }

  private:
    friend class ComponentRegistry;
    template <class T> friend class TypeBuilder;

    TypeInfo(std::string name, Kind kind, std::type_index type)
        : name_(std::move(name)), kind_(kind), type_(type) {}
    const Component& ComponentSample() const;
    const DataAsset& DataSample() const;

    std::string name_;
    Kind kind_;
    std::type_index type_;
    std::deque<FieldInfo> fields_;         // deque: FieldInfo addresses stay valid as fields are added
    std::deque<OperationInfo> operations_; // the same for OperationRef
    std::vector<std::string> bases_;
    std::unique_ptr<Component> (*makeComponent_)() = nullptr;
    std::shared_ptr<DataAsset> (*makeData_)() = nullptr;
    void* (*componentOwner_)(Component*) = nullptr;
    void* (*dataOwner_)(DataAsset*) = nullptr;
    mutable std::unique_ptr<Component> componentSample_;
    mutable std::shared_ptr<DataAsset> dataSample_;
};

} // namespace eng
