// Shown at every level load until the player has pressed its continue once.
#pragma once

#include "src/dialogs/BaseDialog.h"

namespace Halvio {

class TutorialDialog : public BaseDialog {
  public:
    void OnCreate() override {}
    float AnimationInTime() const override { return 0.01f; }
    float AnimationOutTime() const override { return 0.3f; }
    // Stores that the tutorial is done and closes.
    void ContinueClicked();
};

} // namespace Halvio
