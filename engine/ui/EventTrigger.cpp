/*
 * Add files an action under its event, using the first entry for that event, and Run replays the
 * matching entries when a pointer event arrives. Within an entry the callbacks run before the
 * operations.
 */
#include "engine/ui/EventTrigger.h"

namespace eng {

EventTrigger::Entry& EventTrigger::EntryFor(PointerEvent event) {
    for (Entry& e : entries)
        if (e.event == event) return e;
    // The returned reference holds only until entries grows again, so callers use it at once.
    entries.push_back(Entry{event, {}, {}});
    return entries.back();
}

void EventTrigger::Add(PointerEvent event, Callback callback) {
    EntryFor(event).callbacks.push_back(std::move(callback));
}
void EventTrigger::Add(PointerEvent event, OperationRef operation) {
    EntryFor(event).operations.push_back(operation);
}

bool EventTrigger::Has(PointerEvent event) const {
    for (const Entry& e : entries)
        if (e.event == event && (!e.callbacks.empty() || !e.operations.empty())) return true;
    return false;
}

void EventTrigger::Run(PointerEventData& d) {
    // By index: an action may add entries (or callbacks) to this very trigger.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].event != d.event) continue;
        for (size_t k = 0; k < entries[i].callbacks.size(); ++k) {
            // Copied because the callback may grow this vector, which would move the function
            // while it is running.
            Callback cb = entries[i].callbacks[k];
            cb(d);
        }
        for (size_t k = 0; k < entries[i].operations.size(); ++k)
            entries[i].operations[k].Invoke();
    }
}

} // namespace eng
