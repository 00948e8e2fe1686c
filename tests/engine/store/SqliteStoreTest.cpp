// The file store's promises to a player: values survive a restart and a killed process, and a
// damaged file never crashes the game or blocks it; it is set aside for inspection and the game
// starts fresh.
#include <gtest/gtest.h>

#include <filesystem>

#include <csignal>
#include <cstdint>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/store/Store.h"
#include "tests/support/ScratchDir.h"

namespace eng {
namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class SqliteStoreTest : public testing::Test {
  protected:
    std::unique_ptr<Store> Open() {
        return OpenFileStore(file_, [this](std::string_view m) { warnings_.emplace_back(m); });
    }
    // The names in the folder that were moved aside (not the live file or its companions).
    std::vector<std::string> AsideNames() const {
        std::vector<std::string> out;
        for (const std::string& n : dir_.Names())
            if (Contains(n, ".corrupt-")) out.push_back(n);
        return out;
    }

    test::ScratchDir dir_;
    std::string file_ = dir_.File("prefs.sqlite");
    std::vector<std::string> warnings_;
};

TEST_F(SqliteStoreTest, ValuesSurviveReopen) {
    {
        auto store = Open();
        ASSERT_TRUE(store->SetInt("levelTotal", 41));
        ASSERT_TRUE(store->SetInt("levelTotal", 42));
        ASSERT_TRUE(store->SetFloat("musicVolume", 0.3f));
        ASSERT_TRUE(store->SetString("playerName", "Ann"));
        ASSERT_TRUE(store->SetString("gone", "x"));
        ASSERT_TRUE(store->DeleteKey("gone"));
    }
    auto store = Open();
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"levelTotal", "musicVolume", "playerName"}));
    EXPECT_EQ(store->GetInt("levelTotal"), 42);
    EXPECT_EQ(store->GetFloat("musicVolume"), 0.3f);
    EXPECT_EQ(store->GetString("playerName"), "Ann");
    ASSERT_TRUE(store->DeleteAll());
    store.reset();
    EXPECT_TRUE(Open()->Keys().empty());
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
}

// The child writes and dies by SIGKILL without closing: nothing is flushed by a destructor, so
// only what each set committed can be found afterwards.
void WriteThenKillSelf(const std::string& file, int count) {
    auto store = OpenFileStore(file, [](std::string_view) { ::_exit(3); });
    for (int i = 0; i < count; ++i)
        if (!store->SetInt("level." + std::to_string(i), i * 10)) ::_exit(4);
    if (!store->SetFloat("musicVolume", 0.75f) || !store->SetString("playerName", "killed")) ::_exit(5);
    ::kill(::getpid(), SIGKILL);
    ::_exit(6);
}

void RunKilledWriter(const std::string& file, int count) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) WriteThenKillSelf(file, count);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

TEST_F(SqliteStoreTest, KilledProcessLosesNothingItSet) {
    RunKilledWriter(file_, 300);
    // The WAL is still there: the values were never checkpointed into the file by a clean close.
    ASSERT_TRUE(test::Exists(file_ + "-wal"));

    auto store = Open();
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
    EXPECT_EQ(store->Keys().size(), 302u);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(store->GetInt("level." + std::to_string(i), -1), i * 10) << i;
    EXPECT_EQ(store->GetFloat("musicVolume"), 0.75f);
    EXPECT_EQ(store->GetString("playerName"), "killed");
}

// [SECTION] Damaged files
std::string Garbage(std::size_t size, std::uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return bytes;
}

// A real store file of many pages, closed cleanly so everything is in the main file.
constexpr int kRealStoreValues = 400;
std::string RealKey(int i) {
    return "key." + std::to_string(i);
}
std::string RealValue(int i) {
    return std::string(300, static_cast<char>('a' + i % 26));
}
void MakeRealStore(const std::string& file) {
    auto store = OpenFileStore(file);
    StoreTransaction tx(*store);
    for (int i = 0; i < kRealStoreValues; ++i)
        store->SetString(RealKey(i), RealValue(i));
    tx.Commit();
}

// One byte of the 100-byte file header changed: the rows are all still there.
void FlipHeaderByte(const std::string& file, std::size_t at) {
    MakeRealStore(file);
    std::string bytes = test::ReadBytes(file);
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
    test::WriteBytes(file, bytes);
}

enum class Salvaged { Nothing, Some, Everything };

struct Damage {
    const char* name;
    void (*make)(const std::string& file);
    const char* reason; // part of the warning that says what was wrong
    Salvaged salvaged;
};

