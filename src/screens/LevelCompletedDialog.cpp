#include "src/screens/LevelCompletedDialog.h"

#include "engine/ui/Text.h"
#include "src/game/GMgr.h"
#include "src/persistence/PlayerShopPreviewPlatform.h"
#include "src/persistence/Storage.h"
#include "src/screens/LevelHandBack.h"

#include <string>

namespace Halvio {

void LevelCompletedDialog::Initialize() {
    if (PlayerShopPreviewPlatform* preview = PlayerShopPreviewPlatform::Instance())
        preview->EnableForLevelCompleted();
    CompletedLevelNumber = Storage::LevelTotal.Value() - 2;
    const GMgr* gm = GMgr::Instance();
    if (eng::Text* t = coinsEarnedText.Get()) t->SetText("+" + std::to_string(gm ? gm->CollectedCoins : 0));
    if (eng::Text* t = stageText.Get())
        t->SetText("Stage " + std::to_string(CompletedLevelNumber + 1) + " completed");
}

void LevelCompletedDialog::OutAnimationEnded() {
    BaseDialog::OutAnimationEnded();
    if (PlayerShopPreviewPlatform* preview = PlayerShopPreviewPlatform::Instance()) preview->DisableCamera();
}

void LevelCompletedDialog::ContinueClicked() {
    if (finishing_) return;
    finishing_ = true;
    // The win already paid the coins collected by then; only a change since (a multiplier) is
    // paid now, so a run that dies between the two neither loses nor doubles them.
    if (GMgr* gm = GMgr::Instance()) {
        gm->BankCollectedCoins();
        banked_ = gm->BankedCoins();
    }
    FinishDialog();
}

void LevelCompletedDialog::FinishDialog() {
    HandBackToLevel(*this, kLoadDelay);
}

} // namespace Halvio
