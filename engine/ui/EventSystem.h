// Routes the pointer (mouse button 0, or the first finger when touches do not drive the mouse)
// to UI objects each frame: enter and exit as it moves over them, down, up and click, and
// begin-drag, drag and end-drag once it has moved dragThreshold pixels from the press.
//
// One per context, a subsystem; EventSystem::Of adds it. It reads Input in its PollInput hook,
// so add it after Input (the test fixtures and the app do): events then reach handlers before
// the frame's Update hooks. Without an Input in the context it does nothing.
//
// Routing (see EventHandlers.h): an event goes to the nearest handler from the topmost raycast
// target up its parents. Once a drag begins on another object than the pressed one, the pressed
// one gets its Up and no Click: a button inside a scroll view lets the view take the swipe. A
// press that turned into a drag never clicks.
#pragma once

#include "engine/core/Context.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace eng {

class EventSystem : public Subsystem {
  public:
    explicit EventSystem(Context& ctx);
    static EventSystem& Of(Context& ctx);

    // [SECTION] Settings
    // Off: no events at all; a press in progress is cancelled (up and end-drag, no click).
    bool enabled = true;
    // Screen pixels the pointer must move from the press before a drag begins.
    float dragThreshold = 10.0f;

    // [SECTION] State, for game code
    // The pointer is over a UI raycast target (a press there is the UI's, not the game's).
    bool IsPointerOverUi() const { return overUi_; }
    // Raycasts a screen point now.
    bool IsPointerOverUi(Vec2 screenPoint);
    // The pointer's state as of this frame's processing.
    const PointerEventData& Pointer() const { return data_; }
    bool IsPressing() const { return pressing_; }

    // [SECTION] Routing helpers, for components that forward events
    // The nearest object from `from` up its parents with a handler for the event, or null.
    template <class H> static Object* FindHandler(Object* from, PointerEvent event);
    // Sends the event to every handler on exactly this object; false when it has none.
    template <class H, class Fn>
    static bool Execute(Object* target, PointerEventData& data, PointerEvent event, Fn&& fn);
    // FindHandler, then Execute there; returns the object that handled it, or null.
    template <class H, class Fn>
    static Object* ExecuteHierarchy(Object* from, PointerEventData& data, PointerEvent event, Fn&& fn);

    // [SECTION] Frame
    void PollInput() override;

  private:
    struct Sample {
        Vec2 position;
        bool pressed, held, released, cancelled, touch;
        int pointerId;
    };
    bool ReadInput(Sample& s) const;
    void Press(Object* target);
    void Move();
    void Release(Object* target, bool cancelled);
    void Hover(Object* target);
    static bool Accepts(Component& c, PointerEvent event, IEventHandler* h);

    Context& ctx_;
    PointerEventData data_;
    std::vector<Ref<Object>> hovered_; // the hovered target, then its ancestors
    std::vector<Ref<Object>> scratch_;
    bool pressing_ = false;
    bool overUi_ = false;
    bool lastWasTouch_ = false;
};

// [SECTION] Inline definitions
template <class H> Object* EventSystem::FindHandler(Object* from, PointerEvent event) {
    for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent()) {
        Object& o = t->GetObject();
        if (!o.ActiveInHierarchy() || o.IsDestroyed()) return nullptr;
        for (auto& c : o.Components())
            if (auto* h = dynamic_cast<H*>(c.get()); h && Accepts(*c, event, h)) return &o;
    }
    return nullptr;
}

template <class H, class Fn>
bool EventSystem::Execute(Object* target, PointerEventData& data, PointerEvent event, Fn&& fn) {
    if (!target || target->IsDestroyed()) return false;
    bool any = false;
    data.event = event;
    // By index: a handler may add components to its object.
    for (size_t i = 0; i < target->Components().size(); ++i) {
        Component* c = target->Components()[i].get();
        auto* h = dynamic_cast<H*>(c);
        if (!h || !Accepts(*c, event, h)) continue;
        any = true;
        fn(*h, data);
    }
    return any;
}

template <class H, class Fn>
Object* EventSystem::ExecuteHierarchy(Object* from, PointerEventData& data, PointerEvent event, Fn&& fn) {
    Object* target = FindHandler<H>(from, event);
    if (target) Execute<H>(target, data, event, fn);
    return target;
}

} // namespace eng
