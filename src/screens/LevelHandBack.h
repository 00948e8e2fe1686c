// How the level dialogs hand the game back: cover the screen at once, then, `delay` seconds later,
// reset the game manager, close the dialog, load the level (the same one after a failure, the
// next one after a win) and run `afterLoad` (the level-completed dialog's interstitial step).
#pragma once

#include <functional>

namespace Halvio {

class BaseDialog;

void HandBackToLevel(BaseDialog& dialog, float delay, std::function<void()> afterLoad = {});

} // namespace Halvio
