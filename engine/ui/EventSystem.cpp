/*
 * Turns one pointer sample per frame into UI events. PollInput reads the input, raycasts for the
 * topmost graphic and updates data_, which every handler is given; then come Hover, Press or Move,
 * and Release, in that order, so an object is entered before it is pressed. pressing_ is set by
 * Press and cleared by Release. Handlers may destroy objects, so what a press or hover keeps
 * between frames is held in refs and tested for null when read back.
 */
#include "engine/ui/EventSystem.h"

#include "engine/platform/Input.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace eng {

const char* PointerEventName(PointerEvent e) {
    switch (e) {
    case PointerEvent::Enter:
        return "Enter";
    case PointerEvent::Exit:
        return "Exit";
    case PointerEvent::Down:
        return "Down";
    case PointerEvent::Up:
        return "Up";
    case PointerEvent::Click:
        return "Click";
    case PointerEvent::InitializePotentialDrag:
        return "InitializePotentialDrag";
    case PointerEvent::BeginDrag:
        return "BeginDrag";
    case PointerEvent::Drag:
        return "Drag";
    case PointerEvent::EndDrag:
        return "EndDrag";
    }
    return "?";
}

EventSystem::EventSystem(Context& ctx) : ctx_(ctx) {}

EventSystem& EventSystem::Of(Context& ctx) {
    if (auto* es = ctx.Find<EventSystem>()) return *es;
    return ctx.Add<EventSystem>(ctx);
}

bool EventSystem::Accepts(Component& c, PointerEvent event, IEventHandler* h) {
    // HandlesEvent is asked last, so only an enabled component that is not destroyed gets to
    // decide.
    return c.IsActiveAndEnabled() && !c.IsDestroyed() && h->HandlesEvent(event);
}

bool EventSystem::IsPointerOverUi(Vec2 p) {
    auto& ui = UiSystem::Of(ctx_);
    ui.RefreshIfStructureChanged();
    return ui.RaycastTop(p).graphic != nullptr;
}

bool EventSystem::ReadInput(Sample& s) const {
    const Input* in = ctx_.Find<Input>();
    if (!in) return false;
    if (!in->touchEmulatesMouse && in->TouchCount() > 0) {
        const Touch& t = in->GetTouch(0);
        s.position = t.position;
        s.pressed = t.phase == TouchPhase::Began;
        s.released = t.phase == TouchPhase::Ended;
        s.cancelled = t.phase == TouchPhase::Canceled;
        // Every phase but Ended and Canceled counts as held, so a touch that has just begun is
        // both pressed and held.
        s.held = !s.released && !s.cancelled;
        s.touch = true;
        s.pointerId = t.fingerId;
        return true;
    }
    s.position = in->MousePosition();
    s.pressed = in->GetMouseButtonDown(0);
    s.released = in->GetMouseButtonUp(0);
    s.held = in->GetMouseButton(0);
    // A cancelled finger lets the emulated button go without a release.
    s.cancelled = pressing_ && !s.held && !s.released && !s.pressed;
    // Touches that drive the mouse: a finger lifted leaves no hover behind, and the mouse
    // position it left counts as the finger's until the real mouse moves.
    s.touch = in->TouchCount() > 0 || (lastWasTouch_ && s.position == data_.position);
    s.pointerId = s.touch ? in->GetTouch(0).fingerId : -1;
    return true;
}

void EventSystem::PollInput() {
    Sample s{};
    if (!ReadInput(s)) return;
    lastWasTouch_ = s.touch;
    if (!enabled) {
        // Up and end-drag go out before the exits. data_ is not updated on this path, so handlers
        // see the position of the last enabled frame.
        if (pressing_) Release(nullptr, true);
        Hover(nullptr);
        overUi_ = false;
        return;
    }
    auto& ui = UiSystem::Of(ctx_);
    ui.RefreshIfStructureChanged();
    UiRaycastHit hit = ui.RaycastTop(s.position);
    Object* target = hit.graphic ? &hit.graphic->GetObject() : nullptr;
    overUi_ = target != nullptr;

    data_.pointerId = s.pointerId;
    // Must be computed before position is overwritten: from (100, 200) to (103, 204) gives (3, 4).
    // A press reports zero, so a finger landing far from the last position does not look like a
    // movement.
    data_.delta = s.pressed ? Vec2{} : s.position - data_.position;
    data_.position = s.position;
    data_.currentRaycast = hit;

    if (s.pressed && pressing_) Release(nullptr, true); // a press we never saw end
    // Fingers hover only while they touch.
    bool hovering = !s.touch || s.held || s.pressed || s.released;
    Hover(hovering ? target : nullptr);
    if (s.pressed)
        Press(target);
    else if (pressing_ && (s.held || s.released))
        Move();
    // Tested apart from the press above, so a tap that starts and ends in one frame gets both. In
    // later frames Move has already run, so a swipe that crosses the threshold on its last frame
    // becomes a drag and not a click.
    if (pressing_ && s.released) {
        Release(target, false);
        // The finger is gone, so the exits follow its Up and Click.
        if (s.touch) Hover(nullptr);
    } else if (pressing_ && s.cancelled) {
        Release(nullptr, true);
        Hover(nullptr);
    }
}

