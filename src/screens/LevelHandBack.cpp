/*
 * Puts up the cover, then schedules one tween callback that resets the game, closes the dialog and
 * loads the level behind it.
 */
#include "src/screens/LevelHandBack.h"

#include "engine/tween/Tween.h"
#include "src/dialogs/BaseDialog.h"
#include "src/game/GMgr.h"
#include "src/screens/ScreenLoadTransition.h"

namespace Halvio {

void HandBackToLevel(BaseDialog& dialog, float delay, std::function<void()> afterLoad) {
    if (ScreenLoadTransition* cover = ScreenLoadTransition::Instance()) cover->Show();
    // Held as a Ref and tested again when the callback fires, because the dialog may be gone once
    // `delay` has passed.
    eng::Ref<BaseDialog> self(&dialog);
    eng::tween::Manager()
        .Sequence()
        .InsertCallback(delay,
                        [self, afterLoad = std::move(afterLoad)] {
                            BaseDialog* d = self.Get();
                            GMgr* gm = GMgr::Instance();
                            if (gm) gm->ResetState();
                            if (d) d->Hide(false);
                            if (gm) gm->LoadLevel();
                            // Runs last, and even when there is no game manager.
                            if (afterLoad) afterLoad();
                        })
        .SetLink(dialog.GetObject().SelfRef());
}

} // namespace Halvio
