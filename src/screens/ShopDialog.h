// The plate-skin shop. Two pages on a paging scroll view: "Normal" (skins 0..8, a roll costs
// Storage::SKIN_COST_NORMAL) and "Epic" (9..14, Storage::SKIN_COST_EPIC). The player cannot pick
// a skin to buy: the buy button pays the page's price and rolls one of the page's locked skins
// with a slot-machine run of 15 ticks; a rewarded advert gives the same roll for free. Tapping an
// unlocked skin puts it on. A 3D preview of the plate stands behind the dialog while it is open.
//
//   ShopDialog::Open();      // the HUD's skins button: made, prepared and shown
//
// Money is safe: the coins, the prize's unlock and its selection are written in one store
// transaction the moment the roll is paid; the ticks that follow are only its presentation, so a
// kill at any moment leaves either the coins or the skin, never neither and never both.
//
// Sections: [Template] [Opening] [Handlers] [Rolls] [State]
#pragma once

#include "src/dialogs/BaseDialog.h"

#include <array>
#include <string>
#include <vector>

namespace eng {
class PagingScrollView;
class Text;
} // namespace eng

namespace Halvio {

class ColorButton;
class HalvioButton;
class ShopSkinButton;

class ShopDialog : public BaseDialog {
  public:
    static constexpr int kRollTicks = 15;
    static constexpr float kTickSpacing = 0.135f; // seconds (0.15 − 0.015)
    static constexpr float kLastTick = 1.89f;     // 14 × kTickSpacing
    static constexpr float kButtonBack = kLastTick + 0.3f;
    static constexpr float kPrizeShown = kLastTick + 0.5f;
    static constexpr int kMaxDrawsPerTick = 101;

    // [SECTION] Template
    std::vector<eng::Ref<ShopSkinButton>> buttonsPlate; // in skin order: the i-th shows skin i
    std::vector<eng::Ref<ShopSkinButton>> buttonsPlateNormal;
    std::vector<eng::Ref<ShopSkinButton>> buttonsPlateEpic;
    std::vector<eng::Ref<ShopSkinButton>> allButtons;
    eng::Ref<eng::Text> title;
    eng::Ref<eng::PagingScrollView> pageScroll;
    eng::Ref<eng::Object> unlockButton;
    eng::Ref<HalvioButton> unlockButtonBase;
    eng::Ref<ColorButton> unlockButtonColor;
    eng::Ref<eng::Text> coinsText;

    // [SECTION] Opening
    // The entry the HUD's skins button calls; null without a dialog manager or template.
    static ShopDialog* Open();
    void OnCreate() override {}
    float AnimationInTime() const override { return 0.25f; }
    float AnimationOutTime() const override { return 0.15f; }
    // The shop covers the screen itself and leaves the preview's band clear; a dimmed background
    // would grey the preview, which draws below every canvas.
    bool ShowDialogBackground() const override { return false; }
    void InAnimationEnded() override;
    void OutAnimationEnded() override;
    void Initialize();

    // [SECTION] Handlers (template bindings)
    void OnSkinButtonClicked(ShopSkinButton& button);
    void UnlockSkinClicked();
    void UnlockRandomAd();
    void ContinueClicked();
    void RefreshCoins();
    void SelectRollButton(int index);
    void FadeMoneyError();

    // [SECTION] Rolls
    enum class RollOutcome { Rolled, NothingLocked, TooFewCoins, Busy };
    // What UnlockSkinClicked does, with its answer.
    RollOutcome TryRoll();
    // Takes `price` coins (0 for the advert's roll), unlocks and selects `prize`, all in one store
    // transaction. False, and nothing written, when the coins do not reach the price.
    static bool PayAndUnlock(int price, int prize);
    // The 15 picks of a roll over `locked` (non-empty): uniform, never the previous pick twice in a
    // row while another entry can be drawn within kMaxDrawsPerTick draws.
    std::array<int, kRollTicks> DrawTicks(const std::vector<int>& locked);

    // [SECTION] State
    int TargetStartingPage = 0;
    bool UnlockingRandomForAd = false;
    bool Rolling() const { return rolling_; }
    const std::vector<int>& LastTicks() const { return lastTicks_; }
    int CurrentPage() const;
    int GetCostOnCurrentPage() const;
    // Skin ids still locked on a page (0 Normal, 1 Epic), in list order.
    std::vector<int> LockedOnPage(int page) const;

  private:
    void OnScrollPageChanged(int screen);
    void RefreshBuyButton(int screen);
    void RefreshButtons();
    void FinishRoll(int prize);

    double dialogInitTime = 0;
    bool rolling_ = false;
    std::vector<int> lastTicks_;
};

} // namespace Halvio
