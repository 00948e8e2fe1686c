// The skin shop in the headless main scene: prices per page, rolls that pay and unlock together,
// the slot-machine ticks, refusals (too few coins, nothing left to roll), the advert's free roll,
// selecting skins, and the content check that refuses a shop without its fifteen entries.
#include "src/screens/ShopDialog.h"

#include "engine/store/Store.h"
#include "engine/store/StoreService.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/dialogs/HalvioButton.h"
#include "src/game/GMgr.h"
#include "src/persistence/Const.h"
#include "src/persistence/PlayerShopPreviewPlatform.h"
#include "src/persistence/Storage.h"
#include "src/persistence/ThemeChanger.h"
#include "src/screens/ColorButton.h"
#include "src/screens/ShopSkinButton.h"
#include "tests/src/support/ButtonPresses.h"
#include "tests/src/support/GameFixture.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Halvio {
namespace {

using test::GameWorld;

class Shop {
  public:
    // Skins unlocked besides 0, the selected skin and the coins, before the scene loads.
    Shop(int coins, std::vector<int> unlocked = {}, int selected = 0) {
        eng::Store& s = game.Store();
        s.SetInt("tutorial_done", 1);
        s.SetInt("coins_new", coins);
        for (int id : unlocked)
            s.SetInt("skin_unlocked_plate" + std::to_string(id), 1);
        s.SetInt("skin_selected_plate", selected);
    }
    GameWorld game;
    ShopDialog* d = nullptr;

