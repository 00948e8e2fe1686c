// What a won level leaves in the store, whatever moment the process dies at: the counters and the
// coins together at the win, nothing paid twice at Continue, the journal folded into the file at
// each level boundary, and a playtime at the top of its range kept there.
#include "src/dialogs/DialogMgr.h"
#include "src/game/GMgr.h"
#include "src/persistence/Storage.h"
#include "src/runner/MovableObject.h"
#include "src/screens/LevelCompletedDialog.h"
#include "tests/src/support/GameFixture.h"

#include "engine/store/StoreService.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

namespace Halvio {
namespace {

using test::GameWorld;

// A store that writes down how each change reached it: alone, or in a batch.
class RecordingStore final : public eng::Store {
  public:
    RecordingStore() : eng::Store({}) {}
    std::vector<std::string> writes; // "key" for a single write, "[k1 k2 ...]" for a batch
    int checkpoints = 0;

    bool Checkpoint() override {
        ++checkpoints;
        return true;
    }

  protected:
    std::optional<eng::StoreValue> ReadValue(std::string_view key) const override {
        auto it = values_.find(key);
        return it == values_.end() ? std::nullopt : std::optional<eng::StoreValue>(it->second);
    }
    bool WriteValue(std::string_view key, const eng::StoreValue& value) override {
        writes.emplace_back(key);
        values_.insert_or_assign(std::string(key), value);
        return true;
    }
    bool EraseValue(std::string_view key) override {
        writes.emplace_back(key);
        return values_.erase(std::string(key)) > 0;
    }
    bool EraseAll() override {
        values_.clear();
        return true;
    }
    std::vector<eng::StoreEntry> ReadAll() const override {
        std::vector<eng::StoreEntry> out;
        for (const auto& [k, v] : values_)
            out.push_back({k, v});
        return out;
    }
    bool WriteBatch(bool clearFirst, const std::vector<Change>& changes) override {
        if (clearFirst) values_.clear();
        std::string batch = "[";
        for (const Change& c : changes) {
            batch += (batch.size() > 1 ? " " : "") + c.key;
            if (c.value)
                values_.insert_or_assign(c.key, *c.value);
            else
                values_.erase(c.key);
        }
        writes.push_back(batch + "]");
        return true;
    }

