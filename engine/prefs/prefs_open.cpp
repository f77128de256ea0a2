// Opening a store: the connection and its journal, recovery from a damaged file, and the
// process-wide current store.

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/engine_context.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMemoryTarget = ":memory:";
// How many ".damaged-N" names to try before giving up on moving a bad file aside.
constexpr int kMaxAsideNames = 1000;
// SQLite's companion files of a WAL-mode database; they belong to the file they sit next to.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm"};

constexpr const char* kSetupSql =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS prefs("
    " key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
// Tables of the file's own (SQLite's internal ones aside), and whether `prefs` is ours.
constexpr const char* kOtherTablesSql =
    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name <> 'prefs'"
    " AND name NOT LIKE 'sqlite!_%' ESCAPE '!';";
constexpr const char* kOurColumnsSql =
    "SELECT count(*) FROM pragma_table_info('prefs') WHERE name IN ('key', 'kind', 'value');";
constexpr const char* kHasPrefsSql =
    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs';";
// A one-column unique index on `key` (the primary key makes one).
constexpr const char* kUniqueKeySql =
    "SELECT count(*) FROM pragma_index_list('prefs') AS l WHERE l.\"unique\" = 1"
    " AND (SELECT count(*) FROM pragma_index_info(l.name)) = 1"
    " AND (SELECT name FROM pragma_index_info(l.name)) = 'key';";
// Each write of a table without the key added a row: the newest one per key is the value.
constexpr const char* kAddUniqueKeySql =
    "DELETE FROM prefs WHERE rowid NOT IN (SELECT max(rowid) FROM prefs GROUP BY key);"
    "CREATE UNIQUE INDEX prefs_unique_key ON prefs(key);";

int s_busyTimeoutMs = Prefs::kBusyTimeoutMs;

struct Notices {
    std::vector<Prefs::Notice> queued;
    std::vector<Prefs::Notice> given;
};
Notices& notices() {
    return EngineContext::current().state<Notices>();
}

struct OpenStore {
    std::unique_ptr<Prefs> store;
};
std::unique_ptr<Prefs>& currentSlot() {
    return EngineContext::current().state<OpenStore>().store;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// Something at the path (or a companion's) that is not a file: a folder, a device, a pipe.
// SQLite would block on a pipe for ever and write a journal beside a device, and a device that
// read as damaged would be renamed.
bool notAFile(const std::string& path) {
    std::error_code ec;
    for (const std::string& p : {path, path + "-wal", path + "-shm", path + "-journal"})
        if (fs::exists(p, ec) && !fs::is_regular_file(p, ec)) return true;
    return false;
}

// A free name for the damaged file: path.damaged, path.damaged-2, ... (empty when none is).
std::string freeAsideName(const std::string& path) {
    const std::string base = path + std::string(Prefs::kDamagedSuffix);
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = exists(name);
        for (const char* suffix : kCompanionSuffixes) taken = taken || exists(name + suffix);
        if (!taken) return name;
    }
    return {};
}

// Renames the file and its companions aside. Returns the new name, or empty on failure.
std::string moveAside(const std::string& path) {
    const std::string aside = freeAsideName(path);
    if (aside.empty()) return {};
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) return {};
    // A stale WAL next to a fresh database would be replayed into it: move it with its file.
    for (const char* suffix : kCompanionSuffixes) {
        if (exists(path + suffix)) fs::rename(path + suffix, aside + suffix, ec);
    }
    return aside;
}

