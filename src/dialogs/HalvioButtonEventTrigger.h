// The event trigger of a HalvioButton: the engine's per-event action lists, with presses and
// releases filtered. A press under Controls' input lock is dropped before any action runs; a
// release runs the pointer-up actions (the button's bound handler) only outside the lock, inside
// the button's hit rectangle, and when the press was not cancelled by dragging out.
#pragma once

#include "engine/ui/EventTrigger.h"

namespace Halvio {

class HalvioButton;

class HalvioButtonEventTrigger : public eng::EventTrigger {
  public:
    bool ClickCancelled() const { return clickCancelled_; }
    void SetClickCancelled(bool cancelled) { clickCancelled_ = cancelled; }
    HalvioButton* Button() const { return button_.Get(); }

    void OnPointerDown(eng::PointerEventData& d) override;
    void OnPointerUp(eng::PointerEventData& d) override;

  protected:
    void Awake() override;

  private:
    eng::Ref<HalvioButton> button_;
    bool clickCancelled_ = false;
};

} // namespace Halvio
