/*
 * Exercises the typed handles that read and write single store entries, first those with a fixed
 * key and then those that build the key from a prefix and an argument. The tests write through a
 * handle and inspect the raw entry with Stored, or plant a raw entry and read it through the
 * handle, so both the stored format and the interpretation are pinned. StoreFixture supplies the
 * store for all but one test, which shows what a read does without it. The last test combines
 * handles with a transaction.
 */
#include "src/persistence/BoolProperty.h"
#include "src/persistence/DynamicBoolProperty.h"
#include "src/persistence/DynamicIntProperty.h"
#include "src/persistence/DynamicStringProperty.h"
#include "src/persistence/FloatProperty.h"
#include "src/persistence/FormatError.h"
#include "src/persistence/IntProperty.h"
#include "src/persistence/LongProperty.h"
#include "src/persistence/StringProperty.h"
#include "src/util/ScreenShape.h"

#include "StoreFixture.h"

#include <climits>
#include <limits>
#include <vector>

namespace Halvio::PersistenceStorage {
namespace {

using Halvio::test::StoreTest;
using PropertyTest = StoreTest;

// [Single-value handles]
TEST_F(PropertyTest, IntReadsTheDefaultUntilWrittenAndIncreaseStoresTheSum) {
    IntProperty next("NextPlaytimeRateUs", 120);
    EXPECT_EQ(next.Value(), 120);
    EXPECT_TRUE(store.Keys().empty()) << "a read must not write";
    // The first increase starts from the default although nothing is stored yet: 120 + 900 = 1020.
    // The next one gives 1020 - 1000 = 20.
    next.Increase(900);
    EXPECT_EQ(Stored("NextPlaytimeRateUs"), Int(1020));
    next.Increase(-1000);
    EXPECT_EQ(next.Value(), 20);
    next.SetValue(-3);
    EXPECT_EQ(Stored("NextPlaytimeRateUs"), Int(-3));
}

TEST_F(PropertyTest, IntIncreaseSaturatesInsteadOfWrapping) {
    IntProperty coins("coins", 0);
    coins.SetValue(INT_MAX - 5);
    // Five below the limit plus ten would overflow an int, so the sum has to be clamped at
    // INT_MAX; the negative case mirrors it at INT_MIN.
    coins.Increase(10);
    EXPECT_EQ(coins.Value(), INT_MAX);
    coins.SetValue(INT_MIN + 5);
    coins.Increase(-10);
    EXPECT_EQ(coins.Value(), INT_MIN);
}

// Two handles on one key see each other's writes and those made directly to the store. Once the
// key is deleted each falls back to its own default, 1 and 2, so the default belongs to the handle
// and not to the entry.
TEST_F(PropertyTest, HandlesCacheNothing) {
    IntProperty a("shared", 1);
    IntProperty b("shared", 2);
    a.SetValue(7);
    EXPECT_EQ(b.Value(), 7);
    store.SetInt("shared", 9);
    EXPECT_EQ(a.Value(), 9);
    store.DeleteKey("shared");
    EXPECT_EQ(a.Value(), 1);
    EXPECT_EQ(b.Value(), 2);
}

// An integer entry is true only when it equals 1, whatever the default. An entry of another type
// falls back to the default: Text("1") with default false reads false, and Float(1) with default
// true reads true.
TEST_F(PropertyTest, BoolIsTheIntegerOneAndNothingElse) {
    struct Row {
        bool defaultValue;
        std::optional<eng::StoreValue> stored;
        bool expected;
    };
    const Row rows[] = {
        {true, std::nullopt, true}, {false, std::nullopt, false}, {false, Int(1), true},
        {true, Int(0), false},      {true, Int(2), false},     // written from outside: not a true
        {true, Int(-1), false},     {false, Text("1"), false}, // another type reads as absent, no conversion
        {true, Float(1.0f), true},
    };
    for (const Row& r : rows) {
        // Each row needs an empty store, or the nullopt rows would read the entry left by the row
        // before.
        store.DeleteAll();
        if (r.stored) store.Set("flag", *r.stored);
        BoolProperty flag("flag", r.defaultValue);
        EXPECT_EQ(flag.Value(), r.expected) << "default " << r.defaultValue << ", row " << (&r - rows);
    }
}

TEST_F(PropertyTest, BoolWritesOneOrZero) {
    BoolProperty sound("sound_enabled", true);
    sound.SetValue(false);
    EXPECT_EQ(Stored("sound_enabled"), Int(0));
    EXPECT_FALSE(sound.Value());
    sound.SetValue(true);
    EXPECT_EQ(Stored("sound_enabled"), Int(1));
}

// The constructor's second argument of 5 is not what an absent key reads as: Value() gives 0. The
// number is kept as text, which lets the full 64-bit range survive a round trip.
TEST_F(PropertyTest, LongIsDecimalTextAndAnAbsentKeyReadsZero) {
    LongProperty spent("spent", 5);
    EXPECT_EQ(spent.Value(), 0);
    EXPECT_TRUE(store.Keys().empty());
    spent.SetValue(-7);
    EXPECT_EQ(Stored("spent"), Text("-7"));
    EXPECT_EQ(spent.Value(), -7);
    spent.SetValue(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Stored("spent"), Text("9223372036854775807"));
    EXPECT_EQ(spent.Value(), std::numeric_limits<std::int64_t>::max());
    // At the 64-bit maximum an increase leaves the value where it is instead of wrapping to a
    // negative number.
    spent.Increase(1);
    EXPECT_EQ(spent.Value(), std::numeric_limits<std::int64_t>::max());

    LongProperty fresh("fresh", 5);
    // Adding to an absent key starts from 0 and not from 5, so the stored text is exactly the
    // amount added. The amount does not fit in 32 bits, so a narrowing anywhere on the way would
    // show.
    fresh.Increase(3'000'000'000);
    EXPECT_EQ(Stored("fresh"), Text("3000000000"));
}

// Surrounding blanks and one leading sign are accepted; anything else left over, an empty text or
// a value outside 64 bits makes Parse return nullopt rather than a partial number. For example
// "12abc" does not become 12.
TEST_F(PropertyTest, LongParsesOnlyWholeSignedDecimals) {
    const std::pair<const char*, std::optional<std::int64_t>> rows[] = {
        {"0", 0},
        {"-7", -7},
        {"+42", 42},
        {" 42\t", 42},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"+", std::nullopt},
        {"9223372036854775808", std::nullopt}, // one past the top
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& [text, expected] : rows)
        EXPECT_EQ(LongProperty::Parse(text), expected) << '"' << text << '"';
}

TEST_F(PropertyTest, LongGarbageTextFailsTheReadWithTheKeyAndText) {
    LongProperty spent("usd_spent", 5);
    // The last text consists of digits only but exceeds 64 bits, so overflow must be reported as
    // an error just like letters. The empty string fails too, unlike an absent key, which reads 0.
    for (const char* garbage : {"abc", "", "12abc", "99999999999999999999"}) {
        store.SetString("usd_spent", garbage);
        try {
            (void)spent.Value();
            ADD_FAILURE() << '"' << garbage << "\" read without an error";
        } catch (const FormatError& e) {
            EXPECT_EQ(e.Key(), "usd_spent");
            EXPECT_EQ(e.Text(), garbage);
            EXPECT_NE(std::string(e.what()).find("'usd_spent'"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + garbage + "\""), std::string::npos)
                << e.what();
        }
        // Increase reads first: it must fail too, and leave the text alone.
        EXPECT_THROW(spent.Increase(1), std::runtime_error);
        // The damaged text must survive a failed Increase, otherwise the evidence of what was
        // stored would be lost.
        EXPECT_EQ(Stored("usd_spent"), Text(garbage));
    }
}

TEST_F(PropertyTest, FloatAndStringReadTheDefaultUntilWritten) {
    // The values 0.5 and 2.25 are exact in binary floating point, so they can be compared with
    // plain equality.
    FloatProperty usd("USD_Spent_Total", 0.5f);
    StringProperty cohort("AB_GA_CohortName", "Default");
    EXPECT_EQ(usd.Value(), 0.5f);
    EXPECT_EQ(cohort.Value(), "Default");
    usd.SetValue(2.25f);
    cohort.SetValue("");
    EXPECT_EQ(Stored("USD_Spent_Total"), Float(2.25f));
    EXPECT_EQ(Stored("AB_GA_CohortName"), Text(""));
    EXPECT_EQ(cohort.Value(), "") << "an empty text is a value, not an absent key";
    cohort.SetValue("Grüße 🎮");
    EXPECT_EQ(cohort.Value(), "Grüße 🎮");
}

// [Keyed handles]
TEST_F(PropertyTest, KeyedKeysJoinPrefixAndKeyTextWithoutSeparator) {
    DynamicIntProperty<int> byInt("lvl", 0);
    DynamicBoolProperty<AspectRatio> byRatio("test_dynamic_property", true);
    DynamicStringProperty<std::string> byText("name_", "");
    DynamicStringProperty<const char*> byPointer("p_", "");
    DynamicIntProperty<std::optional<int>> byOptional("o_", 0);
    DynamicIntProperty<bool> byBool("b_", 0);
    DynamicIntProperty<char> byChar("c_", 0);

    EXPECT_EQ(byInt.KeyFor(3), "lvl3");
    EXPECT_EQ(byInt.KeyFor(10), "lvl10");
    EXPECT_EQ(byInt.KeyFor(-3), "lvl-3");
    EXPECT_EQ(byRatio.KeyFor(AspectRatio::RATIO_3_4), "test_dynamic_propertyRATIO_3_4");
    EXPECT_EQ(byRatio.KeyFor(AspectRatio::RATIO_19x5_9), "test_dynamic_propertyRATIO_19x5_9");
    EXPECT_EQ(byText.KeyFor("abc"), "name_abc");
    EXPECT_EQ(byText.KeyFor(""), "name_");
    EXPECT_EQ(byPointer.KeyFor("x"), "p_x");
    EXPECT_EQ(byPointer.KeyFor(nullptr), "p_");
    EXPECT_EQ(byOptional.KeyFor(std::nullopt), "o_");
    EXPECT_EQ(byOptional.KeyFor(12), "o_12");
    EXPECT_EQ(byBool.KeyFor(true), "b_True");
    EXPECT_EQ(byChar.KeyFor('z'), "c_z");
}

TEST_F(PropertyTest, KeyedIntegerKeysOneAndTenAreDifferentEntries) {
    DynamicIntProperty<int> best("best", 4);
    best[1] = 100;
    EXPECT_EQ(best[10], 4);
    // Slot 10 starts from the default of 4, so adding 6 stores 10, and the 100 under slot 1 stays
    // untouched. A prefix match in place of an exact key would mix up "best1" and "best10".
    best.Increase(10, 6);
    EXPECT_EQ(Stored("best1"), Int(100));
    EXPECT_EQ(Stored("best10"), Int(10));
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"best1", "best10"}));
}

