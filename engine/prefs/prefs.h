#pragma once
// The key-value preferences store: typed integer, float and text entries keyed by text, kept in
// one SQLite database file.
//
// Typing. Each key holds one entry of one type. A read asks for a type; a key that was never
// written, or that holds another type, yields the caller's fallback. Writing a key with another
// type replaces its entry.
//
// Durability. The database runs in WAL mode with synchronous=NORMAL, and every write is its own
// transaction, committed before the call returns. A committed transaction is in the WAL file
// (at worst in the OS page cache), so a value handed to the store survives the game being
// killed right after the call; only a power loss can take back the newest commits, and it never
// damages the file. This keeps a write well under a millisecond, which matters because the game
// writes values during play. `save()` is the explicit flush: it checkpoints the WAL into the
// database, syncing both to the disk.
//
// Failures never stop the game. A database that cannot be opened or read is moved aside (the
// file renamed with the suffix ".damaged", or ".damaged-2" and so on, never deleted) and a fresh
// one takes its place; when even that fails the store lives in memory for this run. A failing
// read yields the fallback and a failing write is skipped; each failure is logged.
//
// Keys are always bound as SQL parameters, so any text (quotes included) is a valid key.
//
// The process-wide current store: the game's preference calls are free of any store argument,
// so they go through `Prefs::current()`, which the game sets with `Prefs::open(path)` at start.

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

using PrefValue = std::variant<int32_t, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;
};

class Prefs {
  public:
    // Suffix of a damaged database file moved aside.
    static constexpr std::string_view kDamagedSuffix = ".damaged";

    // A store on the database file at `path` (created when missing).
    explicit Prefs(const std::string& path);
    // A store that lives in memory only (tests, and the fallback when no file can be used).
    static std::unique_ptr<Prefs> inMemory();
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // The current store. When none was opened, an in-memory one is opened (and logged).
    static Prefs& current();
    // Replaces the current store by one on `path` / one in memory.
    static Prefs& open(const std::string& path);
    static Prefs& openInMemory();
    // Closes the current store; the next `current()` opens an in-memory one.
    static void close();

    int32_t getInt(std::string_view key, int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    void setInt(std::string_view key, int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    // Flushes every committed write to the disk (see the top of this file).
    void save();

    // Every entry, ordered by key.
    std::vector<PrefEntry> entries() const;
    // The entries as one JSON object, key -> value (integer, float or text).
    nlohmann::json toJson() const;

    // The database file, or empty when the store lives in memory.
    const std::string& path() const { return path_; }
    bool inMemoryOnly() const { return path_.empty(); }

  private:
    struct MemoryTag {};
    explicit Prefs(MemoryTag);

    // Opens the connection on `target`, sets the journal and prepares the statements; on failure
    // closes everything and returns the reason.
    bool connect(const std::string& target, std::string& reason);
    void disconnect();
    void openMemoryFallback();
    // Runs a statement that takes the key as parameter 1; `bind` adds the rest.
    template <class Bind>
    bool runWrite(sqlite3_stmt* stmt, std::string_view key, std::string_view what, Bind&& bind);
    // Steps the read statement for `key`; true when a row of `kind` is ready to be read.
    bool findEntry(std::string_view key, int kind) const;
    void logFailure(std::string_view what, std::string_view key) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* read_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};

}  // namespace eng
