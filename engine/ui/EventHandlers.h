// The interfaces a component implements to receive UI pointer events. The event system delivers
// each event to the nearest object, from the one under the pointer up through its parents, that
// has an active, enabled component implementing the interface (and, for components that decide
// per event, HandlesEvent returning true): a press on a label inside a button reaches the button.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace eng {

class IEventHandler {
  public:
    virtual ~IEventHandler() = default;
    // Lets one component implement every interface but take only some events (EventTrigger);
    // events it declines bubble on to its parents.
    virtual bool HandlesEvent(PointerEvent /*event*/) const { return true; }
};

class IPointerEnterHandler : public virtual IEventHandler {
  public:
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler : public virtual IEventHandler {
  public:
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler : public virtual IEventHandler {
  public:
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler : public virtual IEventHandler {
  public:
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler : public virtual IEventHandler {
  public:
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventHandler {
  public:
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler : public virtual IEventHandler {
  public:
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
// The object that takes a drag is the nearest one with an IDragHandler.
class IDragHandler : public virtual IEventHandler {
  public:
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler : public virtual IEventHandler {
  public:
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

} // namespace eng
