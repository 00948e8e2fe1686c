/*
 * Drives the reward screen as a chain of timed sequences, with coins and gift stored before the
 * animation that shows them. Initialize must run first: it fixes the gift progress, stores a won
 * skin, scales the pop-in elements to 0 and records their rest positions, which ShowPhase1 and
 * ShowPhase2 then animate from. CompletePhase1 pays the coins and schedules the move to phase 2;
 * FinishDialog hands back to the level. The flags phase1Completed_ and finishing_ make those two
 * steps run once however often they are reached. Delayed callbacks hold a Ref to the dialog and
 * look it up again before touching it.
 */
#include "src/screens/LevelCompletedDialog.h"

#include "engine/core/Context.h"
#include "engine/platform/Input.h"
#include "engine/store/Store.h"
#include "engine/store/StoreService.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "src/dialogs/HalvioButton.h"
#include "src/game/GMgr.h"
#include "src/monetisation/AdManager.h"
#include "src/persistence/Const.h"
#include "src/persistence/PlayerShopPreviewPlatform.h"
#include "src/persistence/ThemeChanger.h"
#include "src/screens/LevelHandBack.h"
#include "src/screens/UICoinsAnimation.h"
#include "src/screens/UIMgr.h"
#include "src/services/AudioManager.h"
#include "src/services/VibrationMgr.h"
#include "src/util/HalvioMathUtils.h"

#include <algorithm>
#include <cmath>

namespace Halvio {

namespace {

void SetActive(const eng::Ref<eng::Object>& o, bool active) {
    if (eng::Object* p = o.Get()) p->SetActive(active);
}
// Takes a component reference and switches the object that carries it. For a Ref<eng::Object> the
// plain overload above wins, because a non-template function is preferred on an equal match.
template <class C> void SetActive(const eng::Ref<C>& c, bool active) {
    if (C* p = c.Get()) p->GetObject().SetActive(active);
}
void SetButtonOn(const eng::Ref<HalvioButton>& b, bool enabled) {
    if (HalvioButton* p = b.Get()) p->SetButtonEnabled(enabled);
}
void SetScale(const eng::Ref<eng::Object>& o, float s) {
    if (eng::Object* p = o.Get()) p->GetTransform().SetLocalScale({s, s, s});
}
void SetText(const eng::Ref<eng::Text>& t, std::string text) {
    if (eng::Text* p = t.Get()) p->SetText(std::move(text));
}
void Play(FxType type, float volume, float pitch) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(type, FxPlayMode::FRAME, volume, pitch);
}
GMgr* Game() {
    return GMgr::Instance();
}
int Collected() {
    const GMgr* gm = Game();
    return gm ? gm->CollectedCoins : 0;
}

} // namespace

// [SECTION] Gift arithmetic

int LevelCompletedDialog::ProgressBeforeFor(int completedLevels) {
    // The bar restarts every 100 / p levels, so the remainder counts the levels already in it.
    // With 7 completed, p is 20 and steps is 5: 7 % 5 = 2, giving 40 percent. With 12, p is 10 and
    // steps is 10, giving 20 percent. A negative count is treated as 0.
    const int p = ProgressPerLevelFor(completedLevels);
    const int steps = 100 / p;
    return p * (std::max(completedLevels, 0) % steps);
}

bool LevelCompletedDialog::FillsGiftBar(int completedLevels) {
    const int steps = 100 / ProgressPerLevelFor(completedLevels);
    // True on the last step of a bar: 4 and 9 completed levels with steps of 20, then 19 and 29
    // with steps of 10. Negative counts are refused.
    return completedLevels >= 0 && completedLevels % steps == steps - 1;
}

int LevelCompletedDialog::BurstAmountFor(int collectedCoins) {
    // The cast drops the fraction: 3 coins map to 20.6 and give 20 pictures, 50 coins give 30.
    return static_cast<int>(HalvioMathUtils::Map(static_cast<float>(collectedCoins), 0, 100, 20, 40));
}

// [SECTION] Pop-ins

