/*
 * Implements the part of the store that does not depend on where values live, plus the choice of
 * the file's folder. Typed getters go through Find, which asks the open transaction first and then
 * the backend; setters go through Set, which records into the transaction when one is open and
 * calls the backend hook otherwise. The outermost StoreTransaction creates the shared pending
 * state, inner scopes only count themselves in it, and the outermost Commit hands the collected
 * changes to WriteBatch. The path functions at the end use no Store object.
 */
#include "engine/store/Store.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

// [SECTION] Values
StoreType TypeOf(const StoreValue& value) {
    // Relies on StoreType listing its values in the same order as the StoreValue alternatives;
    // reordering either one mislabels values.
    return static_cast<StoreType>(value.index());
}

std::string_view StoreTypeName(StoreType type) {
    switch (type) {
    case StoreType::Int:
        return "int";
    case StoreType::Float:
        return "float";
    case StoreType::String:
        return "string";
    }
    return "?";
}

std::optional<StoreType> StoreTypeFromName(std::string_view name) {
    for (StoreType t : {StoreType::Int, StoreType::Float, StoreType::String})
        if (StoreTypeName(t) == name) return t;
    return std::nullopt;
}

// [SECTION] Store
struct Store::Pending {
    // nullopt marks a key deleted inside the transaction.
    PendingChanges changes;
    // Set by DeleteAll. Keys missing from changes then read as absent, whatever the backend still
    // holds.
    bool cleared = false;
    int depth = 0;
    // Never goes back to false: once one scope gives up, later commits in the same transaction
    // return false.
    bool abandoned = false;

    // Set when the transaction decides the answer, unset when the store underneath must.
    std::optional<std::optional<StoreValue>> Lookup(std::string_view key) const {
        // A deleted key returns a filled outer optional around an empty inner one, so Find stops
        // here instead of reading the backend's old value. Looking here before testing cleared
        // lets a key set after DeleteAll be found.
        if (auto it = changes.find(key); it != changes.end()) return it->second;
        if (cleared) return std::optional<StoreValue>();
        return std::nullopt;
    }
};

Store::Store(StoreWarning onWarning) : onWarning_(std::move(onWarning)) {}

// Defined here because unique_ptr needs the complete Pending type to delete it.
Store::~Store() = default;

void Store::Report(const StoreWarning& onWarning, std::string_view message) {
    // A save silently reset is the worst kind of bug report; never drop the message.
    if (onWarning)
        onWarning(message);
    else
        std::cerr << "store: " << message << '\n';
}

int Store::GetInt(std::string_view key, int defaultValue) const {
    std::optional<StoreValue> v = Find(key);
    if (!v) return defaultValue;
    const std::int64_t* i = std::get_if<std::int64_t>(&*v);
    // A stored 3000000000 is above INT_MAX, so the caller gets the default, not a wrapped number.
    if (!i || *i < INT_MIN || *i > INT_MAX) return defaultValue;
    return static_cast<int>(*i);
}

float Store::GetFloat(std::string_view key, float defaultValue) const {
    std::optional<StoreValue> v = Find(key);
    if (!v) return defaultValue;
    const float* f = std::get_if<float>(&*v);
    return f ? *f : defaultValue;
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
    std::optional<StoreValue> v = Find(key);
    if (v)
        if (std::string* s = std::get_if<std::string>(&*v)) return std::move(*s);
    return std::string(defaultValue);
}

std::optional<StoreValue> Store::Find(std::string_view key) const {
    if (pending_)
        if (auto decided = pending_->Lookup(key)) return *decided;
    return ReadValue(key);
}

bool Store::SetInt(std::string_view key, int value) {
    return Set(key, StoreValue(std::int64_t{value}));
}

bool Store::SetFloat(std::string_view key, float value) {
    return Set(key, StoreValue(value));
}

bool Store::SetString(std::string_view key, std::string_view value) {
    return Set(key, StoreValue(std::string(value)));
}

bool Store::Set(std::string_view key, const StoreValue& value) {
    // SQLite turns a NaN into NULL; refusing it here keeps both backends alike.
    if (const float* f = std::get_if<float>(&value); f && std::isnan(*f)) {
        // The refusal comes before the transaction check, so a NaN never enters a batch; an open
        // transaction keeps its other changes and can still commit.
        Warn("refused to save NaN under key '" + std::string(key) + "'");
        return false;
    }
    if (pending_) {
        pending_->changes.insert_or_assign(std::string(key), value);
        return true;
    }
    return WriteValue(key, value);
}

bool Store::HasKey(std::string_view key) const {
    return Find(key).has_value();
}

bool Store::DeleteKey(std::string_view key) {
    if (pending_) {
        // Must be asked before the deletion is recorded, or the key would already look absent.
        const bool existed = HasKey(key);
        // The entry is kept as a deletion mark, not removed from changes, because the backend may
        // still hold the key.
        pending_->changes.insert_or_assign(std::string(key), std::nullopt);
        return existed;
    }
    return EraseValue(key);
}

bool Store::DeleteAll() {
    if (pending_) {
        // Changes made before the clear no longer matter. Setting a, clearing, then setting b
        // leaves cleared plus b alone, which WriteBatch applies in that order.
        pending_->changes.clear();
        pending_->cleared = true;
        return true;
    }
    return EraseAll();
}

