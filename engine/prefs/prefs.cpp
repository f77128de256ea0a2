// The store's typed reads and writes, deletions, flush and listing.

#include "engine/prefs/prefs.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/log.h"

namespace eng {
namespace {

// The `kind` column: which type an entry was written with.
enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindText = 2 };

constexpr const char* kListSql = "SELECT key, kind, value FROM prefs ORDER BY key;";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs;";
// Copies the WAL into the database; in synchronous=NORMAL both files are synced on the way.
constexpr const char* kFlushSql = "PRAGMA wal_checkpoint(PASSIVE);";

// Leaves a shared statement ready for its next use however the caller leaves.
struct ResetOnExit {
    sqlite3_stmt* stmt;
    ~ResetOnExit() {
        if (!stmt) return;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

void bindKey(sqlite3_stmt* stmt, std::string_view key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// A value another program (or an older build) wrote in a form this store never writes reads
// as nothing, so the caller's fallback applies instead of a silently cut-down number.
std::optional<int32_t> readInt(sqlite3_stmt* stmt, int column) {
    if (sqlite3_column_type(stmt, column) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(v);
}

// SQLite keeps no NaN: a NaN float is stored as NULL and read back as NaN.
std::optional<float> readFloat(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_NULL:
            return std::numeric_limits<float>::quiet_NaN();
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: {
            const double v = sqlite3_column_double(stmt, column);
            constexpr double kMax = std::numeric_limits<float>::max();
            if (std::isfinite(v) && (v > kMax || v < -kMax)) return std::nullopt;
            return static_cast<float>(v);
        }
        default:
            return std::nullopt;
    }
}

std::optional<std::string> readText(sqlite3_stmt* stmt, int column) {
    if (sqlite3_column_type(stmt, column) != SQLITE_TEXT) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

}  // namespace

void Prefs::logFailure(std::string_view what, std::string_view key) const {
    log("Prefs: cannot " + std::string(what) + " \"" + std::string(key) +
        "\": " + (db_ ? sqlite3_errmsg(db_) : "no store"));
}

bool Prefs::findEntry(std::string_view key, int kind) const {
    if (!read_) return false;
    bindKey(read_, key);
    const int rc = sqlite3_step(read_);
    if (rc == SQLITE_ROW) return sqlite3_column_int(read_, 0) == kind;
    if (rc != SQLITE_DONE) logFailure("read", key);
    return false;
}

template <class T>
T Prefs::checked(std::optional<T> value, std::string_view key, T fallback) const {
    if (value) return *value;
    log("Prefs: \"" + std::string(key) + "\" holds a value of another type or range; using " +
        "the fallback");
    return fallback;
}

int32_t Prefs::getInt(std::string_view key, int32_t fallback) const {
    ResetOnExit reset{read_};
    return findEntry(key, kKindInt) ? checked(readInt(read_, 1), key, fallback) : fallback;
}

float Prefs::getFloat(std::string_view key, float fallback) const {
    ResetOnExit reset{read_};
    return findEntry(key, kKindFloat) ? checked(readFloat(read_, 1), key, fallback) : fallback;
}

std::string Prefs::getString(std::string_view key, std::string_view fallback) const {
    ResetOnExit reset{read_};
    return findEntry(key, kKindText) ? checked(readText(read_, 1), key, std::string(fallback))
                                     : std::string(fallback);
}

template <class Bind>
bool Prefs::runWrite(sqlite3_stmt* stmt, std::string_view key, std::string_view what, Bind&& bind) {
    if (!stmt) return false;
    ResetOnExit reset{stmt};
    bindKey(stmt, key);
    bind(stmt);
    // The connection's busy timeout makes the step wait for another writer first.
    if (sqlite3_step(stmt) == SQLITE_DONE) {
        if (writeFailing_) log("Prefs: writes to " + path_ + " work again");
        writeFailing_ = false;
        return true;
    }
    // A full disk fails every write: one line until writes work again, not one per write.
    if (!writeFailing_) logFailure(what, key);
    writeFailing_ = true;
    raiseNotice(Notice::CannotSave);
    return false;
}

bool Prefs::setInt(std::string_view key, int32_t value) {
    return runWrite(write_, key, "write", [&](sqlite3_stmt* s) {
        sqlite3_bind_int(s, 2, kKindInt);
        sqlite3_bind_int(s, 3, value);
    });
}

bool Prefs::setFloat(std::string_view key, float value) {
    return runWrite(write_, key, "write", [&](sqlite3_stmt* s) {
        sqlite3_bind_int(s, 2, kKindFloat);
        sqlite3_bind_double(s, 3, static_cast<double>(value));
    });
}

bool Prefs::setString(std::string_view key, std::string_view value) {
    return runWrite(write_, key, "write", [&](sqlite3_stmt* s) {
        sqlite3_bind_int(s, 2, kKindText);
        sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool Prefs::hasKey(std::string_view key) const {
    if (!has_) return false;
    ResetOnExit reset{has_};
    bindKey(has_, key);
    const int rc = sqlite3_step(has_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) logFailure("read", key);
    return rc == SQLITE_ROW;
}

bool Prefs::deleteKey(std::string_view key) {
    return runWrite(delete_, key, "delete", [](sqlite3_stmt*) {});
}

bool Prefs::deleteAll() {
    if (!db_) return false;
    if (sqlite3_exec(db_, kDeleteAllSql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    logFailure("delete", "every key");
    raiseNotice(Notice::CannotSave);
    return false;
}

void Prefs::save() {
    if (inMemoryOnly() || !db_) return;
    if (sqlite3_exec(db_, kFlushSql, nullptr, nullptr, nullptr) != SQLITE_OK)
        log(std::string("Prefs: cannot flush ") + path_ + ": " + sqlite3_errmsg(db_));
}

std::vector<PrefEntry> Prefs::entries() const {
    std::vector<PrefEntry> out;
    if (!db_) return out;
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(db_, kListSql, -1, &list, nullptr) != SQLITE_OK) {
        logFailure("list", "every key");
        return out;
    }
    int rc;
    // Entries that read as their fallback (another type or range) are left out.
    while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
        std::optional<PrefValue> value;
        switch (sqlite3_column_int(list, 1)) {
            case kKindInt:
                if (auto v = readInt(list, 2)) value = *v;
                break;
            case kKindFloat:
                if (auto v = readFloat(list, 2)) value = *v;
                break;
            case kKindText:
                if (auto v = readText(list, 2)) value = *v;
                break;
        }
        if (value) out.push_back({readText(list, 0).value_or(""), *value});
    }
    if (rc != SQLITE_DONE) logFailure("list", "every key");
    sqlite3_finalize(list);
    return out;
}

nlohmann::json Prefs::toJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& entry : entries())
        std::visit([&](const auto& v) { out[entry.key] = v; }, entry.value);
    return out;
}

}  // namespace eng