    void Open() {
        game.LoadMainScene();
        ASSERT_TRUE(game.RunUntil(
            [] {
                return GMgr::Instance() && !GMgr::Instance()->IsLoading() && GMgr::Instance()->CurrentLevel();
            },
            10.0f));
        d = ShopDialog::Open();
        ASSERT_NE(d, nullptr);
        game.RunSeconds(0.8f); // in animation and the scroll to the starting page
    }
    void GoToPage(int page) {
        d->pageScroll->GoToPage(page, false);
        game.Frame();
    }
    std::string Price() const { return d->unlockButtonColor->texts.front()->text; }
    bool Affordable() const { return d->unlockButtonColor->IsActiveLook(); }
    bool BuyShown() const { return d->unlockButton->ActiveSelf(); }
};

TEST(ShopDialogTest, OpensOnThePageOfTheSelectedSkin) {
    Shop s(0, {10}, 10);
    s.Open();
    EXPECT_EQ(s.d->CurrentPage(), 1);
    EXPECT_EQ(s.d->title->text, "Epic");
    EXPECT_TRUE(PlayerShopPreviewPlatform::Instance()->cam->ActiveSelf());
    EXPECT_TRUE(PlayerShopPreviewPlatform::Instance()->wrapperShop->ActiveSelf());
    EXPECT_FALSE(PlayerShopPreviewPlatform::Instance()->wrapperLevelCompleted->ActiveSelf());
    // Every entry shows its own skin's picture.
    const auto& pictures = Constants::Const::Sprites().skinsPlate;
    ASSERT_EQ(s.d->buttonsPlate.size(), 15u);
    for (size_t i = 0; i < s.d->buttonsPlate.size(); ++i) {
        EXPECT_EQ(s.d->buttonsPlate[i]->ButtonIndex, static_cast<int>(i));
        EXPECT_EQ(s.d->buttonsPlate[i]->icon->sprite.texture, pictures[i]) << i;
    }
    s.d->ContinueClicked();
    s.game.RunSeconds(0.5f);
    EXPECT_FALSE(PlayerShopPreviewPlatform::Instance()->cam->ActiveSelf());
}

// The price and the look of the buy button follow the page and the balance.
TEST(ShopDialogTest, PricesPerPageAndAffordability) {
    struct Row {
        int coins, page;
        const char* price;
        bool affordable;
    };
    for (Row r : {Row{999, 0, "1000", false}, Row{1000, 0, "1000", true}, Row{4999, 1, "5000", false},
                  Row{5000, 1, "5000", true}}) {
        Shop s(r.coins);
        s.Open();
        s.GoToPage(r.page);
        EXPECT_EQ(s.d->GetCostOnCurrentPage(),
                  r.page == 0 ? Storage::SKIN_COST_NORMAL : Storage::SKIN_COST_EPIC);
        EXPECT_EQ(s.Price(), r.price) << r.coins;
        EXPECT_EQ(s.Affordable(), r.affordable) << r.coins << " on page " << r.page;
        EXPECT_EQ(s.d->title->text, r.page == 0 ? "Normal" : "Epic");
    }
}

TEST(ShopDialogTest, TooFewCoinsTakesNothingAndFlashesTheBalance) {
    Shop s(999);
    s.Open();
    s.d->UnlockSkinClicked();
    EXPECT_EQ(s.d->TryRoll(), ShopDialog::RollOutcome::TooFewCoins);
    EXPECT_FALSE(s.d->Rolling());
    EXPECT_EQ(Storage::Coins.Value(), 999);
    EXPECT_EQ(s.d->LockedOnPage(0).size(), 8u) << "nothing unlocked";
    s.game.RunSeconds(0.2f);
    const eng::Color c = s.d->coinsText->color;
    EXPECT_GT(c.r, 0.9f);
    EXPECT_LT(c.g, 0.2f) << "the balance turns red";
    s.game.RunSeconds(0.3f);
    EXPECT_GT(s.d->coinsText->color.g, 0.9f) << "and back to white";
}

// A paid roll: the coins, the unlock and the selection are in the store at once; the ticks hop
// over the page's locked skins, never the same one twice in a row; the labels catch up at 2.39 s.
TEST(ShopDialogTest, APaidRollPaysAndUnlocksAtOnceAndShowsItLater) {
    Shop s(1500, {1, 5});
    s.Open();
    const std::vector<int> locked = s.d->LockedOnPage(0);
    ASSERT_EQ(locked, (std::vector<int>{2, 3, 4, 6, 7, 8}));
    ASSERT_EQ(s.d->TryRoll(), ShopDialog::RollOutcome::Rolled);
    const std::vector<int> ticks = s.d->LastTicks();
    ASSERT_EQ(ticks.size(), 15u);
    for (size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_NE(std::count(locked.begin(), locked.end(), ticks[i]), 0) << "tick " << i;
        if (i > 0) {
            EXPECT_NE(ticks[i], ticks[i - 1]) << "tick " << i;
        }
    }
    const int prize = ticks.back();
    EXPECT_EQ(Storage::Coins.Value(), 500);
    EXPECT_TRUE(Storage::SkinUnlockedPlate[prize]);
    EXPECT_EQ(Storage::SelectedSkinPlate.Value(), prize);
    EXPECT_EQ(s.d->coinsText->text, "1500") << "the label waits for the end of the roll";
    EXPECT_FALSE(s.d->unlockButtonBase->ButtonEnabled());
    EXPECT_EQ(s.d->TryRoll(), ShopDialog::RollOutcome::Busy);

    s.game.RunSeconds(0.2f); // past the second tick
    int framed = 0;
    for (const auto& b : s.d->allButtons)
        if (b->RollFrameShown()) {
            ++framed;
            EXPECT_EQ(b->ButtonIndex, ticks[1]);
        }
    EXPECT_EQ(framed, 1);

    s.game.RunSeconds(2.1f); // 2.3 s: the button is back, the prize not shown yet
    EXPECT_TRUE(s.d->unlockButtonBase->ButtonEnabled());
    EXPECT_EQ(s.d->coinsText->text, "1500");
    s.game.RunSeconds(0.15f);
    EXPECT_EQ(s.d->coinsText->text, "500");
    for (const auto& b : s.d->allButtons)
        EXPECT_FALSE(b->RollFrameShown()) << b->ButtonIndex;
    EXPECT_TRUE(s.d->buttonsPlate[static_cast<size_t>(prize)]->selectedFrame->GetObject().ActiveSelf());
    EXPECT_EQ(ThemeChanger::Instance()->PlayerPlate->GetTexture("_BaseMap"),
              Constants::Const::Sprites().skinsPlate[static_cast<size_t>(prize)]);
    EXPECT_FALSE(s.Affordable()) << "500 coins no longer buy a roll";
}

TEST(ShopDialogTest, TheEpicPageCostsFiveThousand) {
    Shop s(6000);
    s.Open();
    s.GoToPage(1);
    ASSERT_EQ(s.d->TryRoll(), ShopDialog::RollOutcome::Rolled);
    const int prize = s.d->LastTicks().back();
    EXPECT_GE(prize, 9);
    EXPECT_LE(prize, 14);
    EXPECT_EQ(Storage::Coins.Value(), 1000);
    s.game.RunSeconds(2.5f);
    EXPECT_EQ(s.d->coinsText->text, "1000");
}

// One locked skin left: every tick frames it and it is the prize; none left: no buy button, and a
// roll is refused without touching the coins.
TEST(ShopDialogTest, TheLastLockedSkinAndAFullPage) {
    Shop s(5000, {1, 2, 3, 4, 5, 6, 8});
    s.Open();
    ASSERT_EQ(s.d->TryRoll(), ShopDialog::RollOutcome::Rolled);
    EXPECT_EQ(s.d->LastTicks(), std::vector<int>(15, 7));
    s.game.RunSeconds(2.5f);
    EXPECT_EQ(Storage::Coins.Value(), 4000);
    EXPECT_FALSE(s.BuyShown());
    EXPECT_EQ(s.d->TryRoll(), ShopDialog::RollOutcome::NothingLocked);
    EXPECT_EQ(Storage::Coins.Value(), 4000);
    s.GoToPage(1);
    EXPECT_TRUE(s.BuyShown()) << "the Epic page still has locked skins";
}

TEST(ShopDialogTest, TheAdvertRollIsFree) {
    Shop s(0);
    s.Open();
    s.d->UnlockRandomAd(); // a desktop grants the reward at once
    EXPECT_TRUE(s.d->Rolling());
    const int prize = s.d->LastTicks().back();
    EXPECT_TRUE(Storage::SkinUnlockedPlate[prize]);
    EXPECT_EQ(Storage::Coins.Value(), 0);
    EXPECT_FALSE(s.d->UnlockingRandomForAd) << "the next roll pays again";
    s.game.RunSeconds(2.5f);
    EXPECT_EQ(s.d->TryRoll(), ShopDialog::RollOutcome::TooFewCoins);
}

// Tapping a locked skin does nothing; tapping an unlocked one puts it on (and scrolling epic
// skins start to move).
TEST(ShopDialogTest, TappingSelectsOnlyUnlockedSkins) {
    Shop s(0, {4, 11});
    s.Open();
    s.d->buttonsPlate[3]->OnButtonClick();
    EXPECT_EQ(Storage::SelectedSkinPlate.Value(), 0);
    s.d->buttonsPlate[4]->OnButtonClick();
    EXPECT_EQ(Storage::SelectedSkinPlate.Value(), 4);
    EXPECT_TRUE(s.d->buttonsPlate[4]->selectedFrame->GetObject().ActiveSelf());
    EXPECT_FALSE(s.d->buttonsPlate[0]->selectedFrame->GetObject().ActiveSelf());
    EXPECT_TRUE(s.d->buttonsPlate[3]->padlock->GetObject().ActiveSelf());
    EXPECT_FALSE(s.d->buttonsPlate[4]->padlock->GetObject().ActiveSelf());
    s.d->buttonsPlate[11]->OnButtonClick();
    EXPECT_EQ(ThemeChanger::Instance()->PlayerPlate->GetTexture("_BaseMap"),
              Constants::Const::Sprites().skinsPlate[11]);
}

// Through the pointer: a tap on an entry selects it, a swipe that starts on an entry turns the page
// and selects nothing.
TEST(ShopDialogTest, ATapSelectsAndASwipeOnAnEntryTurnsThePage) {
    Shop s(0, {2});
    s.Open();
    const eng::Vec2 entry =
        s.d->buttonsPlate[2]->GetObject().GetComponent<eng::RectTransform>()->ScreenRect().Center();
    s.game.Input().Script().Click(entry);
    s.game.RunFrames(3);
    EXPECT_EQ(Storage::SelectedSkinPlate.Value(), 2);

    s.d->buttonsPlate[0]->OnButtonClick();
    s.game.Input().Script().MouseDrag(entry, entry - eng::Vec2{300, 0}, 10);
    s.game.RunSeconds(0.8f);
    EXPECT_EQ(s.d->CurrentPage(), 1);
    EXPECT_EQ(s.d->title->text, "Epic");
    EXPECT_EQ(Storage::SelectedSkinPlate.Value(), 0) << "a swipe is not a tap";
}

// Every button of the shop but the skin entries (which let swipes through to the pages) presses
// like the rest of the game's: it shrinks while held and answers only a clean tap.
TEST(ShopDialogTest, ItsButtonsPressLikeTheRest) {
    struct Row {
        const char* path; // under the dialog
        std::function<bool(ShopDialog&)> answered;
    };
    const Row rows[] = {
        {"Buy", [](ShopDialog& d) { return d.Rolling(); }},
        {"Advert", [](ShopDialog& d) { return d.Rolling() && Storage::Coins.Value() == 1500; }},
        {"Card/Tabs/EpicTab", [](ShopDialog& d) { return d.CurrentPage() == 1; }},
        {"TopBar/Close", [](ShopDialog& d) { return d.OutSequence().IsPlaying(); }},
    };
    for (const Row& r : rows) {
        Shop s(1500);
        s.Open();
        eng::Transform* t = s.d->GetTransform().Find(r.path);
        ASSERT_NE(t, nullptr) << r.path;
        HalvioButton* b = t->GetObject().GetComponent<HalvioButton>();
        ASSERT_NE(b, nullptr) << r.path;
        const eng::Ref<ShopDialog> d(s.d);
        test::ExpectPressFeel(
            s.game, *b, [&] { return d && r.answered(*d.Get()); }, r.path);
    }
}

// A roll switches the buy button off until its ticks are nearly done; a tap on it meanwhile
// neither shrinks it nor pays for a second roll.
TEST(ShopDialogTest, TheBuyButtonRestsDuringARoll) {
    Shop s(2500);
    s.Open();
    HalvioButton& buy = *s.d->unlockButtonBase;
    const eng::Vec2 at = test::ScreenCentre(buy) + eng::Vec2{10, 0};
    s.game.Input().Script().Click(at);
    s.game.RunSeconds(0.3f);
    ASSERT_TRUE(s.d->Rolling());
    EXPECT_FALSE(buy.ButtonEnabled());
    EXPECT_EQ(Storage::Coins.Value(), 1500);

    s.game.Input().Script().MouseDown(at);
    s.game.RunSeconds(0.2f);
    EXPECT_FALSE(buy.IsDown());
    EXPECT_FLOAT_EQ(buy.GetTransform().LocalScale().x, 1.0f);
    s.game.Input().Script().MouseUp(at);
    s.game.RunFrames(3);
    EXPECT_EQ(Storage::Coins.Value(), 1500) << "one roll paid";

    s.game.RunSeconds(ShopDialog::kPrizeShown);
    EXPECT_TRUE(buy.ButtonEnabled());
    EXPECT_FALSE(s.d->Rolling());
    s.game.Input().Script().Click(at);
    s.game.RunFrames(3);
    EXPECT_TRUE(s.d->Rolling());
    EXPECT_EQ(Storage::Coins.Value(), 500);
}

// [SECTION] Kill safety

// A child process rolls against a real store file and dies by SIGKILL, either between rolls or
// inside a roll's transaction before it commits; whatever it left, every coin missing paid for a
// skin that is unlocked.
void RollThenDie(const std::string& file, int rolls, bool dieInsideARoll) {
    eng::Context ctx;
    ctx.Add<eng::StoreService>(eng::OpenFileStore(file, [](std::string_view) { ::_exit(3); }));
    for (int i = 0; i < rolls; ++i)
        if (!ShopDialog::PayAndUnlock(Storage::SKIN_COST_NORMAL, 1 + i)) ::_exit(4);
    if (dieInsideARoll) {
        // The roll's writes join this outer scope, which the kill never commits.
        eng::StoreTransaction outer(eng::StoreService::Current());
        ShopDialog::PayAndUnlock(Storage::SKIN_COST_NORMAL, 1 + rolls);
        ::kill(::getpid(), SIGKILL);
    }
    ::kill(::getpid(), SIGKILL);
    ::_exit(5);
}

TEST(ShopRollKillSafety, CoinsAndSkinsStayInStep) {
    for (bool inside : {false, true})
        for (int rolls : {0, 1, 3}) {
            eng::test::ScratchDir dir;
            const std::string file = dir.File("prefs.sqlite");
            {
                auto store = eng::OpenFileStore(file);
                store->SetInt("coins_new", 5000);
            }
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) RollThenDie(file, rolls, inside);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

            auto store = eng::OpenFileStore(file);
            int unlocked = 0;
            for (int id = 0; id < Storage::PLATE_SKIN_COUNT; ++id)
                unlocked += store->GetInt("skin_unlocked_plate" + std::to_string(id));
            EXPECT_EQ(unlocked, rolls) << rolls << (inside ? " rolls, killed inside one" : " rolls");
            EXPECT_EQ(store->GetInt("coins_new"), 5000 - Storage::SKIN_COST_NORMAL * unlocked);
            EXPECT_EQ(store->GetInt("skin_selected_plate"), rolls) << "the last paid prize is worn";
        }
}

