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
void MakeRealStore(const std::string& file) {
    auto store = OpenFileStore(file);
    for (int i = 0; i < 400; ++i)
        store->SetString("key." + std::to_string(i), std::string(300, 'a' + i % 26));
}

struct Damage {
    const char* name;
    void (*make)(const std::string& file);
    const char* reason; // part of the warning that says what was wrong
};

const Damage kDamages[] = {
    {"GarbageBytes", [](const std::string& f) { test::WriteBytes(f, Garbage(8192, 7)); }, "not a database"},
    {"TextFile", [](const std::string& f) { test::WriteBytes(f, "levelTotal=12\nmusic=on\n"); },
     "not a database"},
    {"TruncatedDatabase",
     [](const std::string& f) {
         MakeRealStore(f);
         std::filesystem::resize_file(f, std::filesystem::file_size(f) * 2 / 5);
     },
     "malformed"},
    {"ScribbledPages",
     [](const std::string& f) {
         MakeRealStore(f);
         std::string bytes = test::ReadBytes(f);
         const std::string junk = Garbage(3 * 4096, 99);
         bytes.replace(4096, junk.size(), junk);
         test::WriteBytes(f, bytes);
     },
     "integrity check failed"},
    {"ZeroedHeader",
     [](const std::string& f) {
         MakeRealStore(f);
         std::string bytes = test::ReadBytes(f);
         bytes.replace(0, 100, std::string(100, '\0'));
         test::WriteBytes(f, bytes);
     },
     "not a database"},
};

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class DamagedFileTest : public SqliteStoreTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsMovedAsideAndTheStoreStartsFresh) {
    GetParam().make(file_);
    const std::string damaged = test::ReadBytes(file_);

    auto store = Open();
    ASSERT_TRUE(store);
    ASSERT_EQ(warnings_.size(), 1u);
    const std::vector<std::string> aside = AsideNames();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(Contains(warnings_[0], file_)) << warnings_[0];
    EXPECT_TRUE(Contains(warnings_[0], dir_.File(aside[0]))) << warnings_[0];
    EXPECT_TRUE(Contains(warnings_[0], GetParam().reason)) << warnings_[0];
    // Kept byte for byte for whoever looks into the bug report.
    EXPECT_EQ(test::ReadBytes(dir_.File(aside[0])), damaged);

    EXPECT_TRUE(store->Keys().empty());
    EXPECT_TRUE(store->Persists());
    ASSERT_TRUE(store->SetInt("levelTotal", 3));
    store.reset();
    warnings_.clear();
    EXPECT_EQ(Open()->GetInt("levelTotal"), 3);
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
    EXPECT_EQ(AsideNames().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFileTest, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& p) { return std::string(p.param.name); });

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
    EXPECT_TRUE(store->Keys().empty());
    ASSERT_TRUE(store->SetInt("fresh", 1));
    store.reset();
    EXPECT_EQ(Open()->Keys(), (std::vector<std::string>{"fresh"}));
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
