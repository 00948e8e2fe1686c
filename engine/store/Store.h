// The persistent key-value store: integers, floats and texts under text keys.
//
// Rules every backend keeps (one parameterised test suite holds both to them):
//   - A key holds one value of one type. Setting a value of another type replaces it, and the new
//     type is what gets recorded.
//   - Reading an absent key, or a key that holds another type, returns the caller's default. There
//     is no conversion: the string "12" is not 12 to GetInt, an int is not a float to GetFloat.
//   - Keys are arbitrary bytes (empty, quotes, UTF-8 and embedded NULs included), compared byte by
//     byte; enumerations come sorted in that order.
//   - Reads see every write at once, whether it has reached the file yet or not.
//   - A write is saved before it returns unless the file cannot take it right now: then it is
//     queued in memory (Unsaved() counts it) and written by the next Flush(), Pump() or
//     Checkpoint(). A killed process loses nothing already saved, and loses queued writes only.
//   - Writes inside a StoreTransaction reach the file together or not at all.
//   - Not thread-safe: use a store from one thread (the main thread).
//   - No write waits on another process for more than a few milliseconds.
//
// Problems are reported through the StoreWarning callback given at open, one message per problem
// naming the file and the reason. Without a callback they go to stderr. A full disk or a file that
// takes no writes is said once when it starts and once when saving works again; a lock held
// elsewhere once a run; never once per write.
//
// Opening never fails and never returns null. An I/O failure is never taken for damage: the file
// is left where it is, the run plays on from memory and retries at the next Checkpoint(). Only a
// file that fails its integrity check, or is not this game's store, is moved aside; from a
// damaged one, everything still readable is salvaged into the fresh store.
//
// Sections: [Values] [Store] [Transactions] [Opening] [Where the file lives]
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

// [SECTION] Values
enum class StoreType : std::uint8_t { Int, Float, String };

// The alternative's index is the StoreType. Integers are kept as int64 (the file's width).
using StoreValue = std::variant<std::int64_t, float, std::string>;

struct StoreEntry {
    std::string key;
    StoreValue value;
};

StoreType TypeOf(const StoreValue& value);
// "int", "float", "string": the names the prefs command and reports use.
std::string_view StoreTypeName(StoreType type);
std::optional<StoreType> StoreTypeFromName(std::string_view name);

// One line of text naming the file and what went wrong; called on the store's thread.
using StoreWarning = std::function<void(std::string_view message)>;

// [SECTION] Store
class StoreTransaction;

class Store {
  public:
    virtual ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Typed reads: defaultValue when the key is absent or holds another type. GetInt also
    // returns the default when the stored integer does not fit an int.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The value whatever its type; nullopt when absent.
    std::optional<StoreValue> Find(std::string_view key) const;

    // Writes: true once saved or queued (reads see it either way; inside a transaction, once the
    // transaction holds it). False only when refused: NaN, which the file format cannot hold.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool Set(std::string_view key, const StoreValue& value);

    bool HasKey(std::string_view key) const;
    // True when the key existed and is now gone.
    bool DeleteKey(std::string_view key);
    // True when the store is empty afterwards.
    bool DeleteAll();
    // Sorted byte-wise, like Entries().
    std::vector<std::string> Keys() const;
    // Every entry with its type and value, sorted byte-wise by key (for `prefs list`, reports).
    std::vector<StoreEntry> Entries() const;
    // False for a memory store, including the fallback when no file could be used: lets the
    // prefs command or a report say that edits will not outlive the run.
    virtual bool Persists() const { return false; }

    // [SECTION] Saving
    // Changes that reads see but the file does not hold yet (0 for a memory store).
    virtual std::size_t Unsaved() const { return 0; }
    // Tries to write every queued change now, reconnecting to the file if it was unusable; true
    // when nothing is left unsaved. waitMs: how long to wait for another process's lock (0: no
    // longer than a write does; a run about to exit can afford more).
    virtual bool Flush(int waitMs = 0) {
        (void)waitMs;
        return true;
    }
    // Flush, then move the journal's pages into the file itself, so that a lost journal costs
    // nothing written before this call. The game calls it at every level boundary. True when the
    // file holds everything.
    virtual bool Checkpoint() { return Flush(); }
    // Once per frame (StoreService does it): tries again, without waiting, the writes queued
    // because another process held the file's lock. An outage of the disk itself waits for
    // Checkpoint(), which is where retrying a full disk makes sense.
    virtual void Pump() {}

  protected:
    explicit Store(StoreWarning onWarning);
    void Warn(std::string_view message) const { Report(onWarning_, message); }
    // To the callback, or stderr without one; for messages before a store exists.
    static void Report(const StoreWarning& onWarning, std::string_view message);

    // One change of a batch: a value to set, or nullopt for a key to delete.
    struct Change {
        std::string key;
        std::optional<StoreValue> value;
    };