void EventSystem::Press(Object* target) {
    PointerEventData& d = data_;
    d.used = false;
    d.pressPosition = d.position;
    d.eligibleForClick = true;
    d.dragging = false;
    // Reset before any handler runs, so OnInitializePotentialDrag can turn it off; the drag then
    // begins on the next Move, however small the movement.
    d.useDragThreshold = true;
    d.rawPointerPress = target;
    double now = ctx_.GetTime().UnscaledTime();
    Object* press = ExecuteHierarchy<IPointerDownHandler>(
        target, d, PointerEvent::Down,
        [](IPointerDownHandler& h, PointerEventData& e) { h.OnPointerDown(e); });
    // Something that only takes clicks still owns the press.
    if (!press) press = FindHandler<IPointerClickHandler>(target, PointerEvent::Click);
    if (press && press == d.pointerPress.Get() && now - d.clickTime < 0.5)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = press;
    // Looked up from the target on its own, so the drag may belong to a different object than the
    // press, such as a scroll view around a button.
    Object* drag = FindHandler<IDragHandler>(target, PointerEvent::Drag);
    d.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, d, PointerEvent::InitializePotentialDrag,
            [](IInitializePotentialDragHandler& h, PointerEventData& e) { h.OnInitializePotentialDrag(e); });
    pressing_ = true;
}

void EventSystem::Move() {
    PointerEventData& d = data_;
    Object* drag = d.pointerDrag.Get();
    if (!drag) return;
    bool began = false;
    if (!d.dragging) {
        float moved = Distance(d.pressPosition, d.position);
        // The distance is a straight line from the press, not the path travelled: with a threshold
        // of 10, an offset of (6, 8) is just enough.
        if (d.useDragThreshold && moved < dragThreshold) return;
        Execute<IBeginDragHandler>(drag, d, PointerEvent::BeginDrag,
                                   [](IBeginDragHandler& h, PointerEventData& e) { h.OnBeginDrag(e); });
        // Set after the call, so OnBeginDrag still sees dragging as false.
        d.dragging = true;
        // A drag is never a tap, even for an object that takes both (a page tile forwarding
        // its drags to the scroll view must not open the level it was swiped over).
        d.eligibleForClick = false;
        began = true;
    }
    // The drag belongs to another object than the press: the press is over, with no click.
    if (Object* press = d.pointerPress.Get(); press && press != drag) {
        Execute<IPointerUpHandler>(press, d, PointerEvent::Up,
                                   [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
        d.eligibleForClick = false;
        // With the press forgotten, Release finds no object to send a second Up or a Click to.
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // The first Drag follows BeginDrag in the same frame even with no movement; after that, a
    // still pointer sends none.
    if (began || d.delta.SqrLength() > 0.0f)
        Execute<IDragHandler>(drag, d, PointerEvent::Drag,
                              [](IDragHandler& h, PointerEventData& e) { h.OnDrag(e); });
}

// Ends the press in the order Up, Click, EndDrag, and clears the state only afterwards, so
// handlers can still read it. A click needs the object now under the pointer to lead to the same
// click handler that was pressed: sliding from a button's label to its icon still clicks, sliding
// off it does not. Cancelling passes a null target and skips the click.
void EventSystem::Release(Object* target, bool cancelled) {
    PointerEventData& d = data_;
    Object* press = d.pointerPress.Get();
    Execute<IPointerUpHandler>(press, d, PointerEvent::Up,
                               [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
    if (!cancelled && press && d.eligibleForClick &&
        FindHandler<IPointerClickHandler>(target, PointerEvent::Click) == press)
        Execute<IPointerClickHandler>(
            press, d, PointerEvent::Click,
            [](IPointerClickHandler& h, PointerEventData& e) { h.OnPointerClick(e); });
    if (d.dragging)
        Execute<IEndDragHandler>(d.pointerDrag.Get(), d, PointerEvent::EndDrag,
                                 [](IEndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); });
    d.eligibleForClick = false;
    d.dragging = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    pressing_ = false;
}

void EventSystem::Hover(Object* target) {
    // Builds the new chain from the target up to its root. If hovered_ is A, B, C and the new
    // chain is D, B, C, then A gets an exit and D an enter.
    scratch_.clear();
    for (Transform* t = target ? &target->GetTransform() : nullptr; t; t = t->Parent())
        scratch_.emplace_back(&t->GetObject());
    auto contains = [](const std::vector<Ref<Object>>& chain, Object* o) {
        return std::any_of(chain.begin(), chain.end(), [o](const Ref<Object>& r) { return r.Get() == o; });
    };
    PointerEventData& d = data_;
    // Exits innermost first, then enters innermost first; the shared ancestors hear nothing.
    for (Ref<Object>& r : hovered_)
        if (Object* o = r.Get(); o && !contains(scratch_, o))
            Execute<IPointerExitHandler>(
                o, d, PointerEvent::Exit,
                [](IPointerExitHandler& h, PointerEventData& e) { h.OnPointerExit(e); });
    for (Ref<Object>& r : scratch_)
        if (Object* o = r.Get(); o && !contains(hovered_, o))
            Execute<IPointerEnterHandler>(
                o, d, PointerEvent::Enter,
                [](IPointerEnterHandler& h, PointerEventData& e) { h.OnPointerEnter(e); });
    // The old chain's storage is reused for the next call, which clears it first.
    hovered_.swap(scratch_);
    d.pointerEnter = target;
}

} // namespace eng