const Damage kDamages[] = {
    {"GarbageBytes", [](const std::string& f) { test::WriteBytes(f, Garbage(8192, 7)); }, "not a database",
     Salvaged::Nothing},
    {"TextFile", [](const std::string& f) { test::WriteBytes(f, "levelTotal=12\nmusic=on\n"); },
     "not a database", Salvaged::Nothing},
    {"TruncatedDatabase",
     [](const std::string& f) {
         MakeRealStore(f);
         std::filesystem::resize_file(f, std::filesystem::file_size(f) * 2 / 5);
     },
     "malformed", Salvaged::Some},
    {"ScribbledPages",
     [](const std::string& f) {
         MakeRealStore(f);
         std::string bytes = test::ReadBytes(f);
         const std::string junk = Garbage(3 * 4096, 99);
         bytes.replace(8 * 4096, junk.size(), junk);
         test::WriteBytes(f, bytes);
     },
     "integrity check failed", Salvaged::Some},
    {"ZeroedHeader",
     [](const std::string& f) {
         MakeRealStore(f);
         std::string bytes = test::ReadBytes(f);
         bytes.replace(0, 100, std::string(100, '\0'));
         test::WriteBytes(f, bytes);
     },
     "not a database", Salvaged::Everything},
    {"MagicByte", [](const std::string& f) { FlipHeaderByte(f, 3); }, "not a database", Salvaged::Everything},
    {"PayloadFractionByte", [](const std::string& f) { FlipHeaderByte(f, 21); }, "", Salvaged::Everything},
    {"FreeListCountByte", [](const std::string& f) { FlipHeaderByte(f, 39); }, "integrity check failed",
     Salvaged::Everything},
    {"TextEncodingByte", [](const std::string& f) { FlipHeaderByte(f, 59); }, "", Salvaged::Everything},
};

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class DamagedFileTest : public SqliteStoreTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsMovedAsideAndEveryReadableValueSalvaged) {
    GetParam().make(file_);
    const std::string damaged = test::ReadBytes(file_);

    auto store = Open();
    ASSERT_TRUE(store);
    ASSERT_EQ(warnings_.size(), 1u) << warnings_.back();
    const std::string& warning = warnings_[0];
    const std::vector<std::string> aside = AsideNames();
    ASSERT_EQ(aside.size(), 1u) << warning;
    EXPECT_TRUE(Contains(warning, file_)) << warning;
    EXPECT_TRUE(Contains(warning, dir_.File(aside[0]))) << warning;
    EXPECT_TRUE(Contains(warning, GetParam().reason)) << warning;
    // Kept byte for byte for whoever looks into the bug report: salvage reads a copy.
    EXPECT_EQ(test::ReadBytes(dir_.File(aside[0])), damaged);
    for (const std::string& name : dir_.Names())
        EXPECT_FALSE(Contains(name, ".salvage")) << "scratch left behind: " << name;

    // Whatever came back is exactly what was saved, and the warning counts it.
    const std::vector<StoreEntry> entries = store->Entries();
    for (const StoreEntry& e : entries) {
        const int i = std::stoi(e.key.substr(4));
        ASSERT_EQ(e.key, RealKey(i));
        ASSERT_EQ(std::get<std::string>(e.value), RealValue(i)) << e.key;
    }
    switch (GetParam().salvaged) {
    case Salvaged::Nothing:
        EXPECT_TRUE(entries.empty());
        EXPECT_TRUE(Contains(warning, "nothing in it could be read")) << warning;
        break;
    case Salvaged::Some:
        EXPECT_GT(entries.size(), 0u);
        EXPECT_LT(entries.size(), std::size_t{kRealStoreValues});
        EXPECT_TRUE(Contains(warning, "recovered " + std::to_string(entries.size()))) << warning;
        break;
    case Salvaged::Everything:
        EXPECT_EQ(entries.size(), std::size_t{kRealStoreValues});
        EXPECT_TRUE(Contains(warning, "recovered 400 of 400")) << warning;
        break;
    }

    // The salvage is in the new file, not just in this run's memory.
    EXPECT_TRUE(store->Persists());
    ASSERT_TRUE(store->SetInt("levelTotal", 3));
    store.reset();
    warnings_.clear();
    auto again = Open();
    EXPECT_EQ(again->GetInt("levelTotal"), 3);
    EXPECT_EQ(again->Keys().size(), entries.size() + 1);
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
    EXPECT_EQ(AsideNames().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFileTest, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& p) { return std::string(p.param.name); });

// Whatever the damage, opening returns a working store (the sanitizers watch the salvage read
// every byte of it), and keeps the damaged file.
TEST_F(SqliteStoreTest, RandomDamageNeverStopsTheGame) {
    MakeRealStore(file_);
    const std::string healthy = test::ReadBytes(file_);
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 24; ++round) {
        std::string bytes = healthy;
        const int flips = 1 + static_cast<int>(next() % 64);
        for (int i = 0; i < flips; ++i) {
            // Half the rounds aim at the header and the first pages, where the structure lives.
            const std::size_t span = round % 2 ? bytes.size() : 3 * 4096;
            bytes[next() % span] = static_cast<char>(next());
        }
        test::WriteBytes(file_, bytes);
        warnings_.clear();
        auto store = Open();
        ASSERT_TRUE(store);
        EXPECT_LE(store->Keys().size(), std::size_t{kRealStoreValues}) << "round " << round;
        ASSERT_TRUE(store->SetInt("levelTotal", round)) << "round " << round;
        EXPECT_EQ(store->GetInt("levelTotal"), round);
        store.reset();
        for (const std::string& name : AsideNames())
            std::filesystem::remove(dir_.File(name));
    }
}

