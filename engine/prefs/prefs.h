#pragma once
// The key-value preferences store: typed integer, float and text entries keyed by text, kept in
// one SQLite database file.
//
// Typing. Each key holds one entry of one type. A read asks for a type; a key that was never
// written, or that holds another type, yields the caller's fallback, and so does a value this
// store would never write (another program's 2^32 + 2 under an integer key: logged, never cut
// down to 2). Writing a key with another type replaces its entry.
//
// Durability. The database runs in WAL mode with synchronous=NORMAL, and every write is its own
// transaction, committed before the call returns. A committed transaction is in the WAL file
// (at worst in the OS page cache), so a value handed to the store survives the game being
// killed right after the call; only a power loss can take back the newest commits, and it never
// damages the file. This keeps a write well under a millisecond, which matters because the game
// writes values during play. `save()` is the explicit flush: it checkpoints the WAL into the
// database, syncing both to the disk.
//
// Failures never stop the game, and never wipe what the player has. Opening a database:
//   - a file SQLite reports as not a database, or corrupt, is moved aside (renamed with the
//     suffix ".damaged", or ".damaged-2" and so on, never deleted) and a fresh one takes its
//     place;
//   - a file locked by another program is waited for (kBusyTimeoutMs, then once more);
//   - a file that can be read but not written (a write-protected file or folder, a full disk,
//     a lock that outlasts the wait) is read into memory: the game plays on with the player's
//     progress, and nothing of this run is saved;
//   - another program's database (a file whose tables are not this store's) is left untouched;
//   - a journal left next to the file is replayed only when it belongs to this store (the file
//     is first copied to path + kBeforeJournalSuffix); another database's is moved aside;
//   - when nothing can be read the store lives in memory for this run.
// Every write waits kBusyTimeoutMs for another writer; a write that still fails is logged and
// returns false (never reported as saved). Whenever progress cannot be saved, the player is
// told once per run through a notice (takeNotice); a failing read yields the fallback.
//
// Keys are always bound as SQL parameters, so any text (quotes included) is a valid key.
//
// The process-wide current store: the game's preference calls are free of any store argument,
// so they go through `Prefs::current()`, which the game sets with `Prefs::open(path)` at start.

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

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
    // The file as it was before a journal left by the last run was replayed into it.
    static constexpr std::string_view kBeforeJournalSuffix = ".before-journal";
    // How long a read or write waits for another program's lock on the file.
    static constexpr int kBusyTimeoutMs = 3000;

    // What the player is told about the store, each at most once per run.
    enum class Notice {
        CannotSave,  // the file cannot be written: this run's progress is not kept
        NotKept,     // no data folder: the store lives in memory and is lost at exit
    };
    // The text shown for a notice.
    static std::string noticeText(Notice notice);
    // Queues the notice unless it was already given in this run.
    static void raiseNotice(Notice notice);
    // The oldest notice not yet shown (the interface shows it), or nothing.
    static std::optional<Notice> takeNotice();
    // Forgets the notices given and queued (tests; a new run).
    static void resetNotices();
    // The wait for another program's lock, for stores opened from now on (tests shorten it).
    static void setBusyTimeout(int milliseconds);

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
    // Each write is committed before it returns; false when it was not (logged).
    bool setInt(std::string_view key, int32_t value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    bool deleteKey(std::string_view key);
    bool deleteAll();
    // Flushes every committed write to the disk (see the top of this file).
    void save();

    // Every entry, ordered by key.
    std::vector<PrefEntry> entries() const;
    // The entries as one JSON object, key -> value (integer, float or text).
    nlohmann::json toJson() const;

    // The database file, or empty when the store lives in memory.
    const std::string& path() const { return path_; }
    bool inMemoryOnly() const { return path_.empty(); }
    // The file a store in memory was read from (it could not be written), or empty.
    const std::string& readFrom() const { return readFrom_; }

  private:
    struct MemoryTag {};
    explicit Prefs(MemoryTag);

    // Why a database could not be opened, as far as what to do next goes.
    enum class OpenFailure { None, Damaged, Busy, Unwritable, Foreign };

    // Opens the connection on `target` for reading and writing, sets the journal, checks the
    // file and prepares the statements; on failure closes everything and says why.
    OpenFailure connect(const std::string& target, std::string& reason);
    // The store in memory, filled with the rows of the file at `path` (opened read-only).
    bool connectCopyOf(const std::string& path, std::string& reason);
    // On an open connection: the busy wait, the table, the check and the statements.
    OpenFailure setUp(bool isFile, std::string& reason);
    OpenFailure failWith(int rc, const std::string& why, std::string& reason);
    // The entries that still read from a damaged file, and their return into this store.
    struct ValueFree {
        void operator()(sqlite3_value* v) const;
    };
    using ValuePtr = std::unique_ptr<sqlite3_value, ValueFree>;
    struct SalvagedRow {
        int kind;
        ValuePtr value;
    };
    using SalvagedRows = std::map<std::string, SalvagedRow>;
    static SalvagedRows salvageRows(const std::string& path);
    // A journal (-wal) left next to the file: the file is copied first, and a journal of
    // another database is moved aside instead of being replayed.
    static void checkJournal(const std::string& path);
    int restoreRows(const SalvagedRows& rows);
    void disconnect();
    void openMemoryFallback();
    // Runs a statement that takes the key as parameter 1; `bind` adds the rest.
    template <class Bind>
    bool runWrite(sqlite3_stmt* stmt, std::string_view key, std::string_view what, Bind&& bind);
    // Steps the read statement for `key`; true when a row of `kind` is ready to be read.
    bool findEntry(std::string_view key, int kind) const;
    void logFailure(std::string_view what, std::string_view key) const;
    // The value read, or the fallback (logged) for a value of another type or range.
    template <class T>
    T checked(std::optional<T> value, std::string_view key, T fallback) const;

    std::string path_;
    std::string readFrom_;
    bool writeFailing_ = false;  // the last write failed (logged once until one succeeds)
    sqlite3* db_ = nullptr;
    sqlite3_stmt* read_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};

}  // namespace eng
