#include "src/screens/LevelFailedDialog.h"

#include "src/screens/LevelHandBack.h"

namespace Halvio {

void LevelFailedDialog::ContinueClicked() {
    if (continued_) return;
    continued_ = true;
    HandBackToLevel(*this, kReloadDelay);
}

} // namespace Halvio
