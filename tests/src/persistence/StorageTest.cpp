/*
 * Pins the registry of stored values: the key, the default and the type behind every handle, plus
 * the random choice of a skin to unlock. Handles() lists the single-value handles as a table with
 * type-erased read and write functions, and several tests loop over it; the keyed families are
 * checked separately. Keys and defaults are spelled out here rather than taken from the registry,
 * so an accidental change that would lose saved data makes a test fail. The roll tests set unlock
 * flags through the handles and then draw skins.
 */
#include "src/persistence/Storage.h"

#include "StoreFixture.h"

#include <functional>
#include <map>
#include <set>
#include <variant>
#include <vector>

namespace Halvio {
namespace {

using StorageTest = Halvio::test::StoreTest;
using Value = std::variant<bool, int, float, std::string>;

// Wraps handles of different value types in one shape, so that a single loop can test them all.
struct Handle {
    const char* name;
    // The key is listed apart from the name because the two can differ, as with Coins and
    // "coins_new".
    const char* key;
    // A variant comparison also compares the held type, so a handle that returned int 0 where
    // false is expected would fail.
    Value freshValue;
    std::function<Value()> read;
    std::function<void()> writeOther; // writes a value different from the fresh one
};

// Every single-value handle of the registry, in declaration order.
std::vector<Handle> Handles() {
    using S = Storage;
    // The inner lambda captures the handle itself by reference and not its value, so each call of
    // read goes back to the store. This works after Handles() has returned because the handles are
    // static members of Storage.
    auto str = [](auto& h) { return [&h] { return Value(h.Value()); }; };
    return {
        {"UserId", "UserId", std::string(), str(S::UserId), [] { S::UserId.SetValue("u-1"); }},
        {"AdsRemoved", "AdsRemoved", false, str(S::AdsRemoved), [] { S::AdsRemoved.SetValue(true); }},
        {"AB_GA_CohortName", "AB_GA_CohortName", std::string("Default"), str(S::AB_GA_CohortName),
         [] { S::AB_GA_CohortName.SetValue("B"); }},
        {"USInstallationDate", "USInstallationDate", std::string(), str(S::USInstallationDate),
         [] { S::USInstallationDate.SetValue("2026-01-02 03:04:05"); }},
        {"UA_UserType", "UA_UserType", std::string(), str(S::UA_UserType),
         [] { S::UA_UserType.SetValue("t"); }},
        {"UA_MediaSource", "UA_MediaSource", std::string(), str(S::UA_MediaSource),
         [] { S::UA_MediaSource.SetValue("m"); }},
        {"UA_Campaign", "US_Campaign", std::string(), str(S::UA_Campaign),
         [] { S::UA_Campaign.SetValue("c"); }},
        {"UA_CreativePack", "UA_CreativePack", std::string(), str(S::UA_CreativePack),
         [] { S::UA_CreativePack.SetValue("p"); }},
        {"AdvertisingId", "AdvertisingId", std::string(), str(S::AdvertisingId),
         [] { S::AdvertisingId.SetValue("a"); }},
        {"USD_Spent_Total", "USD_Spent_Total", 0.0f, str(S::USD_Spent_Total),
         [] { S::USD_Spent_Total.SetValue(4.99f); }},
        {"AreTermsAccepted", "are_terms_accepted", false, str(S::AreTermsAccepted),
         [] { S::AreTermsAccepted.SetValue(true); }},
        {"RateUsCompleted", "RateUsCompleted", false, str(S::RateUsCompleted),
         [] { S::RateUsCompleted.SetValue(true); }},
        {"WaitingForFirstRateUs", "WaitingForFirstRateUs", true, str(S::WaitingForFirstRateUs),
         [] { S::WaitingForFirstRateUs.SetValue(false); }},
        {"TotalPlaytime", "TotalPlaytime", 0, str(S::TotalPlaytime), [] { S::TotalPlaytime.SetValue(61); }},
        {"NextPlaytimeRateUs", "NextPlaytimeRateUs", 120, str(S::NextPlaytimeRateUs),
         [] { S::NextPlaytimeRateUs.SetValue(600); }},
        {"FirstGameLaunch", "first_game_launch", true, str(S::FirstGameLaunch),
         [] { S::FirstGameLaunch.SetValue(false); }},
        {"IDFA_Accepted", "IDFA_Accepted", false, str(S::IDFA_Accepted),
         [] { S::IDFA_Accepted.SetValue(true); }},
        {"FirstAppOpen", "first_app_open", true, str(S::FirstAppOpen),
         [] { S::FirstAppOpen.SetValue(false); }},
        {"SoundEnabled", "sound_enabled", true, str(S::SoundEnabled),
         [] { S::SoundEnabled.SetValue(false); }},
        {"VibrationEnabled", "vibration_enabled", true, str(S::VibrationEnabled),
         [] { S::VibrationEnabled.SetValue(false); }},
        {"Theme", "theme", 1, str(S::Theme), [] { S::Theme.Increase(1); }},
        {"RealLevel", "realLevel", 0, str(S::RealLevel), [] { S::RealLevel.SetValue(3); }},
        {"LevelTotal", "levelTotal", 1, str(S::LevelTotal), [] { S::LevelTotal.Increase(1); }},
        {"Coins", "coins_new", 0, str(S::Coins), [] { S::Coins.Increase(250); }},
        {"SelectedSkinPlate", "skin_selected_plate", 0, str(S::SelectedSkinPlate),
         [] { S::SelectedSkinPlate.SetValue(9); }},
        {"TutorialDone", "tutorial_done", false, str(S::TutorialDone),
         [] { S::TutorialDone.SetValue(true); }},
        {"EpicPlateRolled", "epic_plate_rolled", false, str(S::EpicPlateRolled),
         [] { S::EpicPlateRolled.SetValue(true); }},
        {"DustStoredPhase1", "dust_stored_phase_1", 0, str(S::DustStoredPhase1),
         [] { S::DustStoredPhase1.SetValue(40); }},
        {"DustStoredPhase2", "dust_stored_phase_2", 0, str(S::DustStoredPhase2),
         [] { S::DustStoredPhase2.SetValue(41); }},
        {"BowlPreviousProgressValue", "BowlPreviousProgressValue", 0, str(S::BowlPreviousProgressValue),
         [] { S::BowlPreviousProgressValue.SetValue(55); }},
    };
}

// The final check on the store's keys covers both the single handles and the keyed ones, so none
// of these reads may save its default as a side effect.
TEST_F(StorageTest, AFreshInstallReadsTheDefaultsWithoutWriting) {
    for (const Handle& h : Handles())
        EXPECT_EQ(h.read(), h.freshValue) << h.name;
    for (int id = 0; id < Storage::PLATE_SKIN_COUNT; ++id)
        EXPECT_FALSE(Storage::SkinUnlockedPlate[id]) << "skin " << id;
    EXPECT_TRUE(Storage::TestDynamicProperty[AspectRatio::RATIO_9_16]);
    EXPECT_TRUE(store.Keys().empty());
}

TEST_F(StorageTest, EachHandleWritesItsOwnKeyAndNoOther) {
    for (const Handle& h : Handles()) {
        // Clearing the store before each handle means that the key list afterwards contains
        // exactly what this one write produced.
        store.DeleteAll();
        h.writeOther();
        EXPECT_EQ(store.Keys(), std::vector<std::string>{h.key}) << h.name;
        // This would pass without proving anything if a write happened to equal the default, so
        // each row's writeOther must pick a different value. Theme, for example, goes from 1 to 2.
        EXPECT_NE(h.read(), h.freshValue) << h.name << " did not read back its write";
    }
}

TEST_F(StorageTest, KeysAreDistinctAcrossTheRegistry) {
    std::set<std::string> keys;
    for (const Handle& h : Handles())
        EXPECT_TRUE(keys.insert(h.key).second) << h.key;
    // Fixes the size of the table: adding a row to Handles() means raising this number as well.
    EXPECT_EQ(keys.size(), 30u);
    // The keyed families' keys must not collide with a single handle's either.
    for (const std::string& key : keys) {
        // Calling rfind with position 0 tests only the start of the key, so a result of 0 means
        // that it begins with the family's prefix. Such a key could coincide with a generated one.
        EXPECT_NE(key.rfind(Storage::SkinUnlockedPlate.propertyName, 0), 0u) << key;
        EXPECT_NE(key.rfind(Storage::TestDynamicProperty.propertyName, 0), 0u) << key;
    }
}

TEST_F(StorageTest, TheCampaignLivesUnderUSCampaign) {
    Storage::UA_Campaign.SetValue("summer");
    EXPECT_EQ(store.GetString("US_Campaign"), "summer");
    EXPECT_FALSE(store.HasKey("UA_Campaign"));
    store.SetString("US_Campaign", "winter");
    // The decoy sits under the name that the handle's C++ identifier suggests; reading "winter"
    // proves that the handle ignores it.
    store.SetString("UA_Campaign", "decoy");
    EXPECT_EQ(Storage::UA_Campaign.Value(), "winter");
}

TEST_F(StorageTest, KeyedHandlesUseTheSkinIdAndTheShapeName) {
    Storage::SkinUnlockedPlate[3] = true;
    Storage::SkinUnlockedPlate[12] = true;
    Storage::TestDynamicProperty[AspectRatio::RATIO_2_3] = false;
    // Keys come back in text order and not in the order of writing, so "plate12" is listed before
    // "plate3".
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"skin_unlocked_plate12", "skin_unlocked_plate3",
                                                      "test_dynamic_propertyRATIO_2_3"}));
    EXPECT_EQ(store.GetInt("skin_unlocked_plate3"), 1);
    // The fallback of -1 tells a stored 0 apart from a missing entry, which would otherwise both
    // read as 0.
    EXPECT_EQ(store.GetInt("test_dynamic_propertyRATIO_2_3", -1), 0);
    EXPECT_TRUE(Storage::SkinUnlockedPlate[12]);
    EXPECT_FALSE(Storage::SkinUnlockedPlate[1]);
}

