// The file store when the machine, not the file, is the trouble: a full disk, a file that takes no
// writes, another process holding the lock, a journal lost after a crash. None of these may cost
// the player a saved value, and none may stall a frame.
//
// A full or read-only disk is played by RLIMIT_FSIZE in a forked child (tests run as root, so
// file modes stop nothing): every write past the limit fails as it would on a full file system.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Context.h"
#include "engine/store/Store.h"
#include "engine/store/StoreService.h"
#include "tests/support/ScratchDir.h"

namespace eng {
namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Runs `body` in a child process and returns what it wrote (its findings, one per line; empty
// when all was as expected). The child never returns into the test runner.
std::string InChild(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    const pid_t child = ::fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        ::close(fds[0]);
        const std::string out = body();
        if (!out.empty() && ::write(fds[1], out.data(), out.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        out += "child died (status " + std::to_string(status) + ")";
    return out;
}

// Files may not grow past `bytes` from here on in this process (the soft limit; it can be raised
// again). SIGXFSZ ignored, so a write past the limit fails with EFBIG instead of killing us.
void LimitFileSize(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

void LiftFileSizeLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Findings as lines: Check(out, cond, "what should have held").
void Check(std::ostringstream& out, bool holds, const std::string& what) {
    if (!holds) out << what << '\n';
}

class StoreOutageTest : public testing::Test {
  protected:
    std::unique_ptr<Store> Open(FileStoreOptions options = {}) {
        return OpenFileStore(
            file_, [this](std::string_view m) { warnings_.emplace_back(m); }, options);
    }
    // A healthy store of many pages, closed cleanly: 200 KB, far past the limits used below.
    void MakeSave() {
        auto store = OpenFileStore(file_);
        StoreTransaction tx(*store);
        for (int i = 0; i < 600; ++i)
            store->SetString("key." + std::to_string(i), std::string(300, 'k'));
        store->SetInt("levelTotal", 12);
        store->SetInt("coins_new", 4500);
        tx.Commit();
    }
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

// [SECTION] Full disk
TEST_F(StoreOutageTest, FullDiskAtStartKeepsTheSaveAndRetriesAtTheNextCheckpoint) {
    MakeSave();
    const std::string before = test::ReadBytes(file_);
    const std::string findings = InChild([this] {
        std::ostringstream out;
        LimitFileSize(16 * 1024);
        auto store = Open();
        Check(out, warnings_.size() == 1, "one warning at open, got " + std::to_string(warnings_.size()));
        if (!warnings_.empty()) {
            Check(out, Contains(warnings_[0], file_), "the warning names the file: " + warnings_[0]);
            Check(out, Contains(warnings_[0], "next level"),
                  "the warning says when it retries: " + warnings_[0]);
        }
        Check(out, AsideNames().empty(), "nothing moved aside");
        // The player's progress is there, read from the untouched file.
        Check(out, store->GetInt("levelTotal") == 12, "levelTotal read from the file");
        Check(out, store->GetInt("coins_new") == 4500, "coins read from the file");
        Check(out, store->Keys().size() == 602, "every key read");

        // Play goes on from memory, quietly.
        Check(out, store->SetInt("levelTotal", 13), "a write is accepted");
        Check(out, store->SetInt("coins_new", 4600), "a second write is accepted");
        Check(out, store->GetInt("levelTotal") == 13, "reads see the queued write");
        Check(out, store->Unsaved() == 2, "two changes wait, got " + std::to_string(store->Unsaved()));
        Check(out, !store->Checkpoint(), "a level boundary on the full disk saves nothing");
        Check(out, warnings_.size() == 1, "no warning per write or per retry");

        // Space comes back: the next level boundary saves everything.
        LiftFileSizeLimit();
        Check(out, store->Checkpoint(), "the level boundary after space returns saves");
        Check(out, store->Unsaved() == 0, "nothing left waiting");
        Check(out, warnings_.size() == 2 && Contains(warnings_.back(), "again"),
              "it says saving works again");
        store.reset();
        auto again = OpenFileStore(file_);
        Check(out, again->GetInt("levelTotal") == 13 && again->GetInt("coins_new") == 4600,
              "the retried writes are in the file");
        Check(out, again->Keys().size() == 602, "and nothing else was lost");
        return out.str();
    });
    EXPECT_EQ(findings, "");
    EXPECT_TRUE(AsideNames().empty());
    EXPECT_NE(test::ReadBytes(file_), before) << "the retried writes reached the file";
}

// A level played without a single write still ends at a boundary that reconnects: from then on
// each write goes straight to the file again.
TEST_F(StoreOutageTest, AStoreThatCouldNotOpenWritesDirectlyOnceItReconnects) {
    MakeSave();
    const std::string findings = InChild([this] {
        std::ostringstream out;
        LimitFileSize(16 * 1024);
        auto store = Open();
        Check(out, !store->Checkpoint(), "no reconnection while the disk is full");
        LiftFileSizeLimit();
        Check(out, store->Checkpoint(), "reconnected at the next boundary");
        Check(out, store->SetInt("levelTotal", 14), "write accepted");
        Check(out, store->Unsaved() == 0, "and saved at once, not queued");
        Check(out, OpenFileStore(file_)->GetInt("levelTotal") == 14, "it is in the file");
        return out.str();
    });
    EXPECT_EQ(findings, "");
}

TEST_F(StoreOutageTest, DiskFillingDuringPlayQueuesWritesAndSaysSoOnce) {
    const std::string findings = InChild([this] {
        std::ostringstream out;
        auto store = Open();
        store->SetInt("levelTotal", 2);
        LimitFileSize(0);
        for (int i = 0; i < 50; ++i)
            Check(out, store->SetString("key." + std::to_string(i), std::string(2000, 'x')),
                  "write accepted");
        {
            StoreTransaction tx(*store);
            store->SetInt("levelTotal", 3);
            store->SetInt("coins_new", 70);
            Check(out, tx.Commit(), "a batch is accepted on a full disk");
        }
        Check(out, store->GetInt("levelTotal") == 3 && store->GetInt("coins_new") == 70,
              "reads see the batch");
        Check(out, store->Unsaved() == 52, "every change waits, got " + std::to_string(store->Unsaved()));
        Check(out, warnings_.size() == 1, "said once, got " + std::to_string(warnings_.size()));
        Check(out, !store->Flush(), "flushing onto the full disk fails");
        LiftFileSizeLimit();
        Check(out, store->Flush(), "flushing with space saves");
        store.reset();
        auto again = OpenFileStore(file_);
        Check(out, again->GetInt("levelTotal") == 3 && again->GetInt("coins_new") == 70, "batch saved");
        Check(out, again->Keys().size() == 52, "every queued write saved");
        return out.str();
    });
    EXPECT_EQ(findings, "");
    EXPECT_TRUE(AsideNames().empty());
}

// A store that ends its life with writes it could not save says how many are lost.
TEST_F(StoreOutageTest, ClosingWithUnsavedWritesSaysHowManyAreLost) {
    const std::string findings = InChild([this] {
        std::ostringstream out;
        auto store = Open();
        LimitFileSize(0);
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store.reset();
        Check(out, warnings_.size() == 2, "an outage warning and a loss warning");
        if (warnings_.size() == 2)
            Check(out, Contains(warnings_[1], "2 changes"), "counted: " + warnings_[1]);
        return out.str();
    });
    EXPECT_EQ(findings, "");
}

// [SECTION] Another process holds the lock
class LockHolder {
  public:
    explicit LockHolder(const std::string& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
    ~LockHolder() { sqlite3_close(db_); }
    bool Take() { return sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK; }
    bool Release() { return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK; }

  private:
    sqlite3* db_ = nullptr;
};

TEST_F(StoreOutageTest, WritesWhileAnotherProcessHoldsTheLockAreQueuedAndPumpedLater) {
    auto store = Open();
    ASSERT_TRUE(store->SetInt("levelTotal", 1));
    LockHolder other(file_);
    ASSERT_TRUE(other.Take());

    ASSERT_TRUE(store->SetInt("levelTotal", 2));
    ASSERT_TRUE(store->SetString("UserId", "ann"));
    ASSERT_TRUE(store->DeleteKey("UserId"));
    {
        StoreTransaction tx(*store);
        store->SetInt("coins_new", 10);
        store->SetInt("theme", 2);
        ASSERT_TRUE(tx.Commit());
    }
    // What the game reads is what it wrote, locked file or not.
    EXPECT_EQ(store->GetInt("levelTotal"), 2);
    EXPECT_FALSE(store->HasKey("UserId"));
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"coins_new", "levelTotal", "theme"}));
    EXPECT_EQ(store->Unsaved(), 4u);
    store->Pump();
    EXPECT_EQ(store->Unsaved(), 4u) << "still locked: still waiting";
    EXPECT_EQ(OpenFileStore(file_, [](std::string_view) {})->GetInt("levelTotal"), 1)
        << "the file does not have it yet";
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_TRUE(Contains(warnings_[0], "locked by another process")) << warnings_[0];

    ASSERT_TRUE(other.Release());
    store->Pump();
    EXPECT_EQ(store->Unsaved(), 0u);
    auto reader = OpenFileStore(file_);
    EXPECT_EQ(reader->GetInt("levelTotal"), 2);
    EXPECT_EQ(reader->GetInt("coins_new"), 10);
    EXPECT_EQ(reader->GetInt("theme"), 2);
    EXPECT_FALSE(reader->HasKey("UserId"));
    EXPECT_EQ(warnings_.size(), 1u) << "a lock that goes away is no outage worth a second message";
}

// The game never calls Flush itself: the store's service retries at the end of each frame.
TEST_F(StoreOutageTest, TheEndOfAFrameSavesWhatTheLockHeldBack) {
    Context ctx;
    Store& store = ctx.Add<StoreService>(Open()).Get();
    LockHolder other(file_);
    ASSERT_TRUE(other.Take());
    ASSERT_TRUE(store.SetInt("coins_new", 40));
    ctx.Frame(1.0f / 60.0f);
    EXPECT_EQ(store.Unsaved(), 1u);
    ASSERT_TRUE(other.Release());
    ctx.Frame(1.0f / 60.0f);
    EXPECT_EQ(store.Unsaved(), 0u);
    EXPECT_EQ(OpenFileStore(file_)->GetInt("coins_new"), 40);
}

// Damage under a running game (pages scribbled over after it opened the file): a read that fails
// must not answer with the default, which the game would take for the truth and build on.
TEST_F(StoreOutageTest, AReadThatFailsAnswersWithTheValueLastSeen) {
    MakeSave();
    auto store = Open();
    ASSERT_EQ(store->GetInt("coins_new"), 4500);
    std::string bytes = test::ReadBytes(file_);
    for (std::size_t at = 4096; at + 4096 <= bytes.size(); at += 4096)
        bytes.replace(at, 4096, std::string(4096, '\x5a'));
    test::WriteBytes(file_, bytes);
    // Another writer moves the journal on, so our connection's cached pages are stale.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA user_version = 7", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    EXPECT_EQ(store->GetInt("coins_new"), 4500);
    EXPECT_EQ(store->GetInt("levelTotal"), 12);
    EXPECT_EQ(store->Keys().size(), 602u) << "the listing too";
    ASSERT_FALSE(warnings_.empty());
    EXPECT_TRUE(Contains(warnings_.back(), "last read")) << warnings_.back();
    const std::size_t said = warnings_.size();
    store->GetInt("coins_new");
    EXPECT_EQ(warnings_.size(), said) << "said once";
}

// [SECTION] Crash with a lost journal
TEST_F(StoreOutageTest, ACheckpointLeavesNothingOnlyInTheJournal) {
    auto store = Open();
    ASSERT_TRUE(store->SetInt("levelTotal", 7));
    ASSERT_TRUE(store->SetInt("coins_new", 300));
    ASSERT_TRUE(store->Checkpoint());
    ASSERT_TRUE(store->SetInt("coins_new", 340)); // the level in progress: only in the WAL

    // What a crash leaves, minus the WAL someone deleted: the main file as it is on disk now.
    test::ScratchDir crash;
    test::WriteBytes(crash.File("prefs.sqlite"), test::ReadBytes(file_));
    auto after = OpenFileStore(crash.File("prefs.sqlite"));
    EXPECT_EQ(after->GetInt("levelTotal"), 7);
    EXPECT_EQ(after->GetInt("coins_new"), 300);
}

} // namespace
} // namespace eng
