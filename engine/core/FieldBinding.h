// The type-erased link between a registered field and the member it fills. A template keeps, per
// component, a list of prepared values (decoded and checked once, when the file is parsed); making a
// copy only applies them, so no JSON is touched on the copy path.
#pragma once

#include <cstddef>
#include <memory>

namespace eng {

class Component;
class FieldReader;
class FieldWriter;
class Object;

// [SECTION] Build scope: the objects and components of the copy being built
// Object and component references were resolved to indices when the template was parsed; the scope
// maps them to the fresh copy. Outside a copy (data assets, template prototypes) the scope is empty
// and references stay null.
struct BuildScope {
    Object* const* objects = nullptr;
    size_t objectCount = 0;
    Component* const* components = nullptr;
    size_t componentCount = 0;

    Object* ObjectAt(int i) const {
        return objects && i >= 0 && static_cast<size_t>(i) < objectCount ? objects[i] : nullptr;
    }
    Component* ComponentAt(int i) const {
        return components && i >= 0 && static_cast<size_t>(i) < componentCount ? components[i] : nullptr;
    }
};

// [SECTION] Prepared value: one decoded field value, ready to be written into an owner
class PreparedValue {
  public:
    virtual ~PreparedValue() = default;
    // owner points at the registered type (not at a base), as TypeInfo::OwnerOf returns it.
    virtual void Apply(void* owner, const BuildScope& scope) const = 0;
};

// [SECTION] Binding: how one registered field decodes, applies and encodes
class FieldBinding {
  public:
    virtual ~FieldBinding() = default;
    // Null when the value is wrong; the reader's context then holds the error.
    virtual std::unique_ptr<PreparedValue> Decode(FieldReader& in) const = 0;
    virtual void Encode(const void* owner, FieldWriter& out) const = 0;
};

} // namespace eng
