#include "engine/store/SqliteStore.h"

#include "engine/store/PageSalvage.h"

#include <sqlite3.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace eng {

namespace {

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS entries ("
                                " key TEXT PRIMARY KEY NOT NULL,"
                                " value NOT NULL CHECK (typeof(value) IN ('integer', 'real', 'text'))"
                                ") WITHOUT ROWID";

constexpr std::string_view kInMemoryNote = "; this run's values are kept in memory and will not be saved";
constexpr std::string_view kRetryNote =
    "; the file is left as it is, the game plays on from memory and tries it "
    "again at the next level";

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

// The check lists every fault, one per line; a warning is one line, and the first faults tell enough.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    constexpr std::size_t kMax = 200;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

// Damage is what the file says about itself; anything else (a full disk, a read-only file or
// folder, a lock, no permission, no memory) is the machine's trouble and passes.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

void CloseAsFound(sqlite3* db) {
    if (!db) return;
    // Closing would checkpoint a WAL into its file and delete it: files we only looked at (a
    // damaged one, one that is not ours, a copy we salvage from) stay exactly as found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    sqlite3_close(db);
}

// Every entry that can be read, walking the table from both ends so that one bad page in the
// middle costs only the entries on it. `total` is the table's row count, or -1 when even that
// cannot be read. False (with the reason) when the walk met an error or no table was there.
bool ReadRows(sqlite3* db, std::map<std::string, StoreValue, std::less<>>& out, long long& total,
              std::string& why) {
    total = -1;
    std::string count;
    if (QueryText(db, "SELECT count(*) FROM entries", count) == SQLITE_OK && !count.empty())
        total = std::atoll(count.c_str());

    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM entries ORDER BY key", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return false;
    }
    std::optional<std::string> last;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        last = ColumnText(stmt, 0);
        if (std::optional<StoreValue> value = ColumnValue(stmt, 1))
            out.insert_or_assign(*last, std::move(*value));
    }
    sqlite3_finalize(stmt);
    if (rc == SQLITE_DONE) return true;
    why = sqlite3_errmsg(db);

    const char* backward = last ? "SELECT key, value FROM entries WHERE key > ?1 ORDER BY key DESC"
                                : "SELECT key, value FROM entries ORDER BY key DESC";
    if (sqlite3_prepare_v2(db, backward, -1, &stmt, nullptr) == SQLITE_OK) {
        if (last) BindText(stmt, 1, *last);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            if (std::optional<StoreValue> value = ColumnValue(stmt, 1))
                out.insert_or_assign(ColumnText(stmt, 0), std::move(*value));
    }
    sqlite3_finalize(stmt);
    return false;
}

// Reads a file without writing anything, not even the shared-memory index beside a WAL (the
// exclusive locking mode keeps it on the heap), so it works on a full disk or read-only folder.
// rootPage, when given, gets the table's first page (2, where a fresh file puts it, when the
// schema cannot be read).
bool ReadFileValues(const std::string& file, int flags, std::map<std::string, StoreValue, std::less<>>& out,
                    long long& total, std::string& why, std::uint32_t* rootPage = nullptr) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    bool complete = false;
    if (rootPage) {
        std::string root;
        *rootPage = 2;
        if (rc == SQLITE_OK &&
            QueryText(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'entries'", root) == SQLITE_OK &&
            std::atoll(root.c_str()) > 0)
            *rootPage = static_cast<std::uint32_t>(std::atoll(root.c_str()));
    }
    if (rc == SQLITE_OK)
        complete = ReadRows(db, out, total, why);
    else
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    CloseAsFound(db);
    return complete;
}

std::string FileUri(const std::string& path, const char* query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[u >> 4];
            uri += kHex[u & 0xf];
        }
    }
    return uri + "?" + query;
}

