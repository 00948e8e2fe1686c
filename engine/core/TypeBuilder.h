// The chainable builder that ComponentRegistry::Register (and RegisterData, RegisterRecord) hands
// back: fields, operations and inherited registrations of one type. See ComponentRegistry.h.
#pragma once

#include "engine/core/FieldTraits.h"
#include "engine/core/TypeInfo.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace eng {

class ComponentRegistry;

namespace detail {
template <class T, class C, class M> class MemberBinding final : public FieldBinding {
  public:
    explicit MemberBinding(M C::*member) : member_(member) {}
    std::unique_ptr<PreparedValue> Decode(FieldReader& in) const override {
        auto v = std::make_unique<Value>(member_);
        if (!FieldTraits<M>::Decode(in, v->prepared)) return nullptr;
        return v;
    }
    void Encode(const void* owner, FieldWriter& out) const override {
        FieldTraits<M>::Encode(static_cast<const T*>(owner)->*member_, out);
    }

  private:
    struct Value final : PreparedValue {
        explicit Value(M C::*m) : member(m) {}
        void Apply(void* owner, const BuildScope& scope) const override {
            FieldTraits<M>::Apply(static_cast<T*>(owner)->*member, prepared, scope);
        }
        M C::*member;
        typename FieldTraits<M>::Prepared prepared{};
    };
    M C::*member_;
};

// A base type's field seen from a derived owner: the owner address is moved to the base first, which
// matters once a class has more than one base.
// A field behind a getter and a setter: for components whose state must go through a setter
// (a collider's size rebuilds its shape, a body's mass reaches the physics engine).
template <class T, class C, class V, class G, class S> class AccessorBinding final : public FieldBinding {
  public:
    AccessorBinding(G getter, S setter) : getter_(getter), setter_(setter) {}
    std::unique_ptr<PreparedValue> Decode(FieldReader& in) const override {
        auto v = std::make_unique<Value>(setter_);
        if (!FieldTraits<V>::Decode(in, v->prepared)) return nullptr;
        return v;
    }
    void Encode(const void* owner, FieldWriter& out) const override {
        V value = (static_cast<const C*>(static_cast<const T*>(owner))->*getter_)();
        FieldTraits<V>::Encode(value, out);
    }

  private:
    struct Value final : PreparedValue {
        explicit Value(S s) : setter(s) {}
        void Apply(void* owner, const BuildScope& scope) const override {
            V value{};
            FieldTraits<V>::Apply(value, prepared, scope);
            (static_cast<C*>(static_cast<T*>(owner))->*setter)(value);
        }
        S setter;
        typename FieldTraits<V>::Prepared prepared{};
    };
    G getter_;
    S setter_;
};

template <class T, class B> class UpcastBinding final : public FieldBinding {
  public:
    explicit UpcastBinding(std::shared_ptr<const FieldBinding> inner) : inner_(std::move(inner)) {}
    std::unique_ptr<PreparedValue> Decode(FieldReader& in) const override {
        auto v = inner_->Decode(in);
        if (!v) return nullptr;
        return std::make_unique<Value>(std::move(v));
    }
    void Encode(const void* owner, FieldWriter& out) const override {
        inner_->Encode(static_cast<const B*>(static_cast<const T*>(owner)), out);
    }

  private:
    struct Value final : PreparedValue {
        explicit Value(std::unique_ptr<PreparedValue> v) : inner(std::move(v)) {}
        void Apply(void* owner, const BuildScope& scope) const override {
            inner->Apply(static_cast<B*>(static_cast<T*>(owner)), scope);
        }
        std::unique_ptr<PreparedValue> inner;
    };
    std::shared_ptr<const FieldBinding> inner_;
};
} // namespace detail

template <class T> class TypeBuilder {
  public:
    TypeBuilder(ComponentRegistry& registry, TypeInfo& info) : registry_(&registry), info_(&info) {}

    // A public data member of T or of one of its bases.
    template <class C, class M> TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>,
                      "the member must belong to the registered type or a base of it");
        CheckNewField(name);
        info_->fields_.push_back(FieldInfo{std::move(name), FieldTraits<M>::KindName(),
                                           std::make_shared<detail::MemberBinding<T, C, M>>(member)});
        return *this;
    }

    // A value read and written through member functions of T or a base: `V Get() const` and
    // `void Set(V)` (or `void Set(const V&)`).
    template <class C, class V, class SetArg>
    TypeBuilder& Property(std::string name, V (C::*getter)() const, void (C::*setter)(SetArg)) {
        static_assert(std::is_base_of_v<C, T>,
                      "the accessors must belong to the registered type or a base of it");
        static_assert(std::is_same_v<std::remove_cvref_t<SetArg>, std::remove_cvref_t<V>>,
                      "getter and setter must agree on the value type");
        using Value = std::remove_cvref_t<V>;
        CheckNewField(name);
        info_->fields_.push_back(FieldInfo{
            std::move(name), FieldTraits<Value>::KindName(),
            std::make_shared<detail::AccessorBinding<T, C, Value, V (C::*)() const, void (C::*)(SetArg)>>(
                getter, setter)});
        return *this;
    }

    // Limits the field registered last: a number field to values from min to max, a list field to
    // that many elements. Count fields (sizes, copies, repeats) need one: content is outside input,
    // and an unchecked count is an allocation of any size.
    TypeBuilder& Range(double min, double max) {
        if (info_->fields_.empty() || min > max)
            throw std::logic_error("Range needs a field registered before it and min <= max on " +
                                   info_->Name());
        info_->fields_.back().range = FieldRange{min, max};
        return *this;
    }

    // A public member function of T (or a base) with no argument.
    template <class C> TypeBuilder& Operation(std::string name, void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<Component, T>,
                      "operations belong to components");
        AddOperation(std::move(name), false, [fn](Component& c, int) { (static_cast<T&>(c).*fn)(); });
        return *this;
    }
    // ... or with one int argument (a page index, a skin id).
    template <class C> TypeBuilder& Operation(std::string name, void (C::*fn)(int)) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<Component, T>,
                      "operations belong to components");
        AddOperation(std::move(name), true, [fn](Component& c, int a) { (static_cast<T&>(c).*fn)(a); });
        return *this;
    }

    // Takes over the fields and operations of an already registered base B (registered with its own
    // name, possibly abstract), so derived types need not list them again. Call it first.
    template <class B> TypeBuilder& Inherits();

    TypeInfo& Info() const { return *info_; }

  private:
    void CheckNewField(const std::string& name) const {
        if (info_->FindField(name))
            throw std::logic_error("field \"" + name + "\" registered twice on " + info_->Name());
    }
    void AddOperation(std::string name, bool takesInt, std::function<void(Component&, int)> fn) {
        if (info_->FindOperation(name))
            throw std::logic_error("operation \"" + name + "\" registered twice on " + info_->Name());
        info_->operations_.push_back(OperationInfo{std::move(name), takesInt, std::move(fn)});
    }

    ComponentRegistry* registry_;
    TypeInfo* info_;
};

} // namespace eng
