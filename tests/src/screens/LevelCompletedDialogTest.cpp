// The level-completed dialog through real wins of the headless game: the gift bar's arithmetic,
// which wins give a skin (and that it was locked and is now worn), the coins banked with and
// without the tripling advert, the late no-thanks choice, and when an interstitial is asked for.
#include "src/screens/LevelCompletedDialog.h"

#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/dialogs/HalvioButton.h"
#include "src/game/GMgr.h"
#include "src/monetisation/AdManager.h"
#include "src/persistence/Const.h"
#include "src/persistence/PlayerShopPreviewPlatform.h"
#include "src/persistence/Storage.h"
#include "src/persistence/ThemeChanger.h"
#include "tests/src/support/ButtonPresses.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Halvio {
namespace {

using test::GameWorld;

TEST(LevelCompletedGift, ProgressStepsAndGiftLevels) {
    struct Row {
        int completedBefore; // levels completed before the won one
        int step, before;
        bool fills;
    };
    for (Row r : {Row{0, 20, 0, false}, Row{3, 20, 60, false}, Row{4, 20, 80, true}, Row{5, 20, 0, false},
                  Row{9, 20, 80, true}, Row{10, 10, 0, false}, Row{18, 10, 80, false}, Row{19, 10, 90, true},
                  Row{20, 10, 0, false}, Row{29, 10, 90, true}}) {
        EXPECT_EQ(LevelCompletedDialog::ProgressPerLevelFor(r.completedBefore), r.step) << r.completedBefore;
        EXPECT_EQ(LevelCompletedDialog::ProgressBeforeFor(r.completedBefore), r.before) << r.completedBefore;
        EXPECT_EQ(LevelCompletedDialog::FillsGiftBar(r.completedBefore), r.fills) << r.completedBefore;
    }
}

TEST(LevelCompletedGift, BurstGrowsWithTheCoinsUnclamped) {
    struct Row {
        int collected, burst;
    };
    for (Row r : {Row{0, 20}, Row{30, 26}, Row{100, 40}, Row{200, 60}})
        EXPECT_EQ(LevelCompletedDialog::BurstAmountFor(r.collected), r.burst) << r.collected;
}

// The main scene from a given store, winning levels for real (GMgr::FinishGameWin) and answering
// the dialog as a player would.
class Wins {
  public:
    explicit Wins(int levelTotal = 1) {
        game.Store().SetInt("tutorial_done", 1);
        if (levelTotal != 1) game.Store().SetInt("levelTotal", levelTotal);
    }
    GameWorld game;

