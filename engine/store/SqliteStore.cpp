#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace eng {

namespace {

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS entries ("
                                " key TEXT PRIMARY KEY NOT NULL,"
                                " value NOT NULL CHECK (typeof(value) IN ('integer', 'real', 'text'))"
                                ") WITHOUT ROWID";

constexpr std::string_view kInMemoryNote = "; this run's values are kept in memory and will not be saved";

// Resets on scope exit so a statement never stays mid-step, holding a read transaction open (which
// would stop WAL checkpoints), or keeps pointers to the caller's key bound after the call.
class Rewind {
  public:
    explicit Rewind(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~Rewind() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Rewind(const Rewind&) = delete;
    Rewind& operator=(const Rewind&) = delete;

  private:
    sqlite3_stmt* stmt_;
};

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, and an empty string_view may well carry one.
    const char* data = text.data() ? text.data() : "";
    return sqlite3_bind_text64(stmt, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* stmt, int index, const StoreValue& value) {
    switch (TypeOf(value)) {
    case StoreType::Int:
        return sqlite3_bind_int64(stmt, index, std::get<std::int64_t>(value));
    case StoreType::Float:
        return sqlite3_bind_double(stmt, index, std::get<float>(value));
    case StoreType::String:
        return BindText(stmt, index, std::get<std::string>(value));
    }
    return SQLITE_MISUSE;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    // Text first, then its size: that order is what SQLite guarantees to be consistent.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    const int bytes = sqlite3_column_bytes(stmt, column);
    return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

float ToFloat(double d) {
    // Our own floats come back exactly; a hand-edited double beyond float range must not be UB.
    if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return std::copysign(INFINITY, static_cast<float>(d));
    return static_cast<float>(d);
}

std::optional<StoreValue> ColumnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return StoreValue(std::int64_t{sqlite3_column_int64(stmt, column)});
    case SQLITE_FLOAT:
        return StoreValue(ToFloat(sqlite3_column_double(stmt, column)));
    case SQLITE_TEXT:
        return StoreValue(ColumnText(stmt, column));
    default:
        return std::nullopt; // the CHECK keeps these out; treat as absent if one sneaks in
    }
}

// First column of the first row as text ("" if no row); SQLITE_OK or the failing code.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            out = ColumnText(stmt, 0);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return buf;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec;
}

// The companions travel with the file: a leftover -wal holds the last writes before the damage,
// and SQLite deletes a WAL it finds next to an empty database, so left behind it would be lost.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string AsideName(const std::string& file) {
    const std::string base = file + ".corrupt-" + UtcStamp();
    std::string name = base;
    for (int n = 2; Exists(name); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

bool MoveAside(const std::string& file, const std::string& aside, std::string& error) {
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    for (const char* suffix : kCompanions) {
        if (ec) break;
        if (Exists(file + suffix)) std::filesystem::rename(file + suffix, aside + suffix, ec);
    }
    if (ec) error = ec.message();
    return !ec;
}

} // namespace

struct SqliteStore::Attempt {
    std::unique_ptr<SqliteStore> store;
    int code = SQLITE_OK;
    std::string why;
};

SqliteStore::SqliteStore(std::string file, StoreWarning onWarning)
    : Store(std::move(onWarning)), file_(std::move(file)) {}

SqliteStore::~SqliteStore() {
    Close();
}

void SqliteStore::Close() {
    for (sqlite3_stmt** stmt : {&select_, &upsert_, &erase_, &eraseAll_, &list_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    // Closing the last connection checkpoints the WAL back into the file and removes it.
    sqlite3_close(db_);
    db_ = nullptr;
}

SqliteStore::Attempt SqliteStore::Connect(const std::string& file, const StoreWarning& onWarning) {
    std::unique_ptr<SqliteStore> s(new SqliteStore(file, onWarning));
    std::error_code ec;
    const bool hadWal = std::filesystem::file_size(file + "-wal", ec) > 0 && !ec;
    auto fail = [&s, hadWal](int code, std::string why = {}) {
        if (why.empty()) why = s->db_ ? sqlite3_errmsg(s->db_) : sqlite3_errstr(code);
        // Closing would checkpoint a leftover WAL into the damaged file and delete it; keep both
        // exactly as found for whoever inspects them. (An empty WAL of our own making just goes.)
        if (s->db_ && hadWal)
            sqlite3_db_config(s->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
        s->Close();
        return Attempt{nullptr, code, std::move(why)};
    };

    int rc = sqlite3_open_v2(file.c_str(), &s->db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(s->db_, 0);
    // The prefs command may run while the game has the file open; wait for its write instead of
    // failing at once.
    sqlite3_busy_timeout(s->db_, 2000);

    std::string check;
    if ((rc = QueryText(s->db_, "PRAGMA quick_check", check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check failed: " + check);

    std::string mode;
    if ((rc = QueryText(s->db_, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(rc);
    if (mode != "wal")
        s->Warn(file + ": the file system refused WAL journaling (got '" + mode +
                "'); values are still saved, each set just costs more");
    // NORMAL in WAL: a commit is in the OS once the call returns, so a killed process loses
    // nothing; only a power cut can drop the last commits. FULL would fsync every set (milliseconds).
    if ((rc = sqlite3_exec(s->db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
    if ((rc = sqlite3_exec(s->db_, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);

    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&s->select_, "SELECT value FROM entries WHERE key = ?1"},
        {&s->upsert_, "INSERT INTO entries (key, value) VALUES (?1, ?2)"
                      " ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&s->erase_, "DELETE FROM entries WHERE key = ?1"},
        {&s->eraseAll_, "DELETE FROM entries"},
        {&s->list_, "SELECT key, value FROM entries ORDER BY key"},
    };
    for (const auto& [stmt, sql] : statements) {
        // A file with our table name but another layout fails here, and is treated as damaged.
        rc = sqlite3_prepare_v3(s->db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    return Attempt{std::move(s), SQLITE_OK, {}};
}

std::unique_ptr<Store> SqliteStore::Open(const std::string& file, StoreWarning onWarning) {
    auto inMemory = [&onWarning](const std::string& message) {
        Report(onWarning, message + std::string(kInMemoryNote));
        return OpenMemoryStore(onWarning);
    };
    if (file.empty())
        return inMemory("no file to save values in (no $XDG_DATA_HOME or $HOME; pass --data-dir)");

    Attempt first = Connect(file, onWarning);
    if (first.store) return std::move(first.store);

    if (first.code == SQLITE_BUSY || first.code == SQLITE_LOCKED)
        return inMemory(file + " is in use by another process (" + first.why + ")");
    // Nothing there to move aside: the folder is missing or not writable.
    if (!Exists(file)) return inMemory("cannot create " + file + " (" + first.why + ")");

    const std::string aside = AsideName(file);
    std::string moveError;
    if (!MoveAside(file, aside, moveError))
        return inMemory(file + " cannot be used (" + first.why + ") and could not be moved aside to " +
                        aside + " (" + moveError + ")");

    const std::string message = file + " cannot be used (" + first.why + "); moved it aside to " + aside +
                                " and started with no saved values";
    Attempt fresh = Connect(file, onWarning);
    if (!fresh.store) return inMemory(message + ", but a new file failed too (" + fresh.why + ")");
    Report(onWarning, message);
    return std::move(fresh.store);
}

void SqliteStore::ReportError(std::string_view doing, std::string_view key) const {
    Warn("could not " + std::string(doing) + " key '" + std::string(key) + "' in " + file_ + ": " +
         sqlite3_errmsg(db_));
}

std::optional<StoreValue> SqliteStore::ReadValue(std::string_view key) const {
    Rewind rewind(select_);
    int rc = BindText(select_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return ColumnValue(select_, 0);
    if (rc != SQLITE_DONE) ReportError("read", key);
    return std::nullopt;
}

bool SqliteStore::WriteValue(std::string_view key, const StoreValue& value) {
    Rewind rewind(upsert_);
    int rc = BindText(upsert_, 1, key);
    if (rc == SQLITE_OK) rc = BindValue(upsert_, 2, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
    if (rc == SQLITE_DONE) return true;
    ReportError("save", key);
    return false;
}

bool SqliteStore::EraseValue(std::string_view key) {
    Rewind rewind(erase_);
    int rc = BindText(erase_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(erase_);
    if (rc == SQLITE_DONE) return sqlite3_changes(db_) > 0;
    ReportError("delete", key);
    return false;
}

bool SqliteStore::EraseAll() {
    Rewind rewind(eraseAll_);
    if (sqlite3_step(eraseAll_) == SQLITE_DONE) return true;
    Warn("could not delete all keys in " + file_ + ": " + sqlite3_errmsg(db_));
    return false;
}

std::vector<StoreEntry> SqliteStore::ReadAll() const {
    Rewind rewind(list_);
    std::vector<StoreEntry> entries;
    int rc;
    while ((rc = sqlite3_step(list_)) == SQLITE_ROW) {
        if (std::optional<StoreValue> value = ColumnValue(list_, 1))
            entries.push_back({ColumnText(list_, 0), std::move(*value)});
    }
    if (rc != SQLITE_DONE) Warn("could not list the keys in " + file_ + ": " + sqlite3_errmsg(db_));
    return entries;
}

std::unique_ptr<Store> OpenFileStore(const std::string& file, StoreWarning onWarning) {
    return SqliteStore::Open(file, std::move(onWarning));
}

} // namespace eng