// UI elements rest at their authored anchored position (a transform's position is laid out from it
// only once the element is first active, and phase 2 starts hidden).
eng::Vec3 LevelCompletedDialog::RestPosition(eng::Object* o) {
    if (!o) return {};
    if (const auto* rect = o->GetComponent<eng::RectTransform>())
        return {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
    return o->GetTransform().LocalPosition();
}

// Adds the entrance of a list of elements to seq. Each starts `drop` units below its rest
// position, then rises in 0.5 s while scaling to 1 in 0.3 s. The start time comes from the index,
// so the third element begins at 0.6 s, and an empty reference leaves its time slot unused.
void LevelCompletedDialog::PopIn(eng::SequenceHandle& seq, const std::vector<eng::Ref<eng::Object>>& elements,
                                 const std::vector<eng::Vec3>& rest, float drop, bool vibrate) {
    auto& tweens = eng::tween::Manager();
    for (size_t i = 0; i < elements.size(); ++i) {
        eng::Object* o = elements[i].Get();
        if (!o) continue;
        eng::Transform& t = o->GetTransform();
        // The recorded rest position is preferred because, during a replay, the element's current
        // position may be partway through a move. The current one serves only when the list is
        // shorter than the elements.
        const eng::Vec3 e = i < rest.size() ? rest[i] : RestPosition(o);
        const float at = static_cast<float>(i) * 0.3f;
        // Tweens from an earlier run are stopped before the position is set, or they would go on
        // writing to the same transform alongside the new ones.
        tweens.Kill(&t);
        if (auto* rect = o->GetComponent<eng::RectTransform>()) {
            tweens.Kill(rect);
            rect->anchoredPosition = {e.x, e.y - drop};
            seq.Insert(at, eng::tween::AnchorPos(*rect, {e.x, e.y}, 0.5f));
        } else {
            t.SetLocalPosition(e - eng::Vec3{0, drop, 0});
            seq.Insert(at, tweens.LocalMove(t, e, 0.5f));
        }
        seq.Insert(at, tweens.Scale(t, 1.0f, 0.3f));
        if (vibrate) seq.InsertCallback(at, [] { VibrationMgr::VibrateTransient(0.3f, 0.3f); });
    }
}

// [SECTION] Hooks

void LevelCompletedDialog::InAnimationEnded() {
    BaseDialog::InAnimationEnded();
    ShowPhase1();
}

void LevelCompletedDialog::OutAnimationEnded() {
    BaseDialog::OutAnimationEnded();
    if (PlayerShopPreviewPlatform* preview = PlayerShopPreviewPlatform::Instance()) preview->DisableCamera();
}

void LevelCompletedDialog::Update() {
    BaseDialog::Update();
    // A developer's replay of the first phase's entrance.
    if (const eng::Input* input = Ctx().Find<eng::Input>(); input && input->GetKeyDown(eng::Key::Y))
        ShowPhase1();
}

// [SECTION] Phases

void LevelCompletedDialog::Initialize() {
    if (PlayerShopPreviewPlatform* preview = PlayerShopPreviewPlatform::Instance())
        preview->EnableForLevelCompleted();
    // The win has already raised LevelTotal. After the third win it reads 4, which gives 2
    // completed levels, a step of 20 and a start of 40, so this level takes the bar to 60 percent.
    CompletedLevelNumber = Storage::LevelTotal.Value() - 2;
    PROGRESS_PER_LEVEL = ProgressPerLevelFor(CompletedLevelNumber);
    progressBefore_ = ProgressBeforeFor(CompletedLevelNumber);

    // The no-thanks choice comes late, so the advert is the first thing the player weighs.
    if (eng::Text* t = noThanksButtonText.Get()) t->color = {1, 1, 1, 0};
    SetButtonOn(noThanksHalvioButton, false);
    {
        // The callback captures these two references, not the dialog, so it needs nothing from
        // `this` when it runs.
        eng::Ref<eng::Text> text = noThanksButtonText;
        eng::Ref<HalvioButton> button = noThanksHalvioButton;
        eng::tween::Manager()
            .Sequence()
            .InsertCallback(kNoThanksDelay,
                            [text, button] {
                                if (eng::Text* t = text.Get()) eng::tween::Fade(*t, 0.7f, 1.0f);
                                SetButtonOn(button, true);
                            })
            .SetLink(GetObject().SelfRef());
    }

    // Widened to 64 bits before the multiplication, so the product cannot overflow int.
    SetText(buttonAdCoinsAmount, std::to_string(static_cast<int64_t>(Collected()) * kAdvertMultiplier));

    const float start = static_cast<float>(progressBefore_) / 100.0f;
    if (eng::Slider* s = newSkinProgressSlider.Get())
        s->SetValue(start < 0.1f ? 0.1f : std::min(start, 1.0f));
    SetText(newSkinProgressValueText, std::to_string(progressBefore_) + "%");

    // So far this only says that the bar fills. The block at the end of Initialize clears it again
    // when there is no skin left to give, and the level then runs as one without a gift.
    SkinUnlocked = FillsGiftBar(CompletedLevelNumber);
    SetActive(skinUnlockedWrapper1, false);

    for (auto* list : {&animatedElements1, &animatedElements2})
        for (const eng::Ref<eng::Object>& o : *list)
            SetScale(o, 0);
    // Cleared first so that a second Initialize does not append to the old lists. Indices must
    // match animatedElements1 and animatedElements2, so an empty reference still adds an entry
    // (the zero vector).
    rest1_.clear();
    rest2_.clear();
    for (const eng::Ref<eng::Object>& o : animatedElements1)
        rest1_.push_back(RestPosition(o.Get()));
    for (const eng::Ref<eng::Object>& o : animatedElements2)
        rest2_.push_back(RestPosition(o.Get()));
    SetScale(coinsUpperPanel, 0);
    SetText(coinsEarnedText, "0");

    SetActive(wrapperPhase1, true);
    SetActive(wrapperPhase2, false);
    SetActive(buttonPhase2, true);
    SetActive(buttonCollectGift, false);
    SetActive(giftProgressWrapper, true);
    SetActive(giftPreview, false);

    if (SkinUnlocked) {
        UnlockedSkinResult = Storage::GetRandomSkinToUnlock();
        if (!UnlockedSkinResult) {
            SkinUnlocked = false;
        } else {
            // Unlocked and worn together: a kill in between must not leave a skin that was given
            // but not put on, or the other way round.
            const int id = UnlockedSkinResult->id;
            eng::StoreTransaction tx(eng::StoreService::Current());
            Storage::SkinUnlockedPlate[id] = true;
            Storage::SelectedSkinPlate.SetValue(id);
            tx.Commit();
            if (PlayerShopPreviewPlatform* preview = PlayerShopPreviewPlatform::Instance())
                preview->EnablePlate();
            if (ThemeChanger* theme = ThemeChanger::Instance()) theme->UpdatePlayerTheme();
            const auto& pictures = Constants::Const::Sprites().skinsPlate;
            // An id beyond the picture list leaves the icon's sprite as it is.
            if (eng::Image* icon = giftPreviewIcon.Get(); icon && id < static_cast<int>(pictures.size()))
                icon->sprite = eng::Sprite::FromTexture(pictures[static_cast<size_t>(id)]);
        }
    }
}

void LevelCompletedDialog::ShowPhase1() {
    auto& tweens = eng::tween::Manager();
    eng::SequenceHandle seq = tweens.Sequence();
    PopIn(seq, animatedElements1, rest1_, 100, true);
    eng::Ref<LevelCompletedDialog> self(this);
    seq.InsertCallback(0.3f, [self] {
        LevelCompletedDialog* d = self.Get();
        if (!d) return;
        d->CountEarnedCoins();
        d->StartCounterEffects(5);
    });
    seq.SetLink(GetObject().SelfRef());
}

void LevelCompletedDialog::CountEarnedCoins() {
    // One count on the label at a time: the advert's recount replaces the first one.
    StopRoutine(earnedCounter_);
    // Collected() is read now and passed by value, so a running count does not follow a later
    // change to CollectedCoins. That is why the advert path calls this again after tripling.
    earnedCounter_ = StartRoutine(MoneyCounter(0, Collected(), coinsEarnedText, 1.0f, "+"));
}

void LevelCompletedDialog::StartCounterEffects(int vibrations) {
    Play(FxType::MONEY_COUNTER, 1, 1);
    StartRoutine(VibrationMgr::VibrateContinously(VibrationType::LightImpact, vibrations, 0.2f, 0));
}

void LevelCompletedDialog::CompletePhase1() {
    // Switching the buttons off below stops their press, not a release over them: a switched-off
    // button still runs its handler, so paying twice is refused here.
    if (phase1Completed_) return;
    phase1Completed_ = true;
    SetButtonOn(buttonPhase1, false);
    SetActive(buttonPhase1, false);
    SetButtonOn(noThanksHalvioButton, false);

    GMgr* gm = Game();
    int burst = 0;
    // The order from here on matters: triple, then bank, then read the stored total.
    // DoubleCoinsAdWatched must be set before the call, since it decides between the tripled coins
    // with a fixed burst and the plain amount.
    if (DoubleCoinsAdWatched) {
        if (gm) gm->CollectedCoins *= kAdvertMultiplier;
        burst = kAdvertBurst;
    } else {
        burst = BurstAmountFor(Collected());
    }
    // The win paid the level's coins already; this pays what the advert added (nothing otherwise).
    if (gm) {
        gm->BankCollectedCoins();
        banked_ = gm->BankedCoins();
    }
    BurstCoins(burst);

    // The upper counter runs over the whole level's coins, not just what was paid here. With 500
    // stored before the level and 40 collected, the win made it 540; the advert raises 40 to 120
    // and the total to 620, so the count goes from 620 - 120 = 500 to 620.
    const int64_t coinsEnd = Storage::Coins.Value();
    const int64_t coinsStart = std::max<int64_t>(0, coinsEnd - Collected());
    SetText(coinsUpperValue, std::to_string(coinsStart));
    if (UIMgr* ui = UIMgr::Instance()) ui->RefreshCoins();

    auto& tweens = eng::tween::Manager();
    eng::Ref<LevelCompletedDialog> self(this);
    eng::SequenceHandle seq = tweens.Sequence();
    if (eng::Object* panel = coinsUpperPanel.Get()) {
        seq.Insert(0.5f, tweens.Scale(panel->GetTransform(), 1.0f, 0.3f));
        seq.Insert(2.3f, tweens.Scale(panel->GetTransform(), 0.0f, 0.2f));
    }
    // The count starts at 1.0 s, once the panel has finished growing (0.5 s + 0.3 s), and ends at
    // about 1.8 s, before the panel shrinks at 2.3 s. Changing one of these times means checking
    // the others.
    seq.InsertCallback(1.0f, [self, coinsStart, coinsEnd] {
        if (LevelCompletedDialog* d = self.Get()) {
            d->StartRoutine(d->MoneyCounter(coinsStart, coinsEnd, d->coinsUpperValue, 0.8f, ""));
            d->StartRoutine(VibrationMgr::VibrateContinously(VibrationType::LightImpact, 4, 0.2f, 0));
        }
    });
    seq.InsertCallback(1.7f, [self] {
        if (LevelCompletedDialog* d = self.Get()) d->HidePhase1();
    });
    seq.InsertCallback(2.1f, [self] {
        if (LevelCompletedDialog* d = self.Get()) d->ShowPhase2();
    });
    seq.SetLink(GetObject().SelfRef());
}

void LevelCompletedDialog::HidePhase1() {
    auto& tweens = eng::tween::Manager();
    eng::SequenceHandle seq = tweens.Sequence();
    // Element i starts shrinking at i * 0.15 s and takes 0.3 s. CompletePhase1 calls ShowPhase2,
    // which switches the whole wrapper off, 0.4 s after this begins.
    for (size_t i = 0; i < animatedElements1.size(); ++i)
        if (eng::Object* o = animatedElements1[i].Get())
            seq.Insert(static_cast<float>(i) * 0.15f, tweens.Scale(o->GetTransform(), 0.0f, 0.3f));
    seq.SetLink(GetObject().SelfRef());
}

void LevelCompletedDialog::ShowPhase2() {
    SetActive(wrapperPhase1, false);
    SetActive(wrapperPhase2, true);
    eng::SequenceHandle seq = eng::tween::Manager().Sequence();
    PopIn(seq, animatedElements2, rest2_, 150, false);
    Play(FxType::PROGRESS_TICK, 0.5f, 1.5f);
    eng::Ref<LevelCompletedDialog> self(this);
    seq.InsertCallback(1.1f, [self] {
        if (LevelCompletedDialog* d = self.Get()) d->AnimateProgressSlider();
    });
    seq.SetLink(GetObject().SelfRef());
}

void LevelCompletedDialog::AnimateProgressSlider() {
    auto& tweens = eng::tween::Manager();
    const int s = progressBefore_, p = PROGRESS_PER_LEVEL;
    // The target is mapped into 0.1 to 1, so that a low value still shows some bar: 40 + 20 = 60
    // percent puts the slider at 0.64, and 100 percent at 1.
    if (eng::Slider* slider = newSkinProgressSlider.Get())
        eng::tween::Value(*slider, HalvioMathUtils::Map(static_cast<float>(s + p) / 100.0f, 0, 1, 0.1f, 1),
                          1.5f);
    eng::Ref<LevelCompletedDialog> self(this);
    eng::SequenceHandle seq = tweens.Sequence();
    for (int i = 0; i < 10; ++i)
        seq.InsertCallback(static_cast<float>(i) * 0.1f, [self, s, p, i] {
            LevelCompletedDialog* d = self.Get();
            if (!d) return;
            // p is 20 or 10, so p / 10 divides evenly and the tenth label lands on s + p: from 40
            // with a step of 20 it reads 42, 44 and so on up to 60. Pressing continue silences the
            // ticks, but the labels run on.
            SetText(d->newSkinProgressValueText, std::to_string(s + (i + 1) * (p / 10)) + "%");
            if (!d->ContinuePhase2AlreadyClicked)
                Play(FxType::PROGRESS_TICK, 1, 1 + 0.1f * static_cast<float>(i));
        });
    // Timed with the last label, which reads 100% on a gift level.
    if (SkinUnlocked)
        seq.InsertCallback(0.9f, [self] {
            LevelCompletedDialog* d = self.Get();
            if (!d) return;
            SetActive(d->skinUnlockedWrapper1, true);
            Play(FxType::SHOP_WIN, 1, 1.3f);
            if (eng::Object* icon = d->giftIcon.Get())
                eng::tween::Manager()
                    .Scale(icon->GetTransform(), 1.1f, 1.0f)
                    .SetEase(eng::Ease::InOutSine)
                    .SetLoops(-1, eng::LoopType::Yoyo);
            SetActive(d->giftSmokes, true);
        });
    seq.SetLink(GetObject().SelfRef());
}

// [SECTION] Handlers

void LevelCompletedDialog::DoubleCoinsAdClicked() {
    if (phase1Completed_) return;
    eng::Ref<LevelCompletedDialog> self(this);
    AdManager::ShowRV(RewardedAdType::LEVELCOMPLETE_DOUBLE_COINS, [self] {
        LevelCompletedDialog* d = self.Get();
        // Checked again because the advert takes time: the dialog may be gone, or its coins
        // already taken another way.
        if (!d || d->phase1Completed_) return;
        d->DoubleCoinsAdWatched = true;
        d->CompletePhase1();
        SetActive(d->doubleCoinsButton, false);
        SetActive(d->noThanksButton, false);
        d->CountEarnedCoins();
        d->StartCounterEffects(5);
    });
}

void LevelCompletedDialog::ContinuePhase2Clicked() {
    if (finishing_) return;
    ContinuePhase2AlreadyClicked = true;
    // Without a gift this press leaves the dialog. With one, it swaps the continue button for the
    // collect button and the progress bar for the preview, and CollectGiftClicked leaves instead.
    if (!SkinUnlocked) {
        FinishDialog();
        return;
    }
    auto& tweens = eng::tween::Manager();
    SetActive(buttonPhase2, false);
    if (HalvioButton* b = buttonCollectGift.Get()) {
        eng::Transform& t = b->GetTransform();
        b->GetObject().SetActive(true);
        t.SetLocalScale({0, 0, 0});
        tweens.Scale(t, 1.0f, 0.3f);
    }
    SetActive(giftProgressWrapper, false);
    if (eng::Object* g = giftPreview.Get()) {
        g->SetActive(true);
        g->GetTransform().SetLocalScale({0, 0, 0});
        tweens.Scale(g->GetTransform(), 1.0f, 0.7f).SetEase(eng::Ease::OutBack);
    }
    Play(FxType::SKIN_UNLOCK_LEVELCOMPLETED, 1, 1);
}

void LevelCompletedDialog::CollectGiftClicked() {
    FinishDialog();
}

void LevelCompletedDialog::ContinueClicked() {
    // Does nothing if the coins were taken already. Otherwise it banks them, so FinishDialog finds
    // phase1Completed_ set and skips its own banking.
    CompletePhase1();
    ContinuePhase2AlreadyClicked = true;
    FinishDialog();
}

void LevelCompletedDialog::FinishDialog() {
    if (finishing_) return;
    finishing_ = true;
    // Leaving without taking the coins still pays them (the win did); the counters stay right.
    if (!phase1Completed_) {
        if (GMgr* gm = Game()) {
            gm->BankCollectedCoins();
            banked_ = gm->BankedCoins();
        }
    }
    SetButtonOn(buttonPhase2, false);
    SetButtonOn(buttonCollectGift, false);
    // Copied to a local so that the hand-back's callback carries the value itself and does not
    // read the dialog.
    const bool advertWatched = DoubleCoinsAdWatched;
    HandBackToLevel(*this, kLoadDelay, [advertWatched] {
        if (Storage::LevelTotal.Value() >= kFirstInterstitialLevel && !advertWatched)
            AdManager::ShowInterstitial();
    });
}

// [SECTION] Coins

eng::Routine LevelCompletedDialog::MoneyCounter(int64_t startMoneyValue, int64_t endMoneyValue,
                                                eng::Ref<eng::Text> text, float duration,
                                                std::string preString) {
    // The text reference and prefix are taken by value because the coroutine outlives the call
    // that starts it. The first write shows the start value; counting 0 to 40 over 1 s, the label
    // reads 10 after 0.25 s. A duration of 0 skips the loop and shows the end value at once.
    float timer = 0;
    while (timer < duration) {
        const float t = std::clamp(timer / duration, 0.0f, 1.0f);
        const auto v = static_cast<int64_t>(static_cast<float>(startMoneyValue) +
                                            t * static_cast<float>(endMoneyValue - startMoneyValue));
        if (eng::Text* label = text.Get()) label->SetText(preString + HalvioMathUtils::FormatNumber(v));
        co_await eng::NextFrame{};
        timer += Ctx().GetTime().DeltaTime();
    }
    // Written from the exact integer, since the loop stops short of the end and interpolates in
    // float.
    if (eng::Text* label = text.Get())
        label->SetText(preString + HalvioMathUtils::FormatNumber(endMoneyValue));
}

void LevelCompletedDialog::BurstCoins(int amount) {
    lastBurst_ = amount;
    UICoinsAnimation* burst = uICoinsAnimation.Get();
    eng::Object* target = coinsAnimationTarget.Get();
    if (burst && target) burst->Animate(target->GetTransform(), amount);
}

} // namespace Halvio
