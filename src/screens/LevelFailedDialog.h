// Ends a lost level and says why: how many balls went into the wrong basket and how many fell
// off the track. Its continue covers the screen and, 0.4 s later, resets the game manager,
// closes and loads the level again (the same one: the level counters move only on a win).
#pragma once

#include "src/dialogs/BaseDialog.h"

#include <string>

namespace eng {
class Text;
}

namespace Halvio {

class LevelFailedDialog : public BaseDialog {
  public:
    static constexpr float kReloadDelay = 0.4f; // seconds after the press

    // The message under the title; keeps the template's own words when no miss was counted.
    eng::Ref<eng::Text> reasonText;

    // "3 balls in the wrong basket", "1 ball fell off the track", one line per cause that
    // happened; "" when neither did.
    static std::string ReasonText(int wrongBasket, int fellOff);

    // Writes the reason from the misses the track counted in the level being left.
    void OnCreate() override;
    float AnimationOutTime() const override { return 0.1f; }
    // Bound to the continue button. Later presses (the cover already blocks them) do nothing.
    void ContinueClicked();

  private:
    bool continued_ = false;
};

} // namespace Halvio