// [Skin rolls]
TEST_F(StorageTest, RollPicksEveryLockedSkinEquallyAndOnlyLockedOnes) {
    // Unlocking 0, 1 and 5 leaves gaps at the start and in the middle, so a roll that confused its
    // position in the list of locked skins with the skin id would return a wrong one.
    for (int id : {0, 1, 5})
        Storage::SkinUnlockedPlate[id] = true;
    const std::vector<eng::StoreEntry> before = store.Entries();

    std::map<int, int> counts;
    const int rolls = 12000;
    for (int n = 0; n < rolls; ++n) {
        std::optional<Storage::SkinResult> r = Storage::GetRandomSkinToUnlock();
        ASSERT_TRUE(r.has_value());
        // Counts only ids that were actually drawn, so the key set of the map doubles as the set
        // of skins that the roll can reach.
        ++counts[r->id];
    }
    std::set<int> picked;
    for (const auto& [id, count] : counts)
        picked.insert(id);
    // Of the 15 ids from 0 to 14, three are unlocked, which leaves these 12 and an expected share
    // of 12000 / 12 = 1000 for each.
    EXPECT_EQ(picked, (std::set<int>{2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    // 1,000 expected each; the standard deviation is about 29, so 150 fails only a biased roll.
    for (const auto& [id, count] : counts)
        EXPECT_NEAR(count, rolls / 12, 150) << "skin " << id;

    EXPECT_EQ(store.Entries().size(), before.size()) << "the roll must not write";
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"skin_unlocked_plate0", "skin_unlocked_plate1",
                                                      "skin_unlocked_plate5"}));
}

