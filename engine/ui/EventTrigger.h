// Per-event action lists on one object: code callbacks and, from content, registered operations
// by name. It takes only the events it has entries for; the rest bubble on to its parents, so a
// trigger with a Down entry inside a scroll view still lets the view take the drags.
#pragma once

#include "engine/core/OperationRef.h"
#include "engine/ui/EventHandlers.h"

#include <functional>
#include <vector>

namespace eng {

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  public:
    using Callback = std::function<void(PointerEventData&)>;
    struct Entry {
        PointerEvent event = PointerEvent::Click;
        std::vector<OperationRef> operations; // from content; called with their bound argument
        std::vector<Callback> callbacks;
    };
    std::vector<Entry> entries;

    // Adds a callback to the event's entry (made if missing).
    void Add(PointerEvent event, Callback callback);
    void Add(PointerEvent event, OperationRef operation);
    bool Has(PointerEvent event) const;

    bool HandlesEvent(PointerEvent event) const override { return Has(event); }
    void OnPointerEnter(PointerEventData& d) override { Run(d); }
    void OnPointerExit(PointerEventData& d) override { Run(d); }
    void OnPointerDown(PointerEventData& d) override { Run(d); }
    void OnPointerUp(PointerEventData& d) override { Run(d); }
    void OnPointerClick(PointerEventData& d) override { Run(d); }
    void OnInitializePotentialDrag(PointerEventData& d) override { Run(d); }
    void OnBeginDrag(PointerEventData& d) override { Run(d); }
    void OnDrag(PointerEventData& d) override { Run(d); }
    void OnEndDrag(PointerEventData& d) override { Run(d); }

  private:
    Entry& EntryFor(PointerEvent event);
    void Run(PointerEventData& d);
};

} // namespace eng
