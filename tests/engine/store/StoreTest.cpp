// The rules every backend keeps, run against each: what the game reads back must not depend on
// whether a test (memory) or a player (SQLite file) is behind the store.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/store/Store.h"
#include "tests/support/ScratchDir.h"

namespace eng {
namespace {

// Runs one set of contract tests against two store backends, one in memory and one in a SQLite
// file, so a rule that one of them breaks fails under that backend's name. Each test gets a new
// scratch directory and a store opened through the function pointer, and the store's warnings are
// collected in a vector the test can inspect. Values go in through the setters and are compared
// with what Find, the typed getters, Keys and Entries give back. The last group does the same
// around StoreTransaction scopes that commit, are left early or are nested.
struct Backend {
    const char* name;
    std::unique_ptr<Store> (*open)(const std::string& dir, StoreWarning onWarning);
};

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// Backend.
const Backend kBackends[] = {
    {"Memory", [](const std::string&, StoreWarning w) { return OpenMemoryStore(std::move(w)); }},
    {"Sqlite", [](const std::string& dir,
                  StoreWarning w) { return OpenFileStore(dir + "/prefs.sqlite", std::move(w)); }},
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it the struct would
// show up as raw bytes.
void PrintTo(const Backend& b, std::ostream* os) {
    *os << b.name;
}

class StoreContract : public testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        store_ = GetParam().open(dir_.Path(), [this](std::string_view m) { warnings_.emplace_back(m); });
        ASSERT_TRUE(store_);
        // Calling front() on an empty vector would be undefined, but the streamed message is
        // evaluated only when the check fails, and then there is an element.
        ASSERT_TRUE(warnings_.empty()) << warnings_.front();
    }

    test::ScratchDir dir_;
    std::vector<std::string> warnings_;
    // Declared last so that it is destroyed first: the warning callback holds this fixture's
    // pointer, and the vector it appends to must still exist while the store closes.
    std::unique_ptr<Store> store_;
};

// Values compared exactly: floats by their bits, so -0 and +0 differ and NaN never sneaks in.
testing::AssertionResult SameValue(const StoreValue& a, const StoreValue& b) {
    // Types come first: an integer 3 and a float 3.0 must not count as equal, and
    // std::get<float>(b) below would throw if b held something else.
    if (a.index() != b.index())
        return testing::AssertionFailure()
               << "type " << StoreTypeName(TypeOf(a)) << " vs " << StoreTypeName(TypeOf(b));
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        if (std::bit_cast<std::uint32_t>(*fa) != std::bit_cast<std::uint32_t>(fb))
            return testing::AssertionFailure() << *fa << " vs " << fb;
        return testing::AssertionSuccess();
    }
    if (a != b) return testing::AssertionFailure() << "values differ";
    return testing::AssertionSuccess();
}

TEST_P(StoreContract, AbsentKeysGiveTheCallersDefault) {
    EXPECT_EQ(store_->GetInt("levelTotal", 7), 7);
    EXPECT_EQ(store_->GetFloat("musicVolume", 2.5f), 2.5f);
    EXPECT_EQ(store_->GetString("playerName", "nobody"), "nobody");
    EXPECT_EQ(store_->GetInt("levelTotal"), 0);
    EXPECT_EQ(store_->GetString("playerName"), "");
    EXPECT_FALSE(store_->Find("levelTotal"));
    EXPECT_FALSE(store_->HasKey("levelTotal"));
    EXPECT_TRUE(store_->Entries().empty());
}

