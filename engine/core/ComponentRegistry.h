// The component registry: every type that content files may name, with its public fields and
// operations. It is a service of the Context (ctx.Add<ComponentRegistry>()); each module and the
// game provide a RegisterXxxComponents(ComponentRegistry&) function that fills it at start-up.
//
//   reg.RegisterEnum<Fruit>("Fruit", {{"Apple", Fruit::Apple}, {"Pear", Fruit::Pear}});
//   reg.Register<Spinner>("Spinner")
//       .Field("speed", &Spinner::speed)          // field kinds: FieldTraits.h
//       .Field("target", &Spinner::target)
//       .Field("copies", &Spinner::copies).Range(0, 100)  // counts get a range (ContentLimits.h)
//       .Operation("Reverse", &Spinner::Reverse);  // void() or void(int), callable by name
//   reg.Register<FastSpinner>("FastSpinner").Inherits<Spinner>().Field("boost", &FastSpinner::boost);
//   reg.RegisterData<Palette>("Palette").Field("colors", &Palette::colors);   // DataAsset.h
//   reg.RegisterRecord<Wave>("Wave").Field("count", &Wave::count);            // a struct field kind
//
// Registration mistakes (a name used twice, a base not registered yet) are programming errors and
// throw std::logic_error at start-up; content mistakes never throw (see Resources.h).
//
// Sections: [Registering] [Looking up] [Using registered types]
#pragma once

#include "engine/core/Context.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeInfo.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

// An enum's names, in registration order.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int64_t>> values;
    const int64_t* Find(std::string_view valueName) const;
    const std::string* NameOf(int64_t value) const;
    std::string Names() const; // "Apple, Pear"
};

class ComponentRegistry : public Subsystem {
  public:
    ComponentRegistry() = default;
    ~ComponentRegistry() override;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // [SECTION] Registering
    // A component type; abstract classes may be registered for their fields (Inherits) but cannot
    // appear in content.
    template <class T> TypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>,
                      "Register is for components; see RegisterData/RegisterRecord");
        TypeInfo& info = Add(std::move(name), TypeInfo::Kind::Component, typeid(T));
        if constexpr (!std::is_abstract_v<T>)
            info.makeComponent_ = +[]() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        info.componentOwner_ = +[](Component* c) -> void* { return static_cast<T*>(c); };
        return TypeBuilder<T>(*this, info);
    }
    // A data asset type (DataAsset.h).
    template <class T> TypeBuilder<T> RegisterData(std::string name) {
        static_assert(std::is_base_of_v<DataAsset, T>,
                      "RegisterData is for classes derived from eng::DataAsset");
        TypeInfo& info = Add(std::move(name), TypeInfo::Kind::Data, typeid(T));
        if constexpr (!std::is_abstract_v<T>)
            info.makeData_ = +[]() -> std::shared_ptr<DataAsset> { return std::make_shared<T>(); };
        info.dataOwner_ = +[](DataAsset* d) -> void* { return static_cast<T*>(d); };
        return TypeBuilder<T>(*this, info);
    }
    // A plain struct used as a field value ({"count": 3, "delay": 0.5} in JSON).
    template <class T> TypeBuilder<T> RegisterRecord(std::string name) {
        static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>,
                      "records are default-constructible structs");
        return TypeBuilder<T>(*this, Add(std::move(name), TypeInfo::Kind::Record, typeid(T)));
    }
    template <class E>
    void RegisterEnum(std::string name, std::initializer_list<std::pair<std::string_view, E>> values) {
        static_assert(std::is_enum_v<E>);
        std::vector<std::pair<std::string, int64_t>> v;
        for (auto& [n, e] : values)
            v.emplace_back(std::string(n), static_cast<int64_t>(e));
        AddEnum(std::move(name), typeid(E), std::move(v));
    }

    // [SECTION] Looking up
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T> const TypeInfo* Find() const { return Find(std::type_index(typeid(T))); }
    // The registered type of a live component (by its dynamic type), or null.
    const TypeInfo* TypeOf(const Component& c) const { return Find(std::type_index(typeid(c))); }
    const EnumInfo* FindEnum(std::type_index type) const;
    // Registered names of one kind, sorted ("Camera, Light, Spinner"), for messages.
    std::string NamesOf(TypeInfo::Kind kind) const;

    // [SECTION] Using registered types
    // Attaches a new component of a registered type (hooks run as for Object::AddComponent); null
    // when the name is unknown or abstract.
    Component* AddComponent(Object& object, std::string_view typeName) const;
    // Binds a registered operation of a live component; an unset OperationRef when it has none.
    OperationRef BindOperation(Component& target, std::string_view operation, int argument = 0) const;

  private:
    template <class T> friend class TypeBuilder;
    TypeInfo& Add(std::string name, TypeInfo::Kind kind, std::type_index type);
    void AddEnum(std::string name, std::type_index type, std::vector<std::pair<std::string, int64_t>> values);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::vector<std::unique_ptr<EnumInfo>> enums_;
    std::unordered_map<std::type_index, EnumInfo*> enumsByType_;
};

template <class T> template <class B> TypeBuilder<T>& TypeBuilder<T>::Inherits() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>,
                  "Inherits<B> needs a base class of the registered type");
    const TypeInfo* base = registry_->template Find<B>();
    if (!base) throw std::logic_error("Inherits: register the base of " + info_->Name() + " first");
    for (const FieldInfo& f : base->fields_) {
        CheckNewField(f.name);
        info_->fields_.push_back(
            FieldInfo{f.name, f.kind, std::make_shared<detail::UpcastBinding<T, B>>(f.binding), f.range});
    }
    for (const OperationInfo& op : base->operations_)
        AddOperation(op.name, op.takesInt, op.invoke);
    info_->bases_.push_back(base->name_);
    for (const std::string& b : base->bases_)
        info_->bases_.push_back(b);
    return *this;
}

} // namespace eng
