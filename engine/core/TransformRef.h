// A weak reference to a transform. Transforms have no life token of their own, so this keeps a
// Ref to the owning object and turns null with it. Fields of this type name an object by path.
#pragma once

#include "engine/core/Object.h"

namespace eng {

class TransformRef {
  public:
    TransformRef() = default;
    TransformRef(std::nullptr_t) {}
    TransformRef(Transform* t) : object_(t ? &t->GetObject() : nullptr) {}
    TransformRef(Object* o) : object_(o) {}

    Transform* Get() const {
        Object* o = object_.Get();
        return o ? &o->GetTransform() : nullptr;
    }
    Transform* operator->() const { return Get(); }
    Transform& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Transform* t) const { return Get() == t; }
    bool operator==(const TransformRef& o) const { return Get() == o.Get(); }
    const Ref<Object>& ObjectRef() const { return object_; }
    void Reset() { object_.Reset(); }

  private:
    Ref<Object> object_;
};

} // namespace eng
