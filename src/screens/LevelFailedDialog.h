// Ends a lost level. Its continue covers the screen and, 0.4 s later, resets the game manager,
// closes and loads the level again (the same one: the level counters move only on a win).
#pragma once

#include "src/dialogs/BaseDialog.h"

namespace Halvio {

class LevelFailedDialog : public BaseDialog {
  public:
    static constexpr float kReloadDelay = 0.4f; // seconds after the press

    void OnCreate() override {}
    float AnimationOutTime() const override { return 0.1f; }
    // Bound to the continue button. Later presses (the cover already blocks them) do nothing.
    void ContinueClicked();

  private:
    bool continued_ = false;
};

} // namespace Halvio
