/*
 * Runs the skin shop: two pages of skins, a price button and a roll that unlocks a random locked
 * skin. Open creates the dialog, and Initialize covers the HUD, numbers the buttons and hooks up
 * the pages. A roll, paid in coins or by an advert, goes through TryRoll, which draws the ticks
 * and stores the prize before the sequence merely shows them. FinishRoll then puts the prize on
 * and refreshes the labels. rolling_ refuses a second roll, and UnlockingRandomForAd makes the
 * next one free.
 */
#include "src/screens/ShopDialog.h"
#include "engine/ui/Canvas.h"

#include "engine/core/Context.h"
#include "engine/core/Random.h"
#include "engine/store/Store.h"
#include "engine/store/StoreService.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "src/dialogs/DialogMgr.h"
#include "src/dialogs/HalvioButton.h"
#include "src/monetisation/AdManager.h"
#include "src/persistence/Const.h"
#include "src/persistence/PlayerShopPreviewPlatform.h"
#include "src/persistence/Storage.h"
#include "src/persistence/ThemeChanger.h"
#include "src/screens/ColorButton.h"
#include "src/screens/ShopSkinButton.h"
#include "src/screens/UIMgr.h"
#include "src/services/AudioManager.h"
#include "src/services/VibrationMgr.h"

#include <string>

namespace Halvio {

namespace {
void Play(FxType type, float volume, float pitch) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(type, FxPlayMode::FRAME, volume, pitch);
}
} // namespace

// [SECTION] Opening

ShopDialog* ShopDialog::Open() {
    ShopDialog* d = DialogMgr::CreateAndWait<ShopDialog>();
    // Null when no dialog could be created, and the caller gets that null. Set-up comes before
    // Show, so the dialog appears already filled.
    if (d) {
        d->Initialize();
        d->Show();
    }
    return d;
}

namespace {

// The shop covers the screen but leaves the preview's band clear: the HUD would show through it,
// and the banner would sit over the buy buttons.
void CoverHudAndBanner(bool covered) {
    if (UIMgr* ui = UIMgr::Instance())
        if (eng::Canvas* canvas = ui->mainCanvas.Get()) canvas->GetObject().SetActive(!covered);
    // The banner is touched only once the adverts are initialised. OutAnimationEnded undoes both
    // changes by passing false.
    if (AdManager* ads = AdManager::Instance(); ads && ads->Initialized()) ads->ToggleBanner(!covered);
}

} // namespace

void ShopDialog::Initialize() {
    CoverHudAndBanner(true);
    if (PlayerShopPreviewPlatform* preview = PlayerShopPreviewPlatform::Instance()) preview->EnableForShop();
    // Must be set before OnScrollPageChanged is called below, which measures its silent half
    // second from here.
    dialogInitTime = Ctx().GetTime().UnscaledTime();
    const auto& pictures = Constants::Const::Sprites().skinsPlate;
    for (size_t i = 0; i < buttonsPlate.size(); ++i) {
        ShopSkinButton* b = buttonsPlate[i].Get();
        if (!b) continue;
        // A button's place in buttonsPlate becomes its skin number, under which the unlock and the
        // selection are stored. Reordering the list would therefore change what players own.
        b->ButtonIndex = static_cast<int>(i);
        // A button beyond the end of the pictures, or with a null one, keeps the icon it has.
        if (eng::Image* icon = b->icon.Get(); icon && i < pictures.size() && pictures[i])
            icon->sprite = eng::Sprite::FromTexture(pictures[i]);
    }
    RefreshButtons();
    if (eng::PagingScrollView* view = pageScroll.Get()) {
        eng::Ref<ShopDialog> self(this);
        view->AddPageChangedListener([self](int page) {
            if (ShopDialog* d = self.Get()) d->OnScrollPageChanged(page);
        });
    }
    OnScrollPageChanged(CurrentPage());
    const int selected = Storage::SelectedSkinPlate.Value();
    // Skins 0 to 8 belong to the first page and the rest to the second: skin 8 opens page 0, skin
    // 9 opens page 1.
    TargetStartingPage = selected > 8 ? 1 : 0;
    // Overwrites the title just set for the view's current page, which need not be the page of the
    // selected skin.
    if (eng::Text* t = title.Get()) t->SetText(selected < 9 ? "Normal" : "Epic");
}

void ShopDialog::InAnimationEnded() {
    BaseDialog::InAnimationEnded();
    // The move to the selected skin's page waits until the dialog has finished coming in.
    if (eng::PagingScrollView* view = pageScroll.Get()) view->GoToPage(TargetStartingPage);
}

void ShopDialog::OutAnimationEnded() {
    CoverHudAndBanner(false);
    BaseDialog::OutAnimationEnded();
    if (PlayerShopPreviewPlatform* preview = PlayerShopPreviewPlatform::Instance()) preview->DisableCamera();
}

// [SECTION] Pages and labels

int ShopDialog::CurrentPage() const {
    const eng::PagingScrollView* view = pageScroll.Get();
    return view ? view->CurrentPage() : 0;
}