TEST_F(PropertyTest, KeyedBoolAndStringReadAndWriteThroughTheIndexer) {
    DynamicBoolProperty<AspectRatio> shapes("test_dynamic_property", true);
    EXPECT_TRUE(shapes[AspectRatio::RATIO_3_4]);
    shapes[AspectRatio::RATIO_3_4] = false;
    EXPECT_EQ(Stored("test_dynamic_propertyRATIO_3_4"), Int(0));
    EXPECT_FALSE(shapes[AspectRatio::RATIO_3_4]);
    EXPECT_TRUE(shapes[AspectRatio::RATIO_2_3]);
    // A stored 2 reads false even though this family's default is true, the same rule as for the
    // single bool handle.
    store.SetInt("test_dynamic_propertyRATIO_2_3", 2);
    EXPECT_FALSE(shapes[AspectRatio::RATIO_2_3]);

    DynamicStringProperty<int> names("n", "none");
    // The indexer returns a proxy and not the string itself, so Value() is called to get text that
    // can be compared with a literal.
    EXPECT_EQ(names[5].Value(), "none");
    names[5] = "five";
    EXPECT_EQ(Stored("n5"), Text("five"));
    EXPECT_EQ(names.Get(5), "five");
}

TEST_F(PropertyTest, AssigningOneKeyedEntryToAnotherCopiesTheValue) {
    DynamicIntProperty<int> slots("slot", 0);
    slots[2] = 42;
    // With auto this is a proxy bound to slot 1, not an int. The assignment on the next line must
    // therefore copy the value 42 into that slot; a default copy assignment would rebind the proxy
    // to slot 2 and store nothing.
    auto first = slots[1];
    first = slots[2];
    EXPECT_EQ(Stored("slot1"), Int(42));
    // Changing the source afterwards separates the two outcomes: a rebound proxy would now read 7.
    slots[2] = 7;
    EXPECT_EQ(first, 42) << "the proxy must still name slot 1";
}