// Another program's database dropped in the data folder is theirs: nothing is added to it.
TEST_F(SqliteStoreTest, AnotherProgramsDatabaseIsMovedAsideUnmodified) {
    {
        auto other = OpenFileStore(dir_.File("other.sqlite"));
        other->SetInt("levelTotal", 99);
    }
    // The same file with its table renamed: a healthy database, just not the store's layout.
    std::string bytes = test::ReadBytes(dir_.File("other.sqlite"));
    for (std::size_t at = bytes.find("entries"); at != std::string::npos; at = bytes.find("entries", at + 1))
        bytes.replace(at, 7, "scoreXs");
    test::WriteBytes(file_, bytes);

    auto store = Open();
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_TRUE(Contains(warnings_[0], "not this game's store")) << warnings_[0];
    const std::vector<std::string> aside = AsideNames();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::ReadBytes(dir_.File(aside[0])), bytes);
    EXPECT_TRUE(store->Keys().empty()) << "nothing taken from it either";
}

TEST_F(SqliteStoreTest, LeftoverWalTravelsWithTheDamagedFile) {
    // A healthy file, then a killed writer leaves its last sets in the WAL, then the main file's
    // pages are damaged (the WAL only covers the few pages those sets touched).
    MakeRealStore(file_);
    RunKilledWriter(file_, 1);
    ASSERT_TRUE(test::Exists(file_ + "-wal"));
    std::string bytes = test::ReadBytes(file_);
    bytes.replace(4096, 8 * 4096, Garbage(8 * 4096, 5));
    test::WriteBytes(file_, bytes);
    const std::string wal = test::ReadBytes(file_ + "-wal");

    auto store = Open();
    ASSERT_EQ(warnings_.size(), 1u) << warnings_.back();
    const std::vector<std::string> aside = AsideNames();
    ASSERT_FALSE(aside.empty());
    // The WAL holds the killed writer's last sets; left behind, SQLite would delete it on seeing
    // the new empty file. Under the same new name, the pair opens as it was.
    EXPECT_NE(std::find(aside.begin(), aside.end(), aside[0] + "-wal"), aside.end());
    // Untouched: not checkpointed into the damaged file on the way out.
    EXPECT_EQ(test::ReadBytes(dir_.File(aside[0])), bytes);
    EXPECT_EQ(test::ReadBytes(dir_.File(aside[0]) + "-wal"), wal);
    // The killed writer's sets live only in the WAL, and are salvaged from there.
    EXPECT_EQ(store->GetInt("level.0", -1), 0);
    EXPECT_EQ(store->GetFloat("musicVolume"), 0.75f);
    EXPECT_EQ(store->GetString("playerName"), "killed");
    const std::size_t salvaged = store->Keys().size();
    ASSERT_TRUE(store->SetInt("fresh", 1));
    store.reset();
    EXPECT_EQ(Open()->Keys().size(), salvaged + 1);
    EXPECT_EQ(warnings_.size(), 1u) << warnings_.back();
}

// Two damaged files within the same second must not overwrite one another's copy.
TEST_F(SqliteStoreTest, DamagedTwiceKeepsBothCopies) {
    test::WriteBytes(file_, Garbage(4096, 1));
    Open();
    test::WriteBytes(file_, Garbage(4096, 2));
    Open();
    std::vector<std::string> kept;
    for (const std::string& name : AsideNames())
        kept.push_back(test::ReadBytes(dir_.File(name)));
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected = {Garbage(4096, 1), Garbage(4096, 2)};
    std::sort(expected.begin(), expected.end());
    EXPECT_TRUE(kept == expected) << kept.size() << " copies kept";
    EXPECT_EQ(warnings_.size(), 2u);
}

TEST_F(SqliteStoreTest, EmptyFileIsAFreshStoreNotDamage) {
    test::WriteBytes(file_, "");
    auto store = Open();
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
    EXPECT_TRUE(AsideNames().empty());
    ASSERT_TRUE(store->SetInt("a", 1));
    EXPECT_EQ(store->GetInt("a"), 1);
}

TEST_F(SqliteStoreTest, MissingFolderKeepsValuesInMemoryAndSaysSo) {
    const std::string nowhere = dir_.File("no/such/folder/prefs.sqlite");
    auto store = OpenFileStore(nowhere, [this](std::string_view m) { warnings_.emplace_back(m); });
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_TRUE(Contains(warnings_[0], nowhere)) << warnings_[0];
    EXPECT_TRUE(Contains(warnings_[0], "kept in memory")) << warnings_[0];
    ASSERT_TRUE(store->SetInt("a", 1));
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_FALSE(test::Exists(dir_.File("no")));
    EXPECT_FALSE(store->Persists());
}

TEST_F(SqliteStoreTest, NoPathKeepsValuesInMemoryAndSaysSo) {
    auto store = OpenFileStore("", [this](std::string_view m) { warnings_.emplace_back(m); });
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_TRUE(Contains(warnings_[0], "--data-dir")) << warnings_[0];
    EXPECT_FALSE(store->Persists());
    ASSERT_TRUE(store->SetString("a", "b"));
    EXPECT_EQ(store->GetString("a"), "b");
}

} // namespace
} // namespace eng