TEST_P(StoreContract, TypedValuesRoundTripExactly) {
    const std::vector<StoreEntry> values = {
        {"int.zero", std::int64_t{0}},
        {"int.max", std::int64_t{INT_MAX}},
        {"int.min", std::int64_t{INT_MIN}},
        {"int.minusOne", std::int64_t{-1}},
        {"float.tenth", 0.1f},
        {"float.third", 1.0f / 3.0f},
        {"float.negZero", -0.0f},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"float.max", FLT_MAX},
        {"float.whole", 3.0f},
        {"float.inf", std::numeric_limits<float>::infinity()},
        {"float.negInf", -std::numeric_limits<float>::infinity()},
        {"string.empty", std::string()},
        {"string.utf8", std::string("Grüße, 世界 🎯")},
        {"string.nul", std::string("a\0b", 3)},
        {"string.long", std::string(100000, 'x')},
    };
    // All values are written before the first is read back, so a write that disturbs an earlier
    // key shows up too.
    for (const StoreEntry& e : values)
        ASSERT_TRUE(store_->Set(e.key, e.value)) << e.key;

    for (const StoreEntry& e : values) {
        std::optional<StoreValue> got = store_->Find(e.key);
        ASSERT_TRUE(got) << e.key;
        EXPECT_TRUE(SameValue(*got, e.value)) << e.key;
    }
    // Through the typed getters too, with defaults that cannot be mistaken for the values.
    EXPECT_EQ(store_->GetInt("int.max", 5), INT_MAX);
    EXPECT_EQ(store_->GetInt("int.min", 5), INT_MIN);
    EXPECT_EQ(store_->GetInt("int.zero", 5), 0);
    // Compared by bits because -0.0f == 0.0f is true: a lost sign would pass a plain comparison,
    // while 0x80000000 and 0x00000000 differ.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store_->GetFloat("float.negZero", 5.0f)),
              std::bit_cast<std::uint32_t>(-0.0f));
    EXPECT_EQ(store_->GetFloat("float.tenth", 5.0f), 0.1f);
    // The explicit length 3 keeps the zero byte; built from the bare literal, the expected string
    // would end at it and be just "a".
    EXPECT_EQ(store_->GetString("string.nul", "d"), std::string("a\0b", 3));
    EXPECT_EQ(store_->GetString("string.empty", "d"), "");

    std::vector<StoreEntry> all = store_->Entries();
    // Three checks together prove the listing exact: 16 entries, keys strictly rising and so
    // without duplicates, and each key found among those written.
    ASSERT_EQ(all.size(), values.size());
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_LT(all[i - 1].key, all[i].key);
    for (const StoreEntry& e : all) {
        auto it =
            std::find_if(values.begin(), values.end(), [&](const StoreEntry& v) { return v.key == e.key; });
        ASSERT_NE(it, values.end()) << e.key;
        EXPECT_TRUE(SameValue(e.value, it->value)) << e.key;
    }
}

