// The store as an SQLite file: the only place in the engine that talks to SQLite.
// Opening rules (damaged files, outages, WAL, durability) are in Store.h under OpenFileStore.
//
// Schema: one table `entries(key TEXT PRIMARY KEY, value)`, WITHOUT ROWID. The value column has no
// declared type, so SQLite keeps each value's storage class (integer, real, text) and that class
// is the recorded type; a CHECK refuses anything else.
//
// Writes the file cannot take right now wait in `queue_`, which reads consult first. `known_` is
// the file's content as last read or written, what reads answer with while the file cannot be
// read (another process's exclusive lock, or no connection at all).
#pragma once

#include "engine/store/Store.h"

#include <map>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqliteStore final : public Store {
  public:
    // Never null; see OpenFileStore.
    static std::unique_ptr<Store> Open(const std::string& file, StoreWarning onWarning,
                                       FileStoreOptions options);
    ~SqliteStore() override;

    const std::string& File() const { return file_; }
    bool Persists() const override { return true; }

    std::size_t Unsaved() const override { return queue_.size() + (queueCleared_ ? 1 : 0); }
    bool Flush(int waitMs = 0) override;
    bool Checkpoint() override;
    void Pump() override;

  protected:
    std::optional<StoreValue> ReadValue(std::string_view key) const override;
    bool WriteValue(std::string_view key, const StoreValue& value) override;
    bool EraseValue(std::string_view key) override;
    bool EraseAll() override;
    std::vector<StoreEntry> ReadAll() const override;
    bool WriteBatch(bool clearFirst, const std::vector<Change>& changes) override;

  private:
    struct Attempt;
    enum class Outage : std::uint8_t { None, Busy, Failing };
    using Values = StoredValues;

    SqliteStore(std::string file, StoreWarning onWarning, FileStoreOptions options);
    static Attempt Connect(const std::string& file, const StoreWarning& onWarning, FileStoreOptions options);
    void Close();
    void Adopt(SqliteStore& other);
    void ReportReadFailure() const;
    void LoadKnown();

    // Queues one change, writing it at once when nothing else waits and the file is fine.
    bool Write(std::string_view key, const std::optional<StoreValue>& value);
    // Writes the queue in one transaction; on failure keeps it and notes the outage.
    bool WriteQueue();
    void NoteFailure(int code, std::string_view why);
    void NoteSaved();
    bool Reconnect();

    std::string file_;
    FileStoreOptions options_;
    sqlite3* db_ = nullptr;
    // Prepared once at open; every call only binds, steps and resets.
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    sqlite3_stmt* list_ = nullptr;

    // nullopt: deleted. Ordered so a batch writes in key order, deterministically.
    std::map<std::string, std::optional<StoreValue>, std::less<>> queue_;
    bool queueCleared_ = false;
    mutable Values known_;
    mutable bool readReported_ = false;
    Outage outage_ = Outage::None;
    bool outageReported_ = false;
    bool busyReported_ = false;
};

} // namespace eng