int ShopDialog::GetCostOnCurrentPage() const {
    return CurrentPage() != 0 ? Storage::SKIN_COST_EPIC : Storage::SKIN_COST_NORMAL;
}

// Gives skin numbers, not places on the page, so a result can go straight to storage and
// SelectRollButton. Any page other than 0 counts as the epic one.
std::vector<int> ShopDialog::LockedOnPage(int page) const {
    std::vector<int> out;
    for (const eng::Ref<ShopSkinButton>& r : page != 0 ? buttonsPlateEpic : buttonsPlateNormal)
        if (const ShopSkinButton* b = r.Get(); b && !b->IsUnlocked()) out.push_back(b->ButtonIndex);
    return out;
}

void ShopDialog::OnScrollPageChanged(int screen) {
    // The call from Initialize and the settling of the opening page are silent.
    if (Ctx().GetTime().UnscaledTime() - dialogInitTime > 0.5) Play(FxType::SHOP_TICK, 1, 1);
    if (eng::Text* t = title.Get()) t->SetText(screen == 1 ? "Epic" : "Normal");
    if (PlayerShopPreviewPlatform* preview = PlayerShopPreviewPlatform::Instance()) preview->EnablePlate();
    RefreshBuyButton(screen);
}

void ShopDialog::RefreshBuyButton(int screen) {
    // With nothing locked on the page there is nothing to sell, so the button goes away entirely.
    // Too few coins only change its look.
    if (eng::Object* o = unlockButton.Get()) o->SetActive(!LockedOnPage(screen).empty());
    const int price = GetCostOnCurrentPage();
    if (ColorButton* c = unlockButtonColor.Get()) {
        c->SetText(std::to_string(price));
        c->ToggleActive(Storage::Coins.Value() >= price);
    }
}

void ShopDialog::RefreshButtons() {
    for (const eng::Ref<ShopSkinButton>& r : allButtons)
        if (ShopSkinButton* b = r.Get()) {
            b->Refresh();
            // Clears the frame a roll leaves behind, so this also ends the highlight of the last
            // tick.
            b->SetRollFrame(false);
        }
    RefreshCoins();
    if (UIMgr* ui = UIMgr::Instance()) ui->RefreshCoins();
}

void ShopDialog::RefreshCoins() {
    if (eng::Text* t = coinsText.Get()) t->SetText(std::to_string(Storage::Coins.Value()));
}

void ShopDialog::SelectRollButton(int index) {
    // Sets the frame on the match and clears it on the others, so successive ticks seem to move
    // one frame.
    for (const eng::Ref<ShopSkinButton>& r : allButtons)
        if (ShopSkinButton* b = r.Get()) b->SetRollFrame(b->ButtonIndex == index);
}

void ShopDialog::FadeMoneyError() {
    eng::Text* t = coinsText.Get();
    if (!t) return;
    // Stops an earlier flash, so that repeated presses do not leave two tints working on the same
    // label. A full flash takes 0.4 s: 0.2 to red and 0.2 back to white.
    eng::tween::Manager().Kill(t);
    eng::Ref<eng::Text> ref(t);
    eng::tween::Tint(*t, {1, 0, 0, 1}, 0.2f).OnComplete([ref] {
        if (eng::Text* label = ref.Get()) eng::tween::Tint(*label, {1, 1, 1, 1}, 0.2f);
    });
}

// [SECTION] Handlers

void ShopDialog::OnSkinButtonClicked(ShopSkinButton& button) {
    // A locked skin cannot be put on by tapping it; in this dialog it is unlocked by a roll.
    if (!button.IsUnlocked()) return;
    Storage::SelectedSkinPlate.SetValue(button.ButtonIndex);
    Play(FxType::SHOP_TICK, 0.3f, 1);
    RefreshButtons();
    if (ThemeChanger* theme = ThemeChanger::Instance()) theme->UpdatePlayerTheme();
}

void ShopDialog::UnlockSkinClicked() {
    TryRoll();
}

void ShopDialog::UnlockRandomAd() {
    // An advert watched on a page with nothing left to roll would pay nothing.
    if (rolling_ || LockedOnPage(CurrentPage()).empty()) return;
    eng::Ref<ShopDialog> self(this);
    AdManager::ShowRV(RewardedAdType::SHOP_RANDOM_SKIN, [self] {
        ShopDialog* d = self.Get();
        if (!d) return;
        // Must be set before the call below, because TryRoll reads it to make the price 0 and
        // clears it after paying.
        d->UnlockingRandomForAd = true;
        d->UnlockSkinClicked();
        Play(FxType::SHOP_WIN, 1, 1);
    });
}

void ShopDialog::ContinueClicked() {
    Hide(false);
}

// [SECTION] Rolls