TEST_P(StoreContract, SettingAnotherTypeReplacesValueAndType) {
    ASSERT_TRUE(store_->SetInt("k", 5));
    ASSERT_TRUE(store_->SetFloat("k", 1.5f));
    EXPECT_EQ(store_->GetInt("k", -1), -1);
    EXPECT_EQ(store_->GetFloat("k", -1.0f), 1.5f);
    // A change of type must replace the entry, not add a second one under the same key.
    ASSERT_EQ(store_->Entries().size(), 1u);
    EXPECT_EQ(TypeOf(store_->Entries()[0].value), StoreType::Float);

    ASSERT_TRUE(store_->SetString("k", "seven"));
    EXPECT_EQ(store_->GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(store_->GetString("k"), "seven");

    // 3.0f is whole; it must come back a float, not decay to the integer 3.
    ASSERT_TRUE(store_->SetFloat("k", 3.0f));
    EXPECT_EQ(store_->GetInt("k", -1), -1);
    EXPECT_EQ(TypeOf(*store_->Find("k")), StoreType::Float);
}

// Each stored value is one that a lenient conversion could turn into the type asked for, such as
// "12" into 12 or 3 into 3.0f, so getting the default back shows that none took place.
TEST_P(StoreContract, ReadingAnotherTypeGivesTheDefaultWithoutConverting) {
    ASSERT_TRUE(store_->SetString("text12", "12"));
    ASSERT_TRUE(store_->SetInt("int3", 3));
    ASSERT_TRUE(store_->SetFloat("float2", 2.0f));
    EXPECT_EQ(store_->GetInt("text12", -1), -1);
    EXPECT_EQ(store_->GetFloat("text12", -1.0f), -1.0f);
    EXPECT_EQ(store_->GetFloat("int3", -1.0f), -1.0f);
    EXPECT_EQ(store_->GetString("int3", "d"), "d");
    EXPECT_EQ(store_->GetInt("float2", -1), -1);
    EXPECT_EQ(store_->GetString("float2", "d"), "d");
}

TEST_P(StoreContract, IntegerBeyondIntRangeReadsAsDefaultButIsKept) {
    // 2^40 is 1099511627776, whose low 32 bits are all zero. A getter that merely cut it down to
    // int would return 0, so the default of 9 tells refusal from truncation.
    const std::int64_t big = std::int64_t{1} << 40;
    ASSERT_TRUE(store_->Set("big", StoreValue(big)));
    EXPECT_EQ(store_->GetInt("big", 9), 9);
    ASSERT_TRUE(store_->Find("big"));
    EXPECT_EQ(std::get<std::int64_t>(*store_->Find("big")), big);
}

TEST_P(StoreContract, NanIsRefusedAndThePreviousValueStays) {
    ASSERT_TRUE(store_->SetFloat("speed", 1.25f));
    EXPECT_FALSE(store_->SetFloat("speed", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(store_->GetFloat("speed"), 1.25f);
    // Exactly one warning, from the refused write; the assertion also guards the index below.
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("NaN"), std::string::npos) << warnings_[0];
    EXPECT_NE(warnings_[0].find("speed"), std::string::npos) << warnings_[0];
}

TEST_P(StoreContract, DeleteKeyAndDeleteAll) {
    ASSERT_TRUE(store_->SetInt("a", 1));
    ASSERT_TRUE(store_->SetFloat("b", 2.0f));
    ASSERT_TRUE(store_->SetString("c", "3"));

    EXPECT_TRUE(store_->DeleteKey("b"));
    // The result says whether there was something to delete, so a second delete of the same key
    // gives false, like a key that never existed.
    EXPECT_FALSE(store_->DeleteKey("b"));
    EXPECT_FALSE(store_->DeleteKey("never"));
    EXPECT_FALSE(store_->HasKey("b"));
    EXPECT_EQ(store_->Keys(), (std::vector<std::string>{"a", "c"}));

    EXPECT_TRUE(store_->DeleteAll());
    EXPECT_TRUE(store_->Keys().empty());
    EXPECT_EQ(store_->GetInt("a", -1), -1);

    ASSERT_TRUE(store_->SetInt("a", 4));
    EXPECT_EQ(store_->GetInt("a"), 4);
}

// Keys come from outside (the prefs command, content files): none may break the store or
// reach another key.
TEST_P(StoreContract, HostileKeysRoundTripAndStayApart) {
    const std::vector<std::string> keys = {
        "",
        "'",
        "\"",
        "'; DROP TABLE entries; --",
        "x'); DELETE FROM entries; --",
        "?1",
        "%",
        "_",
        "key with spaces",
        "tab\tand\nnewline",
        "ключ",
        "🎮",
        std::string("nul\0inside", 10),
        std::string("nul\0other", 9),
        std::string(1, '\0'),
        "\xff\xfe not utf8",
        std::string(10000, 'k'),
    };
    // Each key stores its own index, v0 to v16, so two keys that fall together show up as a short
    // count and a wrong value. A key cut at its zero byte would do that: "nul\0inside" and
    // "nul\0other" would both become "nul", and the lone zero byte would become the empty key.
    for (std::size_t i = 0; i < keys.size(); ++i)
        ASSERT_TRUE(store_->SetString(keys[i], "v" + std::to_string(i))) << i;

    ASSERT_EQ(store_->Keys().size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(store_->HasKey(keys[i])) << i;
        EXPECT_EQ(store_->GetString(keys[i]), "v" + std::to_string(i)) << i;
    }
    // An empty string_view may carry a null pointer; it still names the empty key.
    EXPECT_EQ(store_->GetString(std::string_view()), "v0");

    EXPECT_TRUE(store_->DeleteKey("'; DROP TABLE entries; --"));
    EXPECT_EQ(store_->Keys().size(), keys.size() - 1);
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
}

TEST_P(StoreContract, EntriesAreSortedByteWise) {
    for (const char* k : {"b", "ä", "aa", "B", "a", ""})
        ASSERT_TRUE(store_->SetInt(k, 1));
    ASSERT_TRUE(store_->SetInt(std::string("a\0", 2), 1));
    // Bytes compare as unsigned: B is 0x42, a is 0x61, b is 0x62, and ä begins with 0xC3 in UTF-8,
    // so it comes last. A key that is a prefix of another goes before it, and the zero byte puts
    // "a\0" ahead of "aa".
    const std::vector<std::string> expected = {"", "B", "a", std::string("a\0", 2), "aa", "b", "ä"};
    EXPECT_EQ(store_->Keys(), expected);
}

// [SECTION] Transactions
TEST_P(StoreContract, TransactionWritesAreSeenAtOnceAndCommittedTogether) {
    Store& s = *store_;
    ASSERT_TRUE(s.SetInt("coins_new", 100));
    ASSERT_TRUE(s.SetString("gone", "x"));
    {
        StoreTransaction tx(s);
        ASSERT_TRUE(s.SetInt("levelTotal", 5));
        // Reading and writing the same key inside the batch: 100 + 30 must give 130 before
        // anything is committed.
        ASSERT_TRUE(s.SetInt("coins_new", s.GetInt("coins_new") + 30));
        EXPECT_TRUE(s.DeleteKey("gone"));
        EXPECT_FALSE(s.DeleteKey("gone")) << "already deleted inside the transaction";
        // Reads, lists and HasKey all see the batch before it is committed.
        EXPECT_EQ(s.GetInt("coins_new"), 130);
        EXPECT_FALSE(s.HasKey("gone"));
        EXPECT_EQ(s.Keys(), (std::vector<std::string>{"coins_new", "levelTotal"}));
        EXPECT_TRUE(tx.Commit());
        EXPECT_FALSE(tx.Commit()) << "a batch commits once";
    }
    EXPECT_EQ(s.GetInt("levelTotal"), 5);
    EXPECT_EQ(s.GetInt("coins_new"), 130);
    EXPECT_FALSE(s.HasKey("gone"));
    EXPECT_EQ(s.Unsaved(), 0u);
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
}

TEST_P(StoreContract, TransactionLeftWithoutCommitSavesNothing) {
    Store& s = *store_;
    ASSERT_TRUE(s.SetInt("coins_new", 100));
    auto buySkin = [&s](bool fail) {
        StoreTransaction tx(s);
        s.SetInt("coins_new", s.GetInt("coins_new") - 1000);
        s.SetInt("skin_unlocked_plate3", 1);
        // The throw unwinds past tx, whose destructor runs without a Commit. Inside the batch the
        // coins had gone from 100 to -900; afterwards they must read 100 again and the skin must
        // be absent.
        if (fail) throw std::runtime_error("payment refused");
        tx.Commit();
    };
    EXPECT_THROW(buySkin(true), std::runtime_error);
    EXPECT_EQ(s.GetInt("coins_new"), 100);
    EXPECT_FALSE(s.HasKey("skin_unlocked_plate3"));

    {
        StoreTransaction tx(s);
        EXPECT_TRUE(s.DeleteAll());
        EXPECT_TRUE(s.Keys().empty());
    }
    EXPECT_EQ(s.Keys(), (std::vector<std::string>{"coins_new"}));
}

TEST_P(StoreContract, NestedTransactionsJoinTheOutermost) {
    Store& s = *store_;
    {
        StoreTransaction outer(s);
        s.SetInt("a", 1);
        {
            StoreTransaction inner(s);
            s.SetInt("b", 2);
            // Both commits must succeed: the inner one may not use up the single commit that the
            // outer scope has.
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_EQ(s.GetInt("b"), 2);
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(s.GetInt("a"), 1);
    EXPECT_EQ(s.GetInt("b"), 2);

    // An inner scope that gives up takes the whole batch with it: half a purchase is no purchase.
    {
        StoreTransaction outer(s);
        s.SetInt("a", 10);
        { StoreTransaction inner(s); }
        // Written after the inner scope gave up, yet still part of the lost batch: c must not
        // appear, and a must go back from 10 to 1.
        s.SetInt("c", 3);
        EXPECT_FALSE(outer.Commit());
    }
    EXPECT_EQ(s.GetInt("a"), 1);
    EXPECT_FALSE(s.HasKey("c"));
}

// The backend's name becomes the suffix of each test's name, so it must be unique and hold nothing
// but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, StoreContract, testing::ValuesIn(kBackends),
                         [](const testing::TestParamInfo<Backend>& p) { return std::string(p.param.name); });

} // namespace
} // namespace eng
