/*
 * Gates the base class's action lists; clickCancelled_ carries a drag-out, reported by the button,
 * from the press to its release.
 */
#include "src/dialogs/HalvioButtonEventTrigger.h"

#include "src/dialogs/HalvioButton.h"
#include "src/runner/Controls.h"

namespace Halvio {

namespace {
bool InputLocked() {
    const Controls* c = Controls::Instance();
    return c && c->InputLocked;
}
} // namespace

void HalvioButtonEventTrigger::Awake() {
    button_ = eng::Ref<HalvioButton>(GetComponent<HalvioButton>());
}

void HalvioButtonEventTrigger::OnPointerDown(eng::PointerEventData& d) {
    if (InputLocked()) return;
    // Cleared at each accepted press, or one drag-out would block the clicks that follow.
    clickCancelled_ = false;
    eng::EventTrigger::OnPointerDown(d);
}

void HalvioButtonEventTrigger::OnPointerUp(eng::PointerEventData& d) {
    const HalvioButton* b = button_.Get();
    if (InputLocked() || !b || !b->IsTouchInBounds() || clickCancelled_) return;
    eng::EventTrigger::OnPointerUp(d);
}

} // namespace Halvio
