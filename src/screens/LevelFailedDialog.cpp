#include "src/screens/LevelFailedDialog.h"

#include "engine/tween/Tween.h"
#include "src/game/GMgr.h"
#include "src/screens/ScreenLoadTransition.h"

namespace Halvio {

void LevelFailedDialog::ContinueClicked() {
    if (continued_) return;
    continued_ = true;
    if (ScreenLoadTransition* cover = ScreenLoadTransition::Instance()) cover->Show();
    eng::Ref<LevelFailedDialog> self(this);
    eng::tween::Sequence()
        .InsertCallback(kReloadDelay,
                        [self] {
                            LevelFailedDialog* d = self.Get();
                            GMgr* gm = GMgr::Instance();
                            if (gm) gm->ResetState();
                            if (d) d->Hide(false);
                            if (gm) gm->LoadLevel();
                        })
        .SetLink(GetObject().SelfRef());
}

} // namespace Halvio