std::vector<std::string> Store::Keys() const {
    std::vector<StoreEntry> entries = Entries();
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (StoreEntry& e : entries)
        keys.push_back(std::move(e.key));
    return keys;
}

std::vector<StoreEntry> Store::Entries() const {
    if (!pending_) return ReadAll();
    StoredValues stored;
    if (!pending_->cleared)
        for (StoreEntry& e : ReadAll())
            stored.emplace(std::move(e.key), std::move(e.value));
    return Overlay(std::move(stored), pending_->changes);
}

// Stored {a:1, b:2} with changes {a: deleted, c:3} gives b:2, c:3. The map keeps the result sorted
// by key.
std::vector<StoreEntry> Store::Overlay(StoredValues values, const PendingChanges& changes) {
    for (const auto& [key, value] : changes) {
        if (value)
            values.insert_or_assign(key, *value);
        else
            values.erase(key);
    }
    std::vector<StoreEntry> entries;
    entries.reserve(values.size());
    for (auto& [key, value] : values)
        entries.push_back({key, std::move(value)});
    return entries;
}

// [SECTION] Transactions
StoreTransaction::StoreTransaction(Store& store) : store_(store), outermost_(!store.pending_) {
    if (outermost_) store_.pending_ = std::make_unique<Store::Pending>();
    ++store_.pending_->depth;
}

StoreTransaction::~StoreTransaction() {
    // After Commit the pending state may already be gone, so it must not be touched.
    if (done_) return;
    // Half a purchase must not be saved: one scope giving up gives up the whole batch.
    store_.pending_->abandoned = true;
    if (--store_.pending_->depth == 0) store_.pending_.reset();
}

bool StoreTransaction::Commit() {
    if (done_) return false;
    done_ = true;
    Store::Pending& pending = *store_.pending_;
    if (!outermost_) {
        // An inner scope writes nothing; it only leaves the count and reports whether an earlier
        // scope has already spoiled the batch.
        --pending.depth;
        return !pending.abandoned;
    }
    // Taking the state out of the store ends the transaction before WriteBatch runs, so the store
    // is back to direct reads and writes whatever the outcome.
    std::unique_ptr<Store::Pending> batch = std::move(store_.pending_);
    if (batch->abandoned) return false;
    std::vector<Store::Change> changes;
    changes.reserve(batch->changes.size());
    for (auto& [key, value] : batch->changes)
        changes.push_back({key, std::move(value)});
    // An empty transaction succeeds without reaching the backend, but a clear with no changes
    // after it must still be written.
    if (!batch->cleared && changes.empty()) return true;
    return store_.WriteBatch(batch->cleared, changes);
}

// [SECTION] Where the file lives
namespace {

bool IsAbsolute(std::string_view p) {
    return !p.empty() && p.front() == '/';
}

std::string Join(std::string base, std::string_view part) {
    // An empty base would turn into "/part", so callers rule that out first.
    if (base.empty() || base.back() != '/') base += '/';
    base += part;
    return base;
}

// mkdir -p with 0700 for the folders we create (XDG asks for it; prefs are nobody else's business).
void MakeFolders(const std::string& dir) {
    std::string partial;
    partial.reserve(dir.size());
    // Runs one step past the end so that the last folder is made too. For "/a/b" it makes "/a" at
    // i = 2 and "/a/b" at i = 4; the leading slash alone is skipped. Folders that already exist
    // keep their mode.
    for (std::size_t i = 0; i <= dir.size(); ++i) {
        if (i == dir.size() || (dir[i] == '/' && i > 0)) {
            if (!partial.empty()) ::mkdir(partial.c_str(), 0700); // failure surfaces at open
        }
        if (i < dir.size()) partial += dir[i];
    }
}

std::string AppFolder(std::string base) {
    return Join(Join(std::move(base), kStoreOrg), kStoreApp);
}

} // namespace

std::string XdgStorePath(std::string_view xdgDataHome, std::string_view home) {
    std::string base;
    if (IsAbsolute(xdgDataHome))
        base = std::string(xdgDataHome);
    else if (IsAbsolute(home))
        base = Join(std::string(home), ".local/share");
    else
        return {};
    return Join(AppFolder(std::move(base)), kStoreFileName);
}

std::string DefaultStorePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string homeDir = home ? home : "";
    // A relative HOME counts as missing here, and XdgStorePath tests the replacement again.
    if (!IsAbsolute(homeDir)) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) homeDir = pw->pw_dir;
    }
    std::string file = XdgStorePath(xdg ? xdg : "", homeDir);
    if (!file.empty()) MakeFolders(file.substr(0, file.rfind('/')));
    return file;
}

std::string DefaultStorePath(const std::string& dataDir) {
    if (dataDir.empty()) return {};
    MakeFolders(dataDir);
    struct stat st {};
    // MakeFolders ignores its failures, so this is the test that decides. stat follows links, so a
    // link to a folder is accepted.
    if (::stat(dataDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    return Join(dataDir, kStoreFileName);
}

} // namespace eng