// The values of a file that cannot be written right now. A read-write connection in exclusive
// mode reads a WAL without touching the disk; a read-only file or folder needs a read-only one;
// and with no WAL to read, an immutable view needs no locks or companions at all.
bool ReadSnapshot(const std::string& file, std::map<std::string, StoreValue, std::less<>>& out,
                  std::string& why) {
    long long total = -1;
    if (ReadFileValues(file, SQLITE_OPEN_READWRITE, out, total, why)) return true;
    out.clear();
    if (ReadFileValues(file, SQLITE_OPEN_READONLY, out, total, why)) return true;
    std::error_code ec;
    const bool walHasData = std::filesystem::file_size(file + "-wal", ec) > 0 && !ec;
    if (walHasData) return false;
    out.clear();
    return ReadFileValues(FileUri(file, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, out, total,
                          why);
}

bool CopyFile(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) error = ec.message();
    return !ec;
}

void RemoveWithCompanions(const std::string& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    for (const char* suffix : kCompanions)
        std::filesystem::remove(file + suffix, ec);
}

void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * (width - 1 - i)));
}

// Puts back the header fields that every file this store writes has the same value in (SQLite's
// own defaults: UTF-8, no reserved bytes, no auto-vacuum), and drops the ones a reader can do
// without (the size hint, the free-page list). A damaged header is then no reason to lose rows.
void RepairHeader(const std::string& file, bool hasWal) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    std::string h(100, '\0');
    if (!f.read(h.data(), 100)) return;
    static constexpr char kMagic[] = "SQLite format 3";
    h.replace(0, 16, std::string(kMagic, sizeof kMagic));
    const unsigned pageSize = (static_cast<unsigned char>(h[16]) << 8) | static_cast<unsigned char>(h[17]);
    const bool pageSizeOk = pageSize == 1 || (pageSize >= 512 && (pageSize & (pageSize - 1)) == 0);
    if (!pageSizeOk) PutBigEndian(h, 16, 4096, 2);
    h[18] = h[19] = static_cast<char>(hasWal ? 2 : 1);
    h[20] = 0;
    h[21] = 64;
    h[22] = 32;
    h[23] = 32;
    PutBigEndian(h, 28, 0, 4); // database size: taken from the file's length instead
    PutBigEndian(h, 32, 0, 4); // first free-list page
    PutBigEndian(h, 36, 0, 4); // free-list page count
    PutBigEndian(h, 44, 4, 4); // schema format
    PutBigEndian(h, 52, 0, 4); // auto-vacuum root
    PutBigEndian(h, 56, 1, 4); // UTF-8
    PutBigEndian(h, 64, 0, 4); // incremental vacuum
    f.seekp(0);
    f.write(h.data(), 100);
}

struct Salvage {
    std::map<std::string, StoreValue, std::less<>> values;
    long long total = -1;
    int unreadable = 0; // entries seen on the pages that could not be decoded
    bool complete = false;
    std::string why;
};

// Salvages from a copy, so the damaged file and its WAL stay byte for byte as they were found.
Salvage SalvageFrom(const std::string& aside, const std::string& scratch) {
    Salvage out;
    RemoveWithCompanions(scratch);
    std::string error;
    const bool hasWal = Exists(aside + "-wal");
    if (!CopyFile(aside, scratch, error) || (hasWal && !CopyFile(aside + "-wal", scratch + "-wal", error))) {
        out.why = "could not copy it to read from: " + error;
        RemoveWithCompanions(scratch);
        return out;
    }
    RepairHeader(scratch, hasWal);
    std::uint32_t root = 2;
    out.complete = ReadFileValues(scratch, SQLITE_OPEN_READWRITE, out.values, out.total, out.why, &root);
    if (!out.complete) {
        // SQLite stops at the first bad page; the pages themselves still hold the rest.
        salvage::PageScan scan =
            salvage::ScanPages(scratch, hasWal ? scratch + "-wal" : "", root, out.values);
        out.values.merge(scan.values);
        out.unreadable = scan.unreadable;
    }
    RemoveWithCompanions(scratch);
    return out;
}

