// A call bound by name to a registered operation of a component (ComponentRegistry: Operation).
// UI content uses fields of this type to wire buttons and event triggers to their handlers:
//
//   "onClick": [{"target": "Menu", "component": "MainMenu", "operation": "OnPlayClicked"},
//               {"target": "Menu", "operation": "SelectPage", "arg": 2}]
//
// "component" may be left out when the target object has one component with that operation; "arg"
// is only for operations that take an int (default 0).
#pragma once

#include "engine/core/Object.h"

namespace eng {

struct OperationInfo;

class OperationRef {
  public:
    OperationRef() = default;
    OperationRef(Component& target, const OperationInfo& operation, int argument = 0)
        : target_(&target), operation_(&operation), argument_(argument) {}

    // Calls the operation with the bound argument; false when unset or the target is gone.
    bool Invoke() const { return InvokeWith(argument_); }
    bool InvokeWith(int argument) const;

    bool IsSet() const { return operation_ != nullptr; }
    Component* Target() const { return target_.Get(); }
    const OperationInfo* Operation() const { return operation_; }
    int Argument() const { return argument_; }

  private:
    Ref<Component> target_;
    const OperationInfo* operation_ = nullptr; // owned by the registry, which outlives every scene
    int argument_ = 0;
};

} // namespace eng