    void Load() {
        game.LoadMainScene();
        ASSERT_TRUE(game.RunUntil(Loaded, 10.0f));
        // A run from the start-up scenes has an ad manager; its interstitial answer is logged.
        game.World().CreateObject("AdManager").AddComponent<AdManager>();
    }
    static bool Loaded() {
        return GMgr::Instance() && !GMgr::Instance()->IsLoading() && GMgr::Instance()->CurrentLevel();
    }
    static LevelCompletedDialog* Dialog() {
        GMgr* gm = GMgr::Instance();
        if (!gm) return nullptr;
        auto all = gm->GetObject().GetWorld().FindObjectsOfType<LevelCompletedDialog>();
        return all.empty() ? nullptr : all.front();
    }
    // Wins the current level with `coins` collected; the dialog is up with its in animation done.
    LevelCompletedDialog* Win(int coins) {
        GMgr& gm = *GMgr::Instance();
        gm.CollectedCoins = coins;
        gm.FinishGameWin(0);
        if (!game.RunUntil([] { return Dialog() && Dialog()->IsActive(); }, 5.0f)) return nullptr;
        game.RunSeconds(0.3f);
        return Dialog();
    }
    // Phase 2 up and its bar animation over.
    void TakeCoins(LevelCompletedDialog& d) {
        d.CompletePhase1();
        game.RunSeconds(2.2f + 1.1f + 1.6f);
    }
    // A tap in the middle of a button, through the screen.
    void Tap(const eng::Ref<HalvioButton>& button) {
        ASSERT_TRUE(button && button->IsActiveAndEnabled());
        game.Input().Script().Click(test::ScreenCentre(*button));
        game.RunFrames(3);
    }
    // Phase 2 is up: the continue button, and on a gift level the collect button after it.
    void Leave(LevelCompletedDialog& d) {
        Tap(d.buttonPhase2);
        if (d.SkinUnlocked) {
            EXPECT_FALSE(d.Finishing()) << "the gift shows first";
            game.RunSeconds(0.3f);
            Tap(d.buttonCollectGift);
        }
        EXPECT_TRUE(d.Finishing());
        game.RunSeconds(0.5f);
        ASSERT_TRUE(game.RunUntil(Loaded, 10.0f));
        ASSERT_EQ(Dialog(), nullptr);
    }
    int Interstitials() {
        int n = 0;
        for (const eng::LogLine& l : game.ctx.GetLog().Recent())
            if (l.text.find("Interstitial") != std::string::npos) ++n;
        game.ctx.GetLog().ClearRecent();
        return n;
    }
};

std::vector<int> UnlockedSkins() {
    std::vector<int> out;
    for (int id = 0; id < Storage::PLATE_SKIN_COUNT; ++id)
        if (Storage::SkinUnlockedPlate[id]) out.push_back(id);
    return out;
}

// Ten wins from a fresh store: a gift after the fifth and the tenth, each a skin that was locked
// and is now unlocked, selected and on the plate; every win banks its coins once; interstitials
// from the third win on.
TEST(LevelCompletedDialogTest, TenWinsFromAFreshStoreGiveTwoGifts) {
    Wins w;
    w.Load();
    w.Interstitials();
    const eng::MaterialPtr plate = ThemeChanger::Instance()->PlayerPlate;
    std::vector<int> giftLevels;
    for (int level = 1; level <= 10; ++level) {
        const std::vector<int> before = UnlockedSkins();
        const int coinsBefore = Storage::Coins.Value();
        LevelCompletedDialog* d = w.Win(30);
        ASSERT_NE(d, nullptr) << "level " << level;
        EXPECT_EQ(d->CompletedLevelNumber, level - 1);
        if (d->SkinUnlocked) {
            giftLevels.push_back(level);
            const int id = d->UnlockedSkin()->id;
            EXPECT_EQ(std::count(before.begin(), before.end(), id), 0) << "skin " << id << " was locked";
            EXPECT_TRUE(Storage::SkinUnlockedPlate[id]);
            EXPECT_EQ(Storage::SelectedSkinPlate.Value(), id) << "worn before the dialog shows";
            EXPECT_EQ(plate->GetTexture("_BaseMap"),
                      Constants::Const::Sprites().skinsPlate[static_cast<size_t>(id)]);
            EXPECT_EQ(UnlockedSkins().size(), before.size() + 1);
        } else {
            EXPECT_EQ(UnlockedSkins(), before) << "level " << level;
        }

        w.TakeCoins(*d);
        EXPECT_EQ(Storage::Coins.Value(), coinsBefore + 30) << "level " << level;
        EXPECT_EQ(d->LastBurstAmount(), 26);
        const int expectedText = d->ProgressBefore() + d->ProgressPerLevel();
        EXPECT_EQ(d->newSkinProgressValueText->text, std::to_string(expectedText) + "%");
        EXPECT_NEAR(d->newSkinProgressSlider->Value(),
                    0.1f + 0.9f * static_cast<float>(expectedText) / 100.0f, 1e-4f);
        w.Leave(*d);
        EXPECT_EQ(w.Interstitials(), level >= 3 ? 1 : 0) << "leaving level " << level;
    }
    EXPECT_EQ(giftLevels, (std::vector<int>{5, 10}));
    EXPECT_EQ(Storage::LevelTotal.Value(), 11);
}

// The first phase of the first win, frame by frame: the count-up, the late no-thanks choice, the
// advert's label, the bar's floor.
TEST(LevelCompletedDialogTest, FirstWinCountsUpAndHoldsBackNoThanks) {
    Wins w;
    w.Load();
    LevelCompletedDialog* d = w.Win(30);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->buttonAdCoinsAmount->text, "90");
    EXPECT_EQ(d->newSkinProgressValueText->text, "0%");
    EXPECT_FLOAT_EQ(d->newSkinProgressSlider->Value(), 0.1f) << "an empty bar shows its floor";
    EXPECT_FALSE(d->SkinUnlocked);

    w.game.RunSeconds(0.3f);
    const std::string midCount = d->coinsEarnedText->text;
    EXPECT_NE(midCount, "+30") << "still counting";
    EXPECT_EQ(midCount.rfind('+', 0), 0u) << midCount;
    w.game.RunSeconds(1.0f);
    EXPECT_EQ(d->coinsEarnedText->text, "+30");