// The file as an unchanging database (no locks, no journal), as a URI: every byte that could
// be read as part of the URI syntax is escaped.
std::string immutableUri(const std::string& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

// The single integer a query yields; the SQLite result code.
int queryInt(sqlite3* db, const char* sql, int& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            out = sqlite3_column_int(stmt, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

// The store's identity (its application id) and whether it checks out, as read through a
// connection on `target`; nothing when it cannot be opened.
struct StoreView {
    int identity = 0;
    bool intact = false;
};
std::optional<StoreView> viewOf(const std::string& target) {
    sqlite3* db = nullptr;
    std::optional<StoreView> view;
    if (sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_busy_timeout(db, s_busyTimeoutMs);
        StoreView v;
        int ok = 0;
        if (queryInt(db, "PRAGMA application_id;", v.identity) == SQLITE_OK) {
            v.intact = queryInt(db, "SELECT \"quick_check\" = 'ok' FROM pragma_quick_check;", ok) ==
                           SQLITE_OK &&
                       ok == 1;
            view = v;
        }
    }
    sqlite3_close(db);  // a read-only connection never folds the journal into the file
    return view;
}

}  // namespace

void Prefs::ValueFree::operator()(sqlite3_value* v) const {
    sqlite3_value_free(v);
}

Prefs::OpenFailure Prefs::failWith(int rc, const std::string& why, std::string& reason) {
    reason = why;
    disconnect();
    switch (rc & 0xff) {  // the primary code
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return OpenFailure::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return OpenFailure::Busy;
        default:
            return OpenFailure::Unwritable;
    }
}

Prefs::OpenFailure Prefs::connect(const std::string& target, std::string& reason) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(target.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return failWith(rc, db_ ? sqlite3_errmsg(db_) : "out of memory", reason);
    return setUp(target != kMemoryTarget, reason);
}

Prefs::OpenFailure Prefs::setUp(bool isFile, std::string& reason) {
    sqlite3_busy_timeout(db_, s_busyTimeoutMs);
    // SQLite quietly opens a write-protected file read-only; such a store cannot keep progress.
    if (isFile && sqlite3_db_readonly(db_, "main") == 1)
        return failWith(SQLITE_READONLY, "the file is read-only", reason);

    // Another program's database (given by mistake) is left exactly as it is: no table added,
    // no journal changed.
    int otherTables = 0, hasPrefs = 0, ourColumns = 0;
    int rc = queryInt(db_, kOtherTablesSql, otherTables);
    if (rc == SQLITE_OK) rc = queryInt(db_, kHasPrefsSql, hasPrefs);
    if (rc == SQLITE_OK && hasPrefs) rc = queryInt(db_, kOurColumnsSql, ourColumns);
    if (rc != SQLITE_OK) return failWith(rc, sqlite3_errmsg(db_), reason);
    if (hasPrefs ? ourColumns != 3 : otherTables > 0) {
        failWith(SQLITE_OK, "it is another program's database", reason);
        return OpenFailure::Foreign;
    }

    rc = sqlite3_exec(db_, kSetupSql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failWith(rc, sqlite3_errmsg(db_), reason);
    // An identity of its own, so a journal of another store left next to it is recognised.
    int identity = 0;
    rc = queryInt(db_, "PRAGMA application_id;", identity);
    if (rc == SQLITE_OK && identity == 0) {
        uint32_t fresh = 0;
        sqlite3_randomness(sizeof fresh, &fresh);
        const int32_t id = static_cast<int32_t>(fresh | 1u);
        rc = sqlite3_exec(db_, ("PRAGMA application_id = " + std::to_string(id) + ";").c_str(),
                          nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) return failWith(rc, sqlite3_errmsg(db_), reason);
    int uniqueKey = 0;
    rc = queryInt(db_, kUniqueKeySql, uniqueKey);
    if (rc != SQLITE_OK) return failWith(rc, sqlite3_errmsg(db_), reason);
    if (!uniqueKey) {
        // Without the key every write added a row and reads found the oldest one.
        rc = sqlite3_exec(db_, kAddUniqueKeySql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failWith(rc, sqlite3_errmsg(db_), reason);
        log("Prefs: the store's table had no unique key; kept the newest entry of each key");
    }

    // The file opens lazily, so damage inside it only shows when its pages are read.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &check, nullptr);
    if (rc != SQLITE_OK) return failWith(rc, sqlite3_errmsg(db_), reason);
    rc = sqlite3_step(check);
    const char* verdict =
        rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
    const std::string result = verdict ? verdict : sqlite3_errmsg(db_);
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return failWith(rc, result, reason);
    if (result != "ok") return failWith(SQLITE_CORRUPT, result, reason);

    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&read_, "SELECT kind, value FROM prefs WHERE key = ?1;"},
        {&write_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3);"},
        {&has_, "SELECT 1 FROM prefs WHERE key = ?1;"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1;"},
    };
    for (const auto& s : statements) {
        rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
        if (rc != SQLITE_OK) return failWith(rc, sqlite3_errmsg(db_), reason);
    }
    return OpenFailure::None;
}

bool Prefs::connectCopyOf(const std::string& path, std::string& reason) {
    if (!exists(path)) {
        reason = "there is no file to read";
        return false;
    }
    // Read-only first; where not even SQLite's shared-memory file can be made (a full disk, a
    // write-protected folder), as an unchanging file, which needs none.
    for (const std::string& target : {path, immutableUri(path)}) {
        sqlite3* file = nullptr;
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        int rc = sqlite3_open_v2(target.c_str(), &file, flags, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(file, s_busyTimeoutMs);
            rc = sqlite3_open_v2(kMemoryTarget, &db_, SQLITE_OPEN_READWRITE, nullptr);
        }
        if (rc == SQLITE_OK) {
            sqlite3_backup* copy = sqlite3_backup_init(db_, "main", file, "main");
            rc = copy ? sqlite3_backup_step(copy, -1) : sqlite3_errcode(db_);
            if (copy) sqlite3_backup_finish(copy);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        if (rc != SQLITE_OK) reason = file ? sqlite3_errmsg(file) : "out of memory";
        sqlite3_close(file);
        if (rc == SQLITE_OK) return setUp(false, reason) == OpenFailure::None;
        disconnect();
    }
    return false;
}

void Prefs::checkJournal(const std::string& path) {
    const std::string journal = path + "-wal";
    std::error_code ec;
    if (!exists(journal) || fs::file_size(journal, ec) == 0 || ec) return;
    // Before the journal is replayed into the file, the file as it was is kept, so progress a
    // wrong journal replaced can be recovered.
    fs::copy_file(path, path + std::string(kBeforeJournalSuffix),
                  fs::copy_options::overwrite_existing, ec);
    const auto alone = viewOf(immutableUri(path));
    const auto replayed = viewOf(path);
    if (!alone || !replayed || !alone->intact) return;
    const bool otherStore =
        alone->identity != 0 && replayed->identity != 0 && replayed->identity != alone->identity;
    if (!otherStore && replayed->intact) return;
    // A journal of another database (or one that leaves the store inconsistent) is moved aside
    // with its index, never replayed.
    const std::string aside = journal + ".stale";
    fs::rename(journal, aside, ec);
    if (ec) return;
    fs::remove(path + "-shm", ec);
    log("Prefs: the journal next to " + path + " belongs to another database; moved it to " +
        aside + " and kept the store as it was");
}

Prefs::SalvagedRows Prefs::salvageRows(const std::string& path) {
    SalvagedRows rows;
    sqlite3* file = nullptr;
    if (sqlite3_open_v2(immutableUri(path).c_str(), &file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(file);
        return rows;
    }
    // Forward up to the bad page, then backward from the end down to it.
    for (const char* sql : {"SELECT key, kind, value FROM prefs ORDER BY rowid;",
                            "SELECT key, kind, value FROM prefs ORDER BY rowid DESC;"}) {
        sqlite3_stmt* scan = nullptr;
        if (sqlite3_prepare_v2(file, sql, -1, &scan, nullptr) != SQLITE_OK) continue;
        while (sqlite3_step(scan) == SQLITE_ROW) {
            if (sqlite3_column_type(scan, 0) != SQLITE_TEXT) continue;
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(scan, 0)),
                            static_cast<size_t>(sqlite3_column_bytes(scan, 0)));
            if (rows.count(key)) continue;
            rows[key] = {sqlite3_column_int(scan, 1),
                         ValuePtr(sqlite3_value_dup(sqlite3_column_value(scan, 2)))};
        }
        sqlite3_finalize(scan);
    }
    sqlite3_close(file);
    return rows;
}

int Prefs::restoreRows(const SalvagedRows& rows) {
    int kept = 0;
    sqlite3_exec(db_, "BEGIN;", nullptr, nullptr, nullptr);
    for (const auto& [key, row] : rows) {
        sqlite3_bind_text(write_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(write_, 2, row.kind);
        sqlite3_bind_value(write_, 3, row.value.get());
        kept += sqlite3_step(write_) == SQLITE_DONE;
        sqlite3_reset(write_);
        sqlite3_clear_bindings(write_);
    }
    sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr);
    return kept;
}

void Prefs::disconnect() {
    for (sqlite3_stmt** stmt : {&read_, &write_, &has_, &delete_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

void Prefs::openMemoryFallback() {
    path_.clear();
    std::string reason;
    if (connect(kMemoryTarget, reason) != OpenFailure::None)
        log("Prefs: cannot open even an in-memory store (" + reason + "); nothing is kept");
}

Prefs::Prefs(const std::string& path) : path_(path) {
#ifdef SIGXFSZ
    // A file-size limit must fail the write (SQLite then reports it), not kill the game.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    if (notAFile(path)) {
        path_.clear();
        raiseNotice(Notice::CannotSave);
        log("Prefs: " + path + " (or its journal) is not a file; it is left untouched and " +
            "preferences are kept in memory for this run");
        openMemoryFallback();
        return;
    }
    checkJournal(path);
    std::string reason;
    OpenFailure failure = connect(path, reason);
    // Another program holds the file: the open already waited; one more try before giving up.
    if (failure == OpenFailure::Busy) failure = connect(path, reason);
    if (failure == OpenFailure::None) return;

    if (failure == OpenFailure::Foreign) {
        path_.clear();
        raiseNotice(Notice::CannotSave);
        log("Prefs: " + path + " is not this game's store (" + reason +
            "); it is left untouched and preferences are kept in memory for this run");
        openMemoryFallback();
        return;
    }
    if (failure == OpenFailure::Damaged) {
        // One bad page rarely takes every entry with it: what still reads goes into the fresh
        // store.
        SalvagedRows rows = salvageRows(path);
        const std::string aside = moveAside(path);
        if (aside.empty()) {
            log("Prefs: the store " + path + " is damaged (" + reason +
                ") and cannot be moved aside");
        } else {
            const std::string damage = reason;
            failure = connect(path, reason);
            const int kept = failure == OpenFailure::None ? restoreRows(rows) : 0;
            log("Prefs: the store " + path + " is damaged (" + damage + "); moved it to " + aside +
                " and started a fresh one with the " + std::to_string(kept) +
                " entries that could still be read");
            if (failure == OpenFailure::None) return;
        }
    }

    // Kept as it is: what can be read of it is played with, and nothing of this run is saved.
    path_.clear();
    raiseNotice(Notice::CannotSave);
    const std::string why = reason;
    if (failure != OpenFailure::Damaged && connectCopyOf(path, reason)) {
        readFrom_ = path;
        log("Prefs: cannot write the store " + path + " (" + why +
            "); progress is read from it but not saved in this run");
        return;
    }
    log("Prefs: cannot open " + path + " (" + why +
        "); preferences are kept in memory for this run");
    openMemoryFallback();
}

Prefs::Prefs(MemoryTag) {
    openMemoryFallback();
}

std::unique_ptr<Prefs> Prefs::inMemory() {
    return std::unique_ptr<Prefs>(new Prefs(MemoryTag{}));
}

Prefs::~Prefs() {
    disconnect();
}

Prefs& Prefs::current() {
    auto& slot = currentSlot();
    if (!slot) {
        log("Prefs: no store was opened; preferences are kept in memory for this run");
        slot = inMemory();
    }
    return *slot;
}

Prefs& Prefs::open(const std::string& path) {
    auto& slot = currentSlot();
    slot.reset();  // one connection per file at a time
    slot = std::make_unique<Prefs>(path);
    return *slot;
}

Prefs& Prefs::openInMemory() {
    currentSlot() = inMemory();
    return *currentSlot();
}

void Prefs::close() {
    currentSlot().reset();
}

std::string Prefs::noticeText(Notice notice) {
    switch (notice) {
        case Notice::CannotSave:
            return "Progress cannot be saved on this device";
        case Notice::NotKept:
            return "No data folder: progress is lost when the game closes";
    }
    return {};
}

void Prefs::raiseNotice(Notice notice) {
    Notices& n = notices();
    if (std::find(n.given.begin(), n.given.end(), notice) != n.given.end()) return;
    n.given.push_back(notice);
    n.queued.push_back(notice);
}

std::optional<Prefs::Notice> Prefs::takeNotice() {
    Notices& n = notices();
    if (n.queued.empty()) return std::nullopt;
    const Notice first = n.queued.front();
    n.queued.erase(n.queued.begin());
    return first;
}

void Prefs::resetNotices() {
    notices() = Notices{};
}

void Prefs::setBusyTimeout(int milliseconds) {
    s_busyTimeoutMs = milliseconds;
}

}  // namespace eng
