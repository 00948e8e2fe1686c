#include "src/screens/LevelCompletedDialog.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "src/game/GMgr.h"
#include "src/persistence/PlayerShopPreviewPlatform.h"
#include "src/persistence/Storage.h"
#include "src/screens/ScreenLoadTransition.h"

#include <string>

namespace Halvio {

void LevelCompletedDialog::Initialize() {
    if (PlayerShopPreviewPlatform* preview = PlayerShopPreviewPlatform::Instance()) preview->EnableForLevelCompleted();
    CompletedLevelNumber = Storage::LevelTotal.Value() - 2;
    const GMgr* gm = GMgr::Instance();
    if (eng::Text* t = coinsEarnedText.Get()) t->SetText("+" + std::to_string(gm ? gm->CollectedCoins : 0));
    if (eng::Text* t = stageText.Get()) t->SetText("Stage " + std::to_string(CompletedLevelNumber + 1) + " completed");
}

void LevelCompletedDialog::OutAnimationEnded() {
    BaseDialog::OutAnimationEnded();
    if (PlayerShopPreviewPlatform* preview = PlayerShopPreviewPlatform::Instance()) preview->DisableCamera();
}

void LevelCompletedDialog::ContinueClicked() {
    if (finishing_) return;
    finishing_ = true;
    if (GMgr* gm = GMgr::Instance()) {
        banked_ = gm->CollectedCoins;
        Storage::Coins.Increase(gm->CollectedCoins);
    }
    FinishDialog();
}

void LevelCompletedDialog::FinishDialog() {
    if (ScreenLoadTransition* cover = ScreenLoadTransition::Instance()) cover->Show();
    eng::Ref<LevelCompletedDialog> self(this);
    eng::tween::Sequence()
        .InsertCallback(kLoadDelay,
                        [self] {
                            LevelCompletedDialog* d = self.Get();
                            GMgr* gm = GMgr::Instance();
                            if (gm) gm->ResetState();
                            if (d) d->Hide(false);
                            if (gm) gm->LoadLevel();
                        })
        .SetLink(GetObject().SelfRef());
}

} // namespace Halvio