  private:
    std::map<std::string, eng::StoreValue, std::less<>> values_;
};

// The win's counters must never be half written: a kill between two of them would replay a level
// under the next level's number.
TEST(GMgrSave, TheWinsCountersAndCoinsCommitAsOneBatch) {
    eng::Context ctx;
    auto recording = std::make_unique<RecordingStore>();
    RecordingStore& store = *recording;
    ctx.Add<eng::StoreService>(std::move(recording));
    store.SetInt("levelTotal", 4);
    store.SetInt("theme", 4);
    store.SetInt("coins_new", 100);
    GMgr& gm = ctx.GetWorld().CreateObject("GameManager").AddComponent<GMgr>();
    gm.levelIndex = 4;
    gm.CollectedCoins = 30;

    store.writes.clear();
    gm.SaveWin();
    EXPECT_EQ(store.writes, (std::vector<std::string>{"[coins_new levelTotal realLevel theme]"}));
    EXPECT_EQ(store.GetInt("levelTotal"), 5);
    EXPECT_EQ(store.GetInt("theme"), 5);
    EXPECT_EQ(store.GetInt("realLevel"), 4);
    EXPECT_EQ(store.GetInt("coins_new"), 130);

    // Taking the coins later pays only what the level gained since the win (an advert's triple).
    EXPECT_EQ(gm.BankCollectedCoins(), 0);
    gm.CollectedCoins = 90;
    EXPECT_EQ(gm.BankCollectedCoins(), 60);
    EXPECT_EQ(gm.BankCollectedCoins(), 0);
    EXPECT_EQ(store.GetInt("coins_new"), 190);
}

// Balls of both colours in their own baskets, as the runner would have judged them.
void CollectBalls(GMgr& gm, int perSide) {
    int left = 0, right = 0;
    for (auto& m : gm.AllObjects) {
        if (!m) continue;
        if (m->objectType == ObjectType::Left && left < perSide) {
            gm.LeftBalls.push_back(m);
            ++left;
        } else if (m->objectType == ObjectType::Right && right < perSide) {
            gm.RightBalls.push_back(m);
            ++right;
        }
    }
}

LevelCompletedDialog* CompletedDialog(GameWorld& game) {
    auto all = game.World().FindObjectsOfType<LevelCompletedDialog>();
    return all.empty() ? nullptr : all.front();
}

bool Loaded() {
    return GMgr::Instance() && !GMgr::Instance()->IsLoading() && GMgr::Instance()->CurrentLevel();
}

// The coins are the player's from the moment of the win: a run killed while the dialog counts
// them up keeps them, and the Continue that does come pays nothing twice.
TEST(GMgrSave, CoinsOfAWonLevelAreStoredAtTheWinAndPaidOnce) {
    GameWorld game;
    game.Store().SetInt("tutorial_done", 1);
    game.Store().SetInt("coins_new", 500);
    game.LoadMainScene();
    ASSERT_TRUE(game.RunUntil(Loaded, 10.0f));
    GMgr& gm = *GMgr::Instance();
    gm.CollectedCoins = 30;
    CollectBalls(gm, 2);
    gm.FinishRunnerPhase();
    game.RunSeconds(1.0f);
    gm.GrindClicked();

    ASSERT_TRUE(game.RunUntil([] { return Storage::LevelTotal.Value() == 2; }, 10.0f));
    // What a kill right now would leave: the next level, with the coins.
    EXPECT_EQ(Storage::Coins.Value(), 530);
    EXPECT_EQ(CompletedDialog(game), nullptr) << "the dialog comes later";

    ASSERT_TRUE(game.RunUntil([&] { return CompletedDialog(game) != nullptr; }, 8.0f));
    game.RunSeconds(0.5f);
    CompletedDialog(game)->ContinueClicked();
    EXPECT_EQ(Storage::Coins.Value(), 530) << "not paid again at Continue";
    EXPECT_EQ(CompletedDialog(game)->BankedCoins(), 30);
    game.RunSeconds(0.5f);
    ASSERT_TRUE(game.RunUntil(Loaded, 10.0f));
    EXPECT_EQ(Storage::Coins.Value(), 530);
    EXPECT_EQ(gm.BankedCoins(), 0) << "the next level starts with nothing banked";
}

// A level load is the boundary where queued writes are retried and the journal is folded in.
TEST(GMgrSave, ALevelLoadIsACheckpoint) {
    eng::Context ctx;
    auto recording = std::make_unique<RecordingStore>();
    RecordingStore& store = *recording;
    ctx.Add<eng::StoreService>(std::move(recording));
    store.SetInt("tutorial_done", 1);
    ctx.GetWorld().CreateObject("GameManager").AddComponent<GMgr>();
    EXPECT_EQ(store.checkpoints, 0);
    ctx.Frame(1.0f / 60.0f); // its first frame loads the stored level
    EXPECT_EQ(store.checkpoints, 1);
    GMgr::Instance()->LoadLevel();
    ctx.Frame(1.0f / 60.0f);
    EXPECT_EQ(store.checkpoints, 2);
}

// Stored at the top of the int range, the playtime must stay there, not wrap to a negative.
TEST(GMgrSave, APlaytimeAtTheIntegerLimitStaysThere) {
    for (int start : {INT_MAX, INT_MAX - 1, 2147483000}) {
        GameWorld game;
        game.Store().SetInt("tutorial_done", 1);
        game.Store().SetInt("TotalPlaytime", start);
        game.LoadMainScene();
        ASSERT_TRUE(game.RunUntil(Loaded, 10.0f));
        game.RunSeconds(2.5f);
        EXPECT_GE(Storage::TotalPlaytime.Value(), start) << start;
        EXPECT_GT(Storage::TotalPlaytime.Value(), 0) << start;
    }
}

} // namespace
} // namespace Halvio
