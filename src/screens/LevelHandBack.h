// How the level dialogs hand the game back: cover the screen at once, then, `delay` seconds later,
// reset the game manager, close the dialog and load the level (the same one after a failure, the
// next one after a win).
#pragma once

namespace Halvio {

class BaseDialog;

void HandBackToLevel(BaseDialog& dialog, float delay);

} // namespace Halvio
