#include "src/screens/LevelHandBack.h"

#include "engine/tween/Tween.h"
#include "src/dialogs/BaseDialog.h"
#include "src/game/GMgr.h"
#include "src/screens/ScreenLoadTransition.h"

namespace Halvio {

void HandBackToLevel(BaseDialog& dialog, float delay) {
    if (ScreenLoadTransition* cover = ScreenLoadTransition::Instance()) cover->Show();
    eng::Ref<BaseDialog> self(&dialog);
    eng::tween::Manager()
        .Sequence()
        .InsertCallback(delay,
                        [self] {
                            BaseDialog* d = self.Get();
                            GMgr* gm = GMgr::Instance();
                            if (gm) gm->ResetState();
                            if (d) d->Hide(false);
                            if (gm) gm->LoadLevel();
                        })
        .SetLink(dialog.GetObject().SelfRef());
}

} // namespace Halvio