TEST(ShopRollKillSafety, ARefusedRollWritesNothing) {
    eng::Context ctx;
    ctx.Add<eng::StoreService>(eng::OpenMemoryStore());
    Storage::Coins.SetValue(999);
    EXPECT_FALSE(ShopDialog::PayAndUnlock(Storage::SKIN_COST_NORMAL, 4));
    EXPECT_EQ(Storage::Coins.Value(), 999);
    EXPECT_FALSE(Storage::SkinUnlockedPlate[4]);
    EXPECT_TRUE(ShopDialog::PayAndUnlock(0, 4)) << "the advert's roll costs nothing";
    EXPECT_EQ(Storage::Coins.Value(), 999);
    EXPECT_TRUE(Storage::SkinUnlockedPlate[4]);
}

// [SECTION] Content

// A shop template whose entries do not match the fifteen skins is refused when the scene loads.
TEST(ShopContent, AShopWithoutItsFifteenEntriesIsRefusedAtLoad) {
    GameWorld game;
    nlohmann::json shop = nlohmann::json::parse(*game.resources.ReadText("resources/Dialogs/ShopDialog"));
    // Skin 14 left out of the dialog's lists of buttons.
    nlohmann::json& fields = shop["components"][2]["fields"];
    ASSERT_EQ(fields["buttonsPlate"].size(), 15u);
    for (const char* list : {"buttonsPlate", "buttonsPlateEpic", "allButtons"})
        fields[list].erase(fields[list].size() - 1);
    game.AddFile("resources/Dialogs/ShopDialog", shop.dump(1));
    try {
        game.LoadMainScene();
        FAIL() << "loaded";
    } catch (const std::exception& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("ShopDialog.json"), std::string::npos) << m;
        EXPECT_NE(m.find("ShopDialog.buttonsPlate"), std::string::npos) << m;
        EXPECT_NE(m.find("14 skin buttons"), std::string::npos) << m;
    }
}

// A registry that lists fewer than fifteen skin pictures is refused when the scene loads.
TEST(ShopContent, AMissingSkinPictureIsRefusedAtLoad) {
    GameWorld game;
    std::string consts = *game.resources.ReadText("data/Const");
    const std::string last = ",\n    \"skins/plate_14\"";
    const size_t at = consts.find(last);
    ASSERT_NE(at, std::string::npos);
    consts.erase(at, last.size());
    game.AddFile("data/Const", consts);
    try {
        game.LoadMainScene();
        FAIL() << "loaded";
    } catch (const std::exception& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("plate skin 14"), std::string::npos) << m;
        EXPECT_NE(m.find("Sprites.skinsPlate"), std::string::npos) << m;
    }
}

} // namespace
} // namespace Halvio