std::string SalvageSummary(const Salvage& s) {
    const std::size_t got = s.values.size();
    if (got == 0)
        return "nothing in it could be read (" + s.why + "), so the game starts with no saved values";
    std::string text = "recovered " + std::to_string(got);
    if (s.total >= static_cast<long long>(got)) {
        text += " of " + std::to_string(s.total) + " saved values";
        if (s.total > static_cast<long long>(got))
            text += " (" + std::to_string(s.total - static_cast<long long>(got)) + " lost)";
    } else if (s.complete) {
        text += " saved values (none lost)";
    } else if (s.unreadable > 0) {
        text += " saved values (" + std::to_string(s.unreadable) + " lost, perhaps more: " + s.why + ")";
    } else {
        text += " saved values (an unknown number more could not be read: " + s.why + ")";
    }
    return text + " into a fresh file";
}

} // namespace

struct SqliteStore::Attempt {
    enum class Kind : std::uint8_t { Ok, Io, Damage, Foreign };
    std::unique_ptr<SqliteStore> store;
    Kind kind = Kind::Ok;
    std::string why;
};

SqliteStore::SqliteStore(std::string file, StoreWarning onWarning, FileStoreOptions options)
    : Store(std::move(onWarning)), file_(std::move(file)), options_(options) {}