    // The win itself (1 s before the dialog) and its in animation took about 1.5 s of the 3 s.
    EXPECT_FALSE(d->noThanksHalvioButton->ButtonEnabled());
    EXPECT_FLOAT_EQ(d->noThanksButtonText->color.a, 0.0f);
    w.game.RunSeconds(2.5f);
    EXPECT_TRUE(d->noThanksHalvioButton->ButtonEnabled());
    EXPECT_NEAR(d->noThanksButtonText->color.a, 0.7f, 1e-3f);
}

// Won level 3 (the first that would ask for an interstitial) with the advert: three times the
// coins, the big burst, and no interstitial on leaving.
TEST(LevelCompletedDialogTest, TheAdvertTriplesTheCoinsAndSparesTheInterstitial) {
    Wins w(3);
    w.game.Store().SetInt("coins_new", 100);
    w.Load();
    w.Interstitials();
    LevelCompletedDialog* d = w.Win(30);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Storage::Coins.Value(), 130) << "the win paid the level's coins";
    d->DoubleCoinsAdClicked(); // a desktop grants the reward at once
    EXPECT_TRUE(d->AdvertWatched());
    EXPECT_TRUE(d->Phase1Completed());
    EXPECT_EQ(Storage::Coins.Value(), 190);
    EXPECT_EQ(GMgr::Instance()->CollectedCoins, 90);
    EXPECT_EQ(d->LastBurstAmount(), 50);
    EXPECT_FALSE(d->doubleCoinsButton->ActiveSelf());
    EXPECT_FALSE(d->noThanksButton->ActiveSelf());
    d->DoubleCoinsAdClicked();
    d->CompletePhase1();
    EXPECT_EQ(Storage::Coins.Value(), 190) << "paid once";
    w.game.RunSeconds(1.5f);
    EXPECT_EQ(d->coinsEarnedText->text, "+90");
    w.game.RunSeconds(0.7f);
    EXPECT_EQ(d->coinsUpperValue->text, "190") << "the stored total counted up from 100";
    w.game.RunSeconds(2.5f);
    w.Leave(*d);
    EXPECT_EQ(w.Interstitials(), 0);

    // The same level without the advert asks for one.
    LevelCompletedDialog* next = w.Win(10);
    ASSERT_NE(next, nullptr);
    w.TakeCoins(*next);
    EXPECT_EQ(Storage::Coins.Value(), 200);
    w.Leave(*next);
    EXPECT_EQ(w.Interstitials(), 1);
}

// A gift level with every skin already unlocked gives nothing, and the phase-2 button leaves.
TEST(LevelCompletedDialogTest, NoGiftWhenEverySkinIsUnlocked) {
    Wins w(5);
    for (int id = 0; id < Storage::PLATE_SKIN_COUNT; ++id)
        w.game.Store().SetInt("skin_unlocked_plate" + std::to_string(id), 1);
    w.game.Store().SetInt("skin_selected_plate", 3);
    w.Load();
    LevelCompletedDialog* d = w.Win(5);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->CompletedLevelNumber, 4);
    EXPECT_FALSE(d->SkinUnlocked);
    EXPECT_FALSE(d->UnlockedSkin().has_value());
    EXPECT_EQ(Storage::SelectedSkinPlate.Value(), 3);
    w.TakeCoins(*d);
    EXPECT_EQ(d->newSkinProgressValueText->text, "100%");
    d->ContinuePhase2Clicked();
    EXPECT_TRUE(d->Finishing());
    EXPECT_FALSE(d->buttonCollectGift->GetObject().ActiveSelf());
}

// The gift level shows the gift and its collect button only once the phase-2 button is pressed;
// pressing it early silences the ticks but the text still climbs to its end.
TEST(LevelCompletedDialogTest, GiftShowsOnContinueAndCollectLeaves) {
    Wins w(5);
    w.Load();
    LevelCompletedDialog* d = w.Win(5);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->SkinUnlocked);
    EXPECT_TRUE(PlayerShopPreviewPlatform::Instance()->wrapperLevelCompleted->ActiveSelf());
    EXPECT_FALSE(PlayerShopPreviewPlatform::Instance()->wrapperShop->ActiveSelf());
    d->CompletePhase1();
    w.game.RunSeconds(2.2f + 1.1f + 0.2f); // the bar has just started
    d->ContinuePhase2Clicked();
    EXPECT_FALSE(d->Finishing());
    EXPECT_TRUE(d->giftPreview->ActiveSelf());
    EXPECT_FALSE(d->giftProgressWrapper->ActiveSelf());
    EXPECT_TRUE(d->buttonCollectGift->GetObject().ActiveSelf());
    w.game.RunSeconds(1.5f);
    EXPECT_EQ(d->newSkinProgressValueText->text, "100%");
    d->CollectGiftClicked();
    EXPECT_TRUE(d->Finishing());
    w.game.RunSeconds(0.5f);
    ASSERT_TRUE(w.game.RunUntil(Wins::Loaded, 10.0f));
    EXPECT_FALSE(PlayerShopPreviewPlatform::Instance()->cam->ActiveSelf())
        << "the preview is off once it closed";
}