bool ShopDialog::PayAndUnlock(int price, int prize) {
    const int coins = Storage::Coins.Value();
    if (coins < price) return false;
    // Coins, unlock and selection are written within one transaction, so that the payment and the
    // prize belong together. With 700 coins and a price of 500, 200 remain; a free roll leaves the
    // coins unwritten.
    eng::StoreTransaction tx(eng::StoreService::Current());
    if (price > 0) Storage::Coins.SetValue(coins - price);
    Storage::SkinUnlockedPlate[prize] = true;
    Storage::SelectedSkinPlate.SetValue(prize);
    return tx.Commit();
}

// Picks the skins the frame visits. `locked` must not be empty, which TryRoll checks first. A pick
// equal to the previous tick is drawn again so that the frame visibly moves, but only up to
// kMaxDrawsPerTick draws. With a single locked skin every draw is the same, and that limit is what
// ends the loop.
std::array<int, ShopDialog::kRollTicks> ShopDialog::DrawTicks(const std::vector<int>& locked) {
    std::array<int, kRollTicks> ticks{};
    eng::Random& random = Ctx().GetRandom();
    const int n = static_cast<int>(locked.size());
    for (int i = 0; i < kRollTicks; ++i) {
        int pick = locked[static_cast<size_t>(random.Range(0, n))];
        for (int draws = 1; i > 0 && pick == ticks[static_cast<size_t>(i - 1)] && draws < kMaxDrawsPerTick;
             ++draws)
            pick = locked[static_cast<size_t>(random.Range(0, n))];
        ticks[static_cast<size_t>(i)] = pick;
    }
    return ticks;
}

ShopDialog::RollOutcome ShopDialog::TryRoll() {
    if (rolling_) return RollOutcome::Busy;
    const std::vector<int> locked = LockedOnPage(CurrentPage());
    if (locked.empty()) {
        // Drops the free roll, so that it is not carried over to a later press on another page.
        UnlockingRandomForAd = false;
        return RollOutcome::NothingLocked;
    }
    const int price = UnlockingRandomForAd ? 0 : GetCostOnCurrentPage();
    if (Storage::Coins.Value() < price) {
        Play(FxType::FAIL, 1, 1.5f);
        VibrationMgr::VibrateTransient(0.6f, 0.3f);
        FadeMoneyError();
        return RollOutcome::TooFewCoins;
    }
    const std::array<int, kRollTicks> ticks = DrawTicks(locked);
    // The last tick is the prize, so the frame comes to rest on the skin that was won.
    const int prize = ticks.back();
    // Paid and stored before the first tick, so closing the shop during the show loses neither the
    // skin nor its selection.
    if (!PayAndUnlock(price, prize)) return RollOutcome::TooFewCoins;
    UnlockingRandomForAd = false;
    rolling_ = true;
    lastTicks_.assign(ticks.begin(), ticks.end());
    // Off until the ticks are nearly done; a release over the switched-off button still calls
    // UnlockSkinClicked, which rolling_ refuses.
    if (HalvioButton* b = unlockButtonBase.Get()) b->SetButtonEnabled(false);

    auto& tweens = eng::tween::Manager();
    eng::Ref<ShopDialog> self(this);
    eng::SequenceHandle seq = tweens.Sequence();
    for (int i = 0; i < kRollTicks; ++i) {
        const int pick = ticks[static_cast<size_t>(i)];
        // Ticks come 0.135 s apart: the first at 0 s, the fifth at 0.54 s. The pick is copied into
        // each callback, as `ticks` is gone by the time they run.
        seq.InsertCallback(static_cast<float>(i) * 0.15f - static_cast<float>(i) * 0.015f, [self, pick] {
            if (ShopDialog* d = self.Get()) d->SelectRollButton(pick);
            VibrationMgr::Vibrate(VibrationType::MediumImpact);
            Play(FxType::SHOP_TICK, 1, 1);
        });
    }
    seq.InsertCallback(kButtonBack, [self] {
        ShopDialog* d = self.Get();
        if (!d) return;
        if (HalvioButton* b = d->unlockButtonBase.Get()) b->SetButtonEnabled(true);
        // Cleared together with the button's return, so a press is accepted again as soon as the
        // button looks ready.
        d->rolling_ = false;
    });
    seq.InsertCallback(kPrizeShown, [self, prize] {
        if (ShopDialog* d = self.Get()) d->FinishRoll(prize);
    });
    seq.SetLink(GetObject().SelfRef());
    return RollOutcome::Rolled;
}

void ShopDialog::FinishRoll(int prize) {
    // Stored when paid; a skin tapped during the ticks gives way to the prize, which is put on.
    Storage::SelectedSkinPlate.SetValue(prize);
    // Comes after the selection is stored, so the buttons show the prize as chosen. It also brings
    // the coin labels up to date with the price paid at the start.
    RefreshButtons();
    if (ThemeChanger* theme = ThemeChanger::Instance()) theme->UpdatePlayerTheme();
    VibrationMgr::Vibrate(VibrationType::HeavyImpact);
    Play(FxType::SHOP_WIN, 1, 1);
    // RefreshButtons leaves the buy button alone, yet the prize may have been the page's last
    // locked skin, or the coins may no longer reach the price.
    RefreshBuyButton(CurrentPage());
}

} // namespace Halvio
