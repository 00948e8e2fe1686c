// The reward screen after a won level, in two phases inside one dialog.
//
//   Prepared  Initialize: the gift (if this level fills the bar) is already stored and worn; the
//             no-thanks choice is hidden until 3 s; every pop-in element at scale 0
//   Phase 1   InAnimationEnded -> ShowPhase1: the level's coins count up; the advert button offers
//             three times as many
//   Banking   CompletePhase1 (no thanks, or the advert's completion): the coins are paid, a burst
//             of coin pictures flies to the counter, the stored total counts up
//   Phase 2   2.1 s later: the gift bar fills by this level's step (20 points per level up to the
//             tenth, then 10)
//   Gift      ContinuePhase2Clicked on a gift level: the gift preview and the collect button
//   Leaving   FinishDialog: the cover, then the shared hand-back (reset, close, load) and, from
//             the third won level on unless the advert was watched, an interstitial
//
// The win already stored the level's coins (GMgr::SaveWin); CompletePhase1 pays only what the
// advert's triple adds, so a kill at any moment never loses or doubles them.
//
// Sections: [Template] [Hooks] [Phases] [Handlers] [State]
#pragma once

#include "engine/core/Routine.h"
#include "src/dialogs/BaseDialog.h"
#include "src/persistence/Storage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Image;
class Slider;
class Text;
} // namespace eng

namespace Halvio {

class HalvioButton;
class UICoinsAnimation;

class LevelCompletedDialog : public BaseDialog {
  public:
    static constexpr float kLoadDelay = 0.4f;     // seconds from FinishDialog to the load
    static constexpr float kNoThanksDelay = 3.0f; // seconds before the no-thanks choice shows
    static constexpr int kAdvertMultiplier = 3;   // the advert button's promise
    static constexpr int kAdvertBurst = 50;       // coin pictures after the advert
    static constexpr int kFirstInterstitialLevel =
        4; // Storage.LevelTotal when leaving, i.e. the third won level

    // [SECTION] Template
    eng::Ref<eng::Text> newSkinProgressValueText;
    eng::Ref<eng::Slider> newSkinProgressSlider;
    eng::Ref<eng::Object> skinUnlockedWrapper1;
    eng::Ref<eng::Text> coinsEarnedText;
    eng::Ref<UICoinsAnimation> uICoinsAnimation;
    std::vector<eng::Ref<eng::Object>> animatedElements1;
    std::vector<eng::Ref<eng::Object>> animatedElements2;
    eng::Ref<eng::Object> coinsAnimationTarget;
    eng::Ref<HalvioButton> buttonPhase1;
    eng::Ref<HalvioButton> buttonPhase2;
    eng::Ref<eng::Object> wrapperPhase1;
    eng::Ref<eng::Object> wrapperPhase2;
    eng::Ref<eng::Object> coinsUpperPanel;
    eng::Ref<eng::Text> coinsUpperValue;
    eng::Ref<eng::Object> giftProgressWrapper;
    eng::Ref<eng::Object> giftPreview;
    eng::Ref<eng::Image> giftPreviewIcon; // shows the gift skin's picture
    eng::Ref<HalvioButton> buttonCollectGift;
    eng::Ref<eng::Object> giftSmokes;
    eng::Ref<eng::Object> giftIcon;
    eng::Ref<eng::Text> buttonAdCoinsAmount;
    eng::Ref<eng::Object> doubleCoinsButton;
    eng::Ref<eng::Object> noThanksButton;
    eng::Ref<eng::Text> noThanksButtonText;
    eng::Ref<HalvioButton> noThanksHalvioButton;

    // [SECTION] Hooks
    void OnCreate() override {}
    float AnimationOutTime() const override { return 0.1f; }
    void InAnimationEnded() override;
    void OutAnimationEnded() override;

    // [SECTION] Phases
    // Called by the game manager before Show(), after the win raised Storage.LevelTotal.
    void Initialize();
    void ShowPhase1();
    void CompletePhase1();
    void HidePhase1();
    void ShowPhase2();

    // [SECTION] Handlers (template bindings)
    void DoubleCoinsAdClicked();
    void ContinuePhase2Clicked();
    void CollectGiftClicked();
    // The whole way out in one call, as a player who declines the advert: takes the coins (if not
    // taken yet) and leaves at once, gift or not. For the developer tools and tests.
    void ContinueClicked();

    // [SECTION] State
    // This level fills the gift bar and a locked skin was found (and stored) for it.
    bool SkinUnlocked = false;
    // Levels completed before this one (Storage.LevelTotal - 2 at Initialize: 0 after the first).
    int CompletedLevelNumber = 0;
    int ProgressPerLevel() const { return PROGRESS_PER_LEVEL; }
    // Gift progress in percent before this level.
    int ProgressBefore() const { return progressBefore_; }
    std::optional<Storage::SkinResult> UnlockedSkin() const { return UnlockedSkinResult; }
    bool AdvertWatched() const { return DoubleCoinsAdWatched; }
    bool Phase1Completed() const { return phase1Completed_; }
    bool Finishing() const { return finishing_; }
    // Coin pictures of the last burst (0 before CompletePhase1).
    int LastBurstAmount() const { return lastBurst_; }
    // The level's coins in Storage.Coins (paid at the win and by CompletePhase1).
    int64_t BankedCoins() const { return banked_; }

    // The burst amount without the advert: 20 pictures for nothing collected, 40 for 100, linear
    // and unclamped beyond.
    static int BurstAmountFor(int collectedCoins);
    // The progress before a level and its step, for N levels completed before it.
    static int ProgressPerLevelFor(int completedLevels) { return completedLevels <= 9 ? 20 : 10; }
    static int ProgressBeforeFor(int completedLevels);
    static bool FillsGiftBar(int completedLevels);

  protected:
    void Update() override;

  private:
    eng::Routine MoneyCounter(int64_t startMoneyValue, int64_t endMoneyValue, eng::Ref<eng::Text> text,
                              float duration, std::string preString);
    static eng::Vec3 RestPosition(eng::Object* o);
    // Each element drops by `drop` UI units and pops back in, 0.3 s after the one before.
    static void PopIn(eng::SequenceHandle& seq, const std::vector<eng::Ref<eng::Object>>& elements,
                      const std::vector<eng::Vec3>& rest, float drop, bool vibrate);
    void StartCounterEffects(int vibrations);
    void CountEarnedCoins();
    void AnimateProgressSlider();
    void FinishDialog();
    // The coin burst (UICoinsAnimation) to coinsAnimationTarget.
    void BurstCoins(int amount);

    int PROGRESS_PER_LEVEL = 20;
    int progressBefore_ = 0;
    std::optional<Storage::SkinResult> UnlockedSkinResult;
    bool DoubleCoinsAdWatched = false;
    bool ContinuePhase2AlreadyClicked = false;
    bool phase1Completed_ = false;
    bool finishing_ = false;
    int lastBurst_ = 0;
    int64_t banked_ = 0;
    eng::RoutineHandle earnedCounter_;
    // Rest positions of the pop-in elements, taken once so that a replay starts from them.
    std::vector<eng::Vec3> rest1_, rest2_;
};

} // namespace Halvio