    // Backend hooks. Errors are reported with Warn() and answered as "absent" / false.
    virtual std::optional<StoreValue> ReadValue(std::string_view key) const = 0;
    virtual bool WriteValue(std::string_view key, const StoreValue& value) = 0;
    virtual bool EraseValue(std::string_view key) = 0;
    virtual bool EraseAll() = 0;
    virtual std::vector<StoreEntry> ReadAll() const = 0;
    // All of it or none of it: everything first when clearFirst, then each change in order.
    virtual bool WriteBatch(bool clearFirst, const std::vector<Change>& changes) = 0;

    // Entries as reads must see them: the stored values with changes not yet in the file laid over
    // them (nullopt deletes), sorted byte-wise like Entries().
    using StoredValues = std::map<std::string, StoreValue, std::less<>>;
    using PendingChanges = std::map<std::string, std::optional<StoreValue>, std::less<>>;
    static std::vector<StoreEntry> Overlay(StoredValues values, const PendingChanges& changes);

  private:
    friend class StoreTransaction;
    // What an open transaction has written so far; reads look here first.
    struct Pending;

    StoreWarning onWarning_;
    std::unique_ptr<Pending> pending_;
};

// [SECTION] Transactions
// Writes that belong together (a win's counters, a purchase): every set, delete or clear made on
// the store while the scope is open joins it, reads see them at once, and Commit() hands them to
// the store as one batch: saved together, or queued together when the file is busy. Leaving the
// scope without Commit() (an exception, an early return) drops them all.
//
//   eng::StoreTransaction tx(store);
//   store.SetInt("levelTotal", 5); store.SetInt("coins_new", 120);
//   tx.Commit();
//
// A scope opened inside another joins the outer one: only the outermost Commit() writes, and an
// inner scope left without Commit() makes the outer one drop everything too.
class StoreTransaction {
  public:
    explicit StoreTransaction(Store& store);
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    // True once the batch is saved or queued (or, for an inner scope, kept for the outer one);
    // false when it was dropped (an inner scope gave up) or already committed.
    bool Commit();

  private:
    Store& store_;
    bool outermost_;
    bool done_ = false;
};

// [SECTION] Opening
// Values live for the store's lifetime only (tests, and the fallback when no file is usable).
std::unique_ptr<Store> OpenMemoryStore(StoreWarning onWarning = {});

struct FileStoreOptions {
    // How long a write waits for another process's lock before it is queued. The game keeps this
    // to a few milliseconds so a frame never stalls; the prefs command can afford to wait.
    int busyTimeoutMs = 3;
    // False: a damaged or foreign file is left where it is (read as far as it can be, writes
    // queued) instead of being moved aside; for the prefs command beside a running game, which
    // has the file open and would go on writing into the moved file.
    bool setAsideDamage = true;
};

// An SQLite file, created if missing (its folder must exist: DefaultStorePath makes it). WAL
// journal, synchronous=NORMAL, one autocommit write per set: a killed process loses nothing; a
// power cut may lose the last writes but not the file. Checked with PRAGMA quick_check at open.
//   - An I/O failure (full disk, read-only file or folder, no permission, a lock held elsewhere)
//     leaves the file alone: its values are read if it can be read, writes are queued in memory,
//     and Flush()/Checkpoint() try the file again.
//   - A file that fails the check is renamed to `<file>.corrupt-<UTC YYYYMMDDTHHMMSSZ>` (its
//     -wal/-shm/-journal with it) and kept byte for byte; every entry that can still be read from
//     a copy of it goes into the fresh file, and the warning says how many were recovered and lost.
//   - A file that is not this game's store (another SQLite database, a text file) is moved aside
//     the same way, unmodified, and nothing is taken from it.
std::unique_ptr<Store> OpenFileStore(const std::string& file, StoreWarning onWarning = {},
                                     FileStoreOptions options = {});

// [SECTION] Where the file lives
inline constexpr std::string_view kStoreOrg = "Halvio";
inline constexpr std::string_view kStoreApp = "PlateRunner";
inline constexpr std::string_view kStoreFileName = "prefs.sqlite";

// The XDG data rule, without touching the disk: <xdgDataHome>/Halvio/PlateRunner/prefs.sqlite
// when xdgDataHome is an absolute path, else <home>/.local/share/Halvio/PlateRunner/prefs.sqlite;
// empty when neither is absolute (XDG says relative values are to be ignored).
std::string XdgStorePath(std::string_view xdgDataHome, std::string_view home);
// The same rule read from $XDG_DATA_HOME and $HOME (then the password database); creates the
// folder (mode 0700) if missing. Empty when no home can be found.
std::string DefaultStorePath();
// `--data-dir DIR`: DIR/prefs.sqlite, DIR created if missing. Empty when DIR is empty, or is not
// a folder once made (a file of that name, no permission): the caller reports it, since falling
// back on the real profile would write where the user asked us not to.
std::string DefaultStorePath(const std::string& dataDir);

} // namespace eng
