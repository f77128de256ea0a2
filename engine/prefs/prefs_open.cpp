// Opening a store: the connection and its journal, recovery from a damaged file, and the
// process-wide current store.

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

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

std::unique_ptr<Prefs>& currentSlot() {
    static std::unique_ptr<Prefs> store;
    return store;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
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

}  // namespace

bool Prefs::connect(const std::string& target, std::string& reason) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    auto fail = [&](const std::string& why) {
        reason = why;
        disconnect();
        return false;
    };
    if (sqlite3_open_v2(target.c_str(), &db_, flags, nullptr) != SQLITE_OK)
        return fail(db_ ? sqlite3_errmsg(db_) : "out of memory");
    // SQLite quietly opens a write-protected file read-only; such a store cannot keep progress.
    if (sqlite3_db_readonly(db_, "main") == 1) return fail("the file is read-only");
    if (sqlite3_exec(db_, kSetupSql, nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(db_));

    // The file opens lazily, so damage inside it only shows when its pages are read.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &check, nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(db_));
    const bool stepped = sqlite3_step(check) == SQLITE_ROW;
    const char* verdict =
        stepped ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
    const std::string result = verdict ? verdict : sqlite3_errmsg(db_);
    sqlite3_finalize(check);
    if (result != "ok") return fail(result);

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
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) !=
            SQLITE_OK)
            return fail(sqlite3_errmsg(db_));
    }
    return true;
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
    if (!connect(kMemoryTarget, reason))
        log("Prefs: cannot open even an in-memory store (" + reason + "); nothing is kept");
}

Prefs::Prefs(const std::string& path) : path_(path) {
    std::string reason;
    if (connect(path, reason)) return;
    if (exists(path)) {
        const std::string aside = moveAside(path);
        if (aside.empty()) {
            log("Prefs: the store " + path + " cannot be read (" + reason + ") nor moved aside");
        } else {
            log("Prefs: the store " + path + " cannot be read (" + reason + "); moved it to " +
                aside + " and started a fresh one");
            if (connect(path, reason)) return;
        }
    }
    log("Prefs: cannot open " + path + " (" + reason +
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

}  // namespace eng