TEST_F(PropertyTest, KeyedIncreaseStartsFromTheDefaultAndSaturates) {
    DynamicIntProperty<int> counts("count", 10);
    counts.Increase(3, 5);
    EXPECT_EQ(Stored("count3"), Int(15));
    counts[4] = INT_MAX;
    counts.Increase(4, 1);
    EXPECT_EQ(counts[4], INT_MAX);
}

// Uses a bare context instead of the fixture, so no store service is registered. Constructing the
// handle is fine; the error comes with the first read, because the store is looked up at that
// moment.
TEST(PropertyWithoutStore, ReadingWithoutAStoreServiceIsALogicError) {
    eng::Context ctx;
    IntProperty coins("coins_new", 0);
    EXPECT_THROW((void)coins.Value(), std::logic_error);
}

// A purchase is one batch: a handle's read inside the scope sees the handle writes before it, and
// a purchase that gives up leaves no half of itself behind.
TEST_F(PropertyTest, HandleWritesJoinAnOpenTransaction) {
    // Leaving the scope without Commit discards the batch, so the first attempt goes from 1500 to
    // 500 and back to 1500, with the unlock undone as well. The second attempt commits, and both
    // entries stay. The same expectation of 500 inside the lambda holds for both calls only
    // because of that rollback.
    IntProperty coins("coins_new", 0);
    DynamicBoolProperty<int> unlocked("skin_unlocked_plate", false);
    coins.SetValue(1500);
    auto buy = [&](int id, bool pay) {
        eng::StoreTransaction tx(store);
        coins.Increase(-1000);
        unlocked[id] = true;
        EXPECT_EQ(coins.Value(), 500) << "reads see the batch";
        if (pay) tx.Commit();
    };
    buy(3, false);
    EXPECT_EQ(coins.Value(), 1500);
    EXPECT_FALSE(unlocked[3]);
    buy(3, true);
    EXPECT_EQ(Stored("coins_new"), Int(500));
    EXPECT_EQ(Stored("skin_unlocked_plate3"), Int(1));
}

} // namespace
} // namespace Halvio::PersistenceStorage