// [SECTION] Presses through the screen

// Each button of the dialog, in the phase it shows in, presses like every other button of the game:
// it shrinks while held and answers only a clean tap, not one dragged out nor one under the input
// lock.
TEST(LevelCompletedDialogTest, ItsButtonsPressLikeTheRest) {
    struct Row {
        const char* what;
        std::function<void(Wins&, LevelCompletedDialog&)> reach; // brings the button on screen
        std::function<HalvioButton*(LevelCompletedDialog&)> button;
        std::function<bool(LevelCompletedDialog&)> answered;
    };
    const Row rows[] = {
        {"the advert", [](Wins& w, LevelCompletedDialog&) { w.game.RunSeconds(1.5f); },
         [](LevelCompletedDialog& d) { return d.doubleCoinsButton->GetComponent<HalvioButton>(); },
         [](LevelCompletedDialog& d) { return d.AdvertWatched(); }},
        {"no thanks", [](Wins& w, LevelCompletedDialog&) { w.game.RunSeconds(3.0f); },
         [](LevelCompletedDialog& d) { return d.noThanksHalvioButton.Get(); },
         [](LevelCompletedDialog& d) { return d.Phase1Completed(); }},
        {"continue", [](Wins& w, LevelCompletedDialog& d) { w.TakeCoins(d); },
         [](LevelCompletedDialog& d) { return d.buttonPhase2.Get(); },
         [](LevelCompletedDialog& d) { return d.Finishing(); }},
    };
    for (const Row& r : rows) {
        Wins w;
        w.Load();
        LevelCompletedDialog* d = w.Win(30);
        ASSERT_NE(d, nullptr) << r.what;
        r.reach(w, *d);
        HalvioButton* b = r.button(*d);
        ASSERT_NE(b, nullptr) << r.what;
        test::ExpectPressFeel(
            w.game, *b, [&] { return r.answered(*d); }, r.what);
    }
}

// A player who hammers the buttons is paid once and leaves once: the phase-1 choice hides itself
// on its first tap, and the cover the way out shows takes the taps that follow on continue.
TEST(LevelCompletedDialogTest, HammeringTheButtonsPaysAndLeavesOnce) {
    Wins w(3);
    w.game.Store().SetInt("coins_new", 100);
    w.Load();
    w.Interstitials();
    LevelCompletedDialog* d = w.Win(30);
    ASSERT_NE(d, nullptr);
    w.game.RunSeconds(3.0f);
    ASSERT_TRUE(d->noThanksHalvioButton->ButtonEnabled());
    auto hammer = [&](HalvioButton& b) {
        const eng::Vec2 at = test::ScreenCentre(b) + eng::Vec2{20, 5};
        for (int i = 0; i < 4; ++i)
            w.game.Input().Script().Click(at).Wait(2);
        w.game.RunFrames(16);
    };
    hammer(*d->noThanksHalvioButton);
    EXPECT_TRUE(d->Phase1Completed());
    EXPECT_FALSE(d->noThanksHalvioButton->ButtonEnabled());
    EXPECT_FALSE(d->AdvertWatched());
    EXPECT_EQ(Storage::Coins.Value(), 130);
    EXPECT_EQ(d->LastBurstAmount(), 26);

    w.game.RunSeconds(2.2f + 1.1f + 1.6f);
    hammer(*d->buttonPhase2);
    EXPECT_TRUE(d->Finishing());
    EXPECT_FALSE(d->buttonPhase2->ButtonEnabled());
    w.game.RunSeconds(0.5f);
    ASSERT_TRUE(w.game.RunUntil(Wins::Loaded, 10.0f));
    EXPECT_EQ(Wins::Dialog(), nullptr);
    EXPECT_EQ(w.Interstitials(), 1);
    EXPECT_EQ(Storage::Coins.Value(), 130);
}

} // namespace
} // namespace Halvio