TEST_F(StorageTest, RollGivesNoneWhenEverySkinIsUnlockedAndTheLastOneWhenOneIsLeft) {
    for (int id = 0; id < Storage::PLATE_SKIN_COUNT; ++id)
        Storage::SkinUnlockedPlate[id] = true;
    // With nothing left to choose from, the result is an empty optional and not some default id,
    // so callers have to test it before they read the id.
    EXPECT_FALSE(Storage::GetRandomSkinToUnlock().has_value());

    // Writing false stores a 0 and does not remove the entry, yet the skin counts as locked again.
    // Twenty rolls then have to return 14 each time, the highest id, which also catches a range
    // that stops one short.
    Storage::SkinUnlockedPlate[14] = false;
    for (int n = 0; n < 20; ++n) {
        std::optional<Storage::SkinResult> r = Storage::GetRandomSkinToUnlock();
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->id, 14);
    }
    // A stored 2 is not "unlocked": that skin can still be rolled.
    store.SetInt("skin_unlocked_plate14", 2);
    EXPECT_TRUE(Storage::GetRandomSkinToUnlock().has_value());
}

TEST(StorageRolls, TheSameSeedRollsTheSameSkins) {
    // Each call builds its own context and empty memory store, so two calls share neither random
    // state nor unlock flags. Every skin is locked in such a store, and since rolling unlocks
    // nothing, the optional can be dereferenced without a check in all ten rounds.
    auto rollTen = [](uint64_t seed) {
        eng::Context ctx(seed);
        ctx.Add<eng::StoreService>(eng::OpenMemoryStore());
        std::vector<int> ids;
        for (int n = 0; n < 10; ++n)
            ids.push_back(Storage::GetRandomSkinToUnlock()->id);
        return ids;
    };
    EXPECT_EQ(rollTen(99), rollTen(99));
    // Guards against a roll that ignores the context's seed, which would satisfy the line above if
    // it always produced the same sequence. Both seeds are fixed, so the outcome does not vary
    // between runs.
    EXPECT_NE(rollTen(99), rollTen(100));
}

} // namespace
} // namespace Halvio
