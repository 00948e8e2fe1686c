// The persistent key-value store: integers, floats and texts under text keys.
//
// Rules every backend keeps (one parameterised test suite holds both to them):
//   - A key holds one value of one type. Setting a value of another type replaces it, and the new
//     type is what gets recorded.
//   - Reading an absent key, or a key that holds another type, returns the caller's default. There
//     is no conversion: the string "12" is not 12 to GetInt, an int is not a float to GetFloat.
//   - Keys are arbitrary bytes (empty, quotes, UTF-8 and embedded NULs included), compared byte by
//     byte; enumerations come sorted in that order.
//   - Every write is saved before it returns: a killed process loses nothing already set.
//   - Not thread-safe: use a store from one thread (the main thread).
//
// Problems are reported through the StoreWarning callback given at open, one message per problem
// naming the file and the reason (a damaged file moved aside, a write that could not be saved).
// Without a callback they go to stderr. Opening never fails and never returns null: a damaged file
// is moved aside and the store starts empty; when even that is impossible the values of this run
// are kept in memory only, and the warning says so.
//
// Sections: [Values] [Store] [Opening] [Where the file lives]
#pragma once

#include <cstdint>
#include <functional>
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
class Store {
  public:
    virtual ~Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Typed reads: defaultValue when the key is absent or holds another type. GetInt also
    // returns the default when the stored integer does not fit an int.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The value whatever its type; nullopt when absent.
    std::optional<StoreValue> Find(std::string_view key) const;

    // Writes: true once saved. False when it could not be saved (the warning says why) and the
    // previous value, if any, stays. NaN is refused: the file format cannot hold it.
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

  protected:
    explicit Store(StoreWarning onWarning);
    void Warn(std::string_view message) const { Report(onWarning_, message); }
    // To the callback, or stderr without one; for messages before a store exists.
    static void Report(const StoreWarning& onWarning, std::string_view message);

    // Backend hooks. Errors are reported with Warn() and answered as "absent" / false.
    virtual std::optional<StoreValue> ReadValue(std::string_view key) const = 0;
    virtual bool WriteValue(std::string_view key, const StoreValue& value) = 0;
    virtual bool EraseValue(std::string_view key) = 0;
    virtual bool EraseAll() = 0;
    virtual std::vector<StoreEntry> ReadAll() const = 0;

  private:
    StoreWarning onWarning_;
};

// [SECTION] Opening
// Values live for the store's lifetime only (tests, and the fallback when no file is usable).
std::unique_ptr<Store> OpenMemoryStore(StoreWarning onWarning = {});

// An SQLite file, created if missing (its folder must exist: DefaultStorePath makes it). WAL
// journal, synchronous=NORMAL, one autocommit write per set: a killed process loses nothing; a
// power cut may lose the last writes but not the file. Checked with PRAGMA quick_check at open.
// A file that cannot be opened or fails the check is renamed to `<file>.corrupt-<UTC
// YYYYMMDDTHHMMSSZ>` (its -wal/-shm/-journal with it) and a fresh empty file is used; a file in
// use by another process is left alone and this run keeps its values in memory.
std::unique_ptr<Store> OpenFileStore(const std::string& file, StoreWarning onWarning = {});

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
// `--data-dir DIR`: DIR/prefs.sqlite, DIR created if missing.
std::string DefaultStorePath(const std::string& dataDir);

} // namespace eng
