// The reward screen after a won level, in its first, plain form: it shows the coins earned in the
// level and one continue. The win already stored the counters and the coins; continuing pays any
// coins the level gained since (GMgr::BankCollectedCoins), covers the screen and, 0.4 s later,
// resets the game manager, closes and loads the next level.
#pragma once

#include "src/dialogs/BaseDialog.h"

#include <cstdint>

namespace eng {
class Text;
}

namespace Halvio {

class LevelCompletedDialog : public BaseDialog {
  public:
    static constexpr float kLoadDelay = 0.4f; // seconds after the press

    eng::Ref<eng::Text> coinsEarnedText;
    eng::Ref<eng::Text> stageText;

    void OnCreate() override {}
    float AnimationOutTime() const override { return 0.1f; }
    void OutAnimationEnded() override;

    // Called by the game manager before Show().
    void Initialize();
    // Bound to the continue button; later presses do nothing.
    void ContinueClicked();
    // Levels completed before this one (Storage.LevelTotal - 2 at Initialize: 0 after the first).
    int CompletedLevelNumber = 0;
    // The level's coins in Storage.Coins once ContinueClicked ran (paid at the win or by it).
    int64_t BankedCoins() const { return banked_; }

  private:
    void FinishDialog();
    bool finishing_ = false;
    int64_t banked_ = 0;
};

} // namespace Halvio
