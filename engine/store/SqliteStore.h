// The store as an SQLite file: the only place in the engine that talks to SQLite.
// Opening rules (damaged files, WAL, durability) are in Store.h under OpenFileStore.
//
// Schema: one table `entries(key TEXT PRIMARY KEY, value)`, WITHOUT ROWID. The value column has no
// declared type, so SQLite keeps each value's storage class (integer, real, text) and that class
// is the recorded type; a CHECK refuses anything else.
#pragma once

#include "engine/store/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqliteStore final : public Store {
  public:
    // Never null; see OpenFileStore.
    static std::unique_ptr<Store> Open(const std::string& file, StoreWarning onWarning);
    ~SqliteStore() override;

    const std::string& File() const { return file_; }
    bool Persists() const override { return true; }

  protected:
    std::optional<StoreValue> ReadValue(std::string_view key) const override;
    bool WriteValue(std::string_view key, const StoreValue& value) override;
    bool EraseValue(std::string_view key) override;
    bool EraseAll() override;
    std::vector<StoreEntry> ReadAll() const override;

  private:
    struct Attempt;
    SqliteStore(std::string file, StoreWarning onWarning);
    static Attempt Connect(const std::string& file, const StoreWarning& onWarning);
    void Close();
    void ReportError(std::string_view doing, std::string_view key) const;

    std::string file_;
    sqlite3* db_ = nullptr;
    // Prepared once at open; every call only binds, steps and resets.
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    sqlite3_stmt* list_ = nullptr;
};

} // namespace eng