SqliteStore::~SqliteStore() {
    if (Unsaved() > 0 && !Flush())
        Warn(std::to_string(Unsaved()) + " changes could not be saved to " + file_ + " and are lost");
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

void SqliteStore::Adopt(SqliteStore& other) {
    Close();
    db_ = std::exchange(other.db_, nullptr);
    select_ = std::exchange(other.select_, nullptr);
    upsert_ = std::exchange(other.upsert_, nullptr);
    erase_ = std::exchange(other.erase_, nullptr);
    eraseAll_ = std::exchange(other.eraseAll_, nullptr);
    list_ = std::exchange(other.list_, nullptr);
}

SqliteStore::Attempt SqliteStore::Connect(const std::string& file, const StoreWarning& onWarning,
                                          FileStoreOptions options) {
    using Kind = Attempt::Kind;
    std::unique_ptr<SqliteStore> s(new SqliteStore(file, onWarning, options));
    std::error_code ec;
    const bool hadWal = std::filesystem::file_size(file + "-wal", ec) > 0 && !ec;
    auto fail = [&s, hadWal](Kind kind, std::string why = {}) {
        if (why.empty()) why = s->db_ ? sqlite3_errmsg(s->db_) : "cannot open the file";
        for (sqlite3_stmt** stmt : {&s->select_, &s->upsert_, &s->erase_, &s->eraseAll_, &s->list_}) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
        }
        // A WAL found there stays for whoever inspects it; an empty one of our own making goes.
        if (hadWal)
            CloseAsFound(std::exchange(s->db_, nullptr));
        else
            sqlite3_close(std::exchange(s->db_, nullptr));
        return Attempt{nullptr, kind, std::move(why)};
    };
    auto byCode = [](int code) { return IsDamage(code) ? Kind::Damage : Kind::Io; };

    int rc = sqlite3_open_v2(file.c_str(), &s->db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(byCode(rc));
    sqlite3_extended_result_codes(s->db_, 0);
    // Another process (the prefs command) may be writing: wait a little, then queue the write.
    sqlite3_busy_timeout(s->db_, options.busyTimeoutMs);

    std::string check;
    if ((rc = QueryText(s->db_, "PRAGMA quick_check", check)) != SQLITE_OK) return fail(byCode(rc));
    if (check != "ok") return fail(Kind::Damage, "integrity check failed: " + OneLine(check));

    // Before anything is written: another program's database must leave as it came.
    std::string tables, ours;
    if ((rc = QueryText(s->db_, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'", tables)) !=
            SQLITE_OK ||
        (rc =
             QueryText(s->db_, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'entries'",
                       ours)) != SQLITE_OK)
        return fail(byCode(rc));
    if (tables != "0" && ours == "0") return fail(Kind::Foreign, "it holds other tables and no 'entries'");

    std::string mode;
    if ((rc = QueryText(s->db_, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(byCode(rc));
    if (mode != "wal")
        s->Warn(file + ": the file system refused WAL journaling (got '" + mode +
                "'); values are still saved, each set just costs more");
    // NORMAL in WAL: a commit is in the OS once the call returns, so a killed process loses
    // nothing; only a power cut can drop the last commits. FULL would fsync every set (milliseconds).
    if ((rc = sqlite3_exec(s->db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(byCode(rc));
    if ((rc = sqlite3_exec(s->db_, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(byCode(rc));

    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&s->select_, "SELECT value FROM entries WHERE key = ?1"},
        {&s->upsert_, "INSERT INTO entries (key, value) VALUES (?1, ?2)"
                      " ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&s->erase_, "DELETE FROM entries WHERE key = ?1"},
        {&s->eraseAll_, "DELETE FROM entries"},
        {&s->list_, "SELECT key, value FROM entries ORDER BY key"},
    };
    for (const auto& [stmt, sql] : statements) {
        rc = sqlite3_prepare_v3(s->db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if ((rc & 0xff) == SQLITE_ERROR) return fail(Kind::Foreign, "its 'entries' table has another layout");
        if (rc != SQLITE_OK) return fail(byCode(rc));
    }
    s->LoadKnown();
    return Attempt{std::move(s), Kind::Ok, {}};
}

std::unique_ptr<Store> SqliteStore::Open(const std::string& file, StoreWarning onWarning,
                                         FileStoreOptions options) {
    using Kind = Attempt::Kind;
    auto inMemory = [&onWarning](const std::string& message) {
        Report(onWarning, message + std::string(kInMemoryNote));
        return OpenMemoryStore(onWarning);
    };
    // The file stays where it is and its values are read as they stand; writes wait for the
    // next Checkpoint().
    auto degraded = [&](const std::string& message) -> std::unique_ptr<Store> {
        std::unique_ptr<SqliteStore> s(new SqliteStore(file, onWarning, options));
        std::string text = message;
        std::error_code ec;
        if (!Exists(file) || std::filesystem::file_size(file, ec) == 0) {
            text += "; it holds no saved values yet";
        } else {
            std::string why;
            if (ReadSnapshot(file, s->known_, why))
                text += "; its " + std::to_string(s->known_.size()) + " saved values are read from it";
            else
                text += "; its values cannot be read either (" + why + ")";
        }
        s->outage_ = Outage::Failing;
        s->outageReported_ = true;
        Report(onWarning, text + std::string(kRetryNote));
        return s;
    };
    if (file.empty())
        return inMemory("no file to save values in (no $XDG_DATA_HOME or $HOME; pass --data-dir)");

    Attempt first = Connect(file, onWarning, options);
    if (first.store) return std::move(first.store);

    const std::string folder = std::filesystem::path(file).parent_path().string();
    if (first.kind == Kind::Io) {
        if (!Exists(file) && !folder.empty() && !Exists(folder))
            return inMemory("cannot create " + file + " (" + first.why + ")");
        return degraded(file + " cannot be used right now (" + first.why + ")");
    }

    if (!options.setAsideDamage)
        return degraded(file + " cannot be used (" + first.why +
                        ") and is left as it is while the game has it open");

    const std::string aside = AsideName(file);
    std::string moveError;
    if (!MoveAside(file, aside, moveError))
        return degraded(file + " cannot be used (" + first.why + ") and could not be moved aside to " +
                        aside + " (" + moveError + ")");

    Salvage salvage;
    if (first.kind == Kind::Damage) salvage = SalvageFrom(aside, file + ".salvage");
    std::unique_ptr<Store> store;
    Attempt fresh = Connect(file, onWarning, options);
    std::string message = first.kind == Kind::Foreign
                              ? file + " is not this game's store (" + first.why +
                                    "); moved it aside unmodified to " + aside +
                                    " and started with no saved values"
                              : file + " is damaged (" + first.why + "); moved it aside to " + aside +
                                    " and " + SalvageSummary(salvage);
    if (fresh.store) {
        store = std::move(fresh.store);
        Report(onWarning, message);
    } else {
        store = inMemory(message + ", but a new file failed too (" + fresh.why + ")");
    }
    if (!salvage.values.empty()) {
        StoreTransaction tx(*store);
        for (const auto& [key, value] : salvage.values)
            store->Set(key, value);
        tx.Commit();
    }
    return store;
}

void SqliteStore::ReportReadFailure() const {
    if (readReported_) return;
    readReported_ = true;
    Warn("could not read " + file_ + " (" + sqlite3_errmsg(db_) +
         "); reads answer with the values it held when last read");
}

void SqliteStore::LoadKnown() {
    known_.clear();
    Rewind rewind(list_);
    while (sqlite3_step(list_) == SQLITE_ROW)
        if (std::optional<StoreValue> value = ColumnValue(list_, 1))
            known_.insert_or_assign(ColumnText(list_, 0), std::move(*value));
}

// [SECTION] Outages
void SqliteStore::NoteFailure(int code, std::string_view why) {
    const int primary = code & 0xff;
    const bool busy = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    if (!busy) {
        outage_ = Outage::Failing;
        if (outageReported_) return;
        outageReported_ = true;
        Warn("could not save to " + file_ + " (" + std::string(why) +
             "); the game plays on from memory and tries the file again at the next level");
        return;
    }
    if (outage_ == Outage::None) outage_ = Outage::Busy;
    if (busyReported_) return;
    busyReported_ = true;
    Warn(file_ + " is locked by another process (" + std::string(why) +
         "); changes wait in memory and are saved as soon as it lets go");
}

void SqliteStore::NoteSaved() {
    if (outageReported_) Warn(file_ + " takes writes again; every change kept in memory is saved");
    outage_ = Outage::None;
    outageReported_ = false;
}

bool SqliteStore::Reconnect() {
    Attempt again = Connect(file_, {}, options_);
    if (!again.store) return false;
    Adopt(*again.store);
    LoadKnown();
    // With writes waiting, their save ends the outage; without, the file working again does.
    if (Unsaved() == 0) NoteSaved();
    return true;
}

bool SqliteStore::WriteQueue() {
    if (queue_.empty() && !queueCleared_) return true;
    if (!db_) return false;
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && queueCleared_) {
        Rewind rewind(eraseAll_);
        if ((rc = sqlite3_step(eraseAll_)) == SQLITE_DONE) rc = SQLITE_OK;
    }
    for (auto it = queue_.begin(); rc == SQLITE_OK && it != queue_.end(); ++it) {
        sqlite3_stmt* stmt = it->second ? upsert_ : erase_;
        Rewind rewind(stmt);
        rc = BindText(stmt, 1, it->first);
        if (rc == SQLITE_OK && it->second) rc = BindValue(stmt, 2, *it->second);
        if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const std::string why = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        NoteFailure(rc, why);
        return false;
    }
    if (queueCleared_) known_.clear();
    for (auto& [key, value] : queue_) {
        if (value)
            known_.insert_or_assign(key, std::move(*value));
        else
            known_.erase(key);
    }
    queue_.clear();
    queueCleared_ = false;
    NoteSaved();
    return true;
}

bool SqliteStore::Flush(int waitMs) {
    if (Unsaved() == 0) return true;
    if (!db_ && !Reconnect()) return false;
    if (waitMs > 0) sqlite3_busy_timeout(db_, waitMs);
    const bool saved = WriteQueue();
    if (waitMs > 0) sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
    return saved;
}

bool SqliteStore::Checkpoint() {
    // A store that could not open its file tries it again here even with nothing to write, so
    // the writes of the next level go straight to the file.
    if (!db_ && !Reconnect()) return false;
    if (!Flush()) return false;
    int frames = 0, copied = 0;
    // PASSIVE never waits on the prefs command's reads; what it cannot copy now waits for the
    // next boundary, still safe in the WAL.
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied);
    return rc == SQLITE_OK && frames == copied;
}

void SqliteStore::Pump() {
    if (outage_ != Outage::Busy || !db_) return;
    // It comes round again next frame: a try without waiting is enough.
    sqlite3_busy_timeout(db_, 0);
    WriteQueue();
    sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
}

// [SECTION] Reads and writes
std::optional<StoreValue> SqliteStore::ReadValue(std::string_view key) const {
    if (auto it = queue_.find(key); it != queue_.end()) return it->second;
    if (queueCleared_) return std::nullopt;
    auto known = [this, key]() -> std::optional<StoreValue> {
        auto it = known_.find(key);
        return it == known_.end() ? std::nullopt : std::optional<StoreValue>(it->second);
    };
    if (!db_) return known();
    Rewind rewind(select_);
    int rc = BindText(select_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        std::optional<StoreValue> value = ColumnValue(select_, 0);
        if (value) {
            if (auto it = known_.find(key); it != known_.end())
                it->second = *value;
            else
                known_.emplace(std::string(key), *value);
        }
        return value;
    }
    if (rc == SQLITE_DONE) {
        if (auto it = known_.find(key); it != known_.end()) known_.erase(it);
        return std::nullopt;
    }
    // A default here would be taken for the truth and written back (coins + 30 = 30): answer with
    // what the file held when last seen instead.
    ReportReadFailure();
    return known();
}

bool SqliteStore::Write(std::string_view key, const std::optional<StoreValue>& value) {
    if (db_ && outage_ == Outage::None && queue_.empty() && !queueCleared_) {
        sqlite3_stmt* stmt = value ? upsert_ : erase_;
        Rewind rewind(stmt);
        int rc = BindText(stmt, 1, key);
        if (rc == SQLITE_OK && value) rc = BindValue(stmt, 2, *value);
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) {
            if (value)
                known_.insert_or_assign(std::string(key), *value);
            else if (auto it = known_.find(key); it != known_.end())
                known_.erase(it);
            return true;
        }
        NoteFailure(rc, sqlite3_errmsg(db_));
    }
    queue_.insert_or_assign(std::string(key), value);
    return true;
}

bool SqliteStore::WriteValue(std::string_view key, const StoreValue& value) {
    return Write(key, value);
}

bool SqliteStore::EraseValue(std::string_view key) {
    const bool existed = ReadValue(key).has_value();
    if (existed) Write(key, std::nullopt);
    return existed;
}

bool SqliteStore::EraseAll() {
    queue_.clear();
    queueCleared_ = true;
    if (db_ && outage_ == Outage::None) WriteQueue();
    return true;
}

bool SqliteStore::WriteBatch(bool clearFirst, const std::vector<Store::Change>& changes) {
    if (clearFirst) {
        queue_.clear();
        queueCleared_ = true;
    }
    for (const Store::Change& c : changes)
        queue_.insert_or_assign(c.key, c.value);
    if (db_ && outage_ == Outage::None) WriteQueue();
    return true;
}

std::vector<StoreEntry> SqliteStore::ReadAll() const {
    Values merged;
    if (!queueCleared_) {
        if (!db_) {
            merged = known_;
        } else {
            Rewind rewind(list_);
            int rc;
            while ((rc = sqlite3_step(list_)) == SQLITE_ROW) {
                if (std::optional<StoreValue> value = ColumnValue(list_, 1))
                    merged.insert_or_assign(ColumnText(list_, 0), std::move(*value));
            }
            if (rc == SQLITE_DONE) {
                known_ = merged;
            } else {
                ReportReadFailure();
                merged = known_;
            }
        }
    }
    return Overlay(std::move(merged), queue_);
}

std::unique_ptr<Store> OpenFileStore(const std::string& file, StoreWarning onWarning,
                                     FileStoreOptions options) {
    return SqliteStore::Open(file, std::move(onWarning), options);
}

} // namespace eng
