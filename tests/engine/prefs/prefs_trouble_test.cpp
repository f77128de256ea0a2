// The store when the file or the machine gets in the way: only a damaged file is moved aside;
// a write-protected file or folder, a full disk or another program's lock never wipe the
// player's progress, and the player is told once when progress cannot be saved.
//
// Root writes to any file, so each opening runs in a child process as a user without root's
// rights (when the tests run as root); a full disk is the file-size limit (RLIMIT_FSIZE, the
// signal it raises ignored), which fails writes the same way.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

class PrefsTrouble : public ::testing::Test {
  public:
    void SetUp() override {
        eng::Log::clear();
        eng::Prefs::resetNotices();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("leapling-trouble-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::permissions(dir_, fs::perms::all);
        path_ = (dir_ / "prefs.db").string();
    }
    void TearDown() override {
        eng::Prefs::setBusyTimeout(eng::Prefs::kBusyTimeoutMs);
        eng::Prefs::resetNotices();
        eng::Prefs::close();
        fs::permissions(dir_, fs::perms::all);
        fs::remove_all(dir_);
    }

    // A store holding the player's progress, closed (its WAL folded into the file).
    void writeProgress(int rows = 1) {
        eng::Prefs store(path_);
        store.setInt("Coin_", 42);
        for (int i = 1; i < rows; ++i)
            store.setString("row" + std::to_string(i),
                            "value of row " + std::to_string(i) + ":" + std::string(200, 'x'));
        store.save();
        fs::permissions(path_, fs::perms::all);
    }
    // Overwrites the header of the page that holds the text `marker` (a row's value).
    void corruptPageHolding(const std::string& marker) {
        const std::string bytes = readAll(path_);
        const size_t at = bytes.find(marker);
        ASSERT_NE(at, std::string::npos);
        const size_t page = at / kPageSize;
        ASSERT_GT(page, 0u) << "not the schema page";
        std::fstream f(path_, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(page * kPageSize));
        f << std::string(16, '\xff');
    }
    static std::string readAll(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Runs SQL on the file directly, as another program would.
    void rawSql(const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    static constexpr size_t kPageSize = 4096;

    // What the store reads back from the file now, as the owner of the machine.
    int coinsInFile() const { return coinsIn(path_); }
    static int coinsIn(const std::string& file) {
        sqlite3* db = nullptr;
        int coins = -1;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Coin_';", -1, &s,
                                   nullptr) == SQLITE_OK &&
                sqlite3_step(s) == SQLITE_ROW)
                coins = sqlite3_column_int(s, 0);
            sqlite3_finalize(s);
        }
        sqlite3_close(db);
        return coins;
    }

    // The game's start as a player: opens the store, reads the coins, saves new ones twice,
    // and reports what it saw. A full disk: no file grows at all, from the start or from just
    // after the store opened.
    enum class Disk { Room, FullAtStart, FillsUp };
    nlohmann::json openAsPlayer(Disk disk = Disk::Room) const {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return nullptr;
        const pid_t child = fork();
        if (child == 0) {
            close(pipeFds[0]);
            if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
            const auto fillDisk = [] {
                signal(SIGXFSZ, SIG_IGN);
                rlimit limit{1, 1};
                setrlimit(RLIMIT_FSIZE, &limit);
            };
            if (disk == Disk::FullAtStart) fillDisk();
            eng::Log::clear();
            nlohmann::json seen;
            {
                eng::Prefs store(path_);
                if (disk == Disk::FillsUp) fillDisk();
                seen["coins"] = store.getInt("Coin_", -1);
                seen["saved"] = store.setInt("Coin_", 43);
                seen["savedAgain"] = store.setInt("Coin_", 44);
                seen["inMemory"] = store.inMemoryOnly();
                seen["readFrom"] = store.readFrom();
            }
            nlohmann::json notices = nlohmann::json::array();
            while (auto n = eng::Prefs::takeNotice()) notices.push_back(eng::Prefs::noticeText(*n));
            seen["notices"] = notices;
            seen["log"] = eng::Log::lines();
            const std::string text = seen.dump();
            const bool ok =
                write(pipeFds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
            _exit(ok ? 0 : 4);
        }
        close(pipeFds[1]);
        std::string text;
        char buffer[4096];
        ssize_t n;
        while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) text.append(buffer, n);
        close(pipeFds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return nullptr;
        return nlohmann::json::parse(text, nullptr, false);
    }
    bool movedAside() const { return fs::exists(path_ + std::string(eng::Prefs::kDamagedSuffix)); }

    fs::path dir_;
    std::string path_;
};

const nlohmann::json kCannotSave =
    nlohmann::json::array({eng::Prefs::noticeText(eng::Prefs::Notice::CannotSave)});

TEST_F(PrefsTrouble, OnlyADamagedFileIsMovedAside) {
    struct Case {
        const char* name;
        std::function<void(PrefsTrouble&)> prepare;
        Disk disk;
        // what the player's run sees, and what the file holds afterwards
        bool movedAside;
        int coinsRead;
        bool saved;
        int coinsInFile;  // -1: the old file is gone
    };
    const Case cases[] = {
        {"not a database",
         [](PrefsTrouble& t) {
             std::ofstream(t.path_, std::ios::binary) << std::string(4096, '\x5a');
             fs::permissions(t.path_, fs::perms::all);
         },
         Disk::Room, true, -1, true, 44},
        {"a corrupt page",
         [](PrefsTrouble& t) {
             t.writeProgress(60);
             t.corruptPageHolding("value of row 30:");
         },
         Disk::Room, true, 42, true, 44},
        {"a write-protected file",
         [](PrefsTrouble& t) {
             t.writeProgress();
             fs::permissions(
                 t.path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         Disk::Room, false, 42, false, 42},
        {"a write-protected folder",
         [](PrefsTrouble& t) {
             t.writeProgress();
             fs::permissions(t.dir_, fs::perms::owner_all | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
         },
         Disk::Room, false, 42, false, 42},
        {"a full disk at start", [](PrefsTrouble& t) { t.writeProgress(); }, Disk::FullAtStart,
         false, 42, false, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.prepare(*this);
        const nlohmann::json seen = openAsPlayer(c.disk);
        ASSERT_TRUE(seen.is_object());
        SCOPED_TRACE(seen.dump());
        fs::permissions(dir_, fs::perms::all);
        EXPECT_EQ(movedAside(), c.movedAside);
        EXPECT_EQ(seen["coins"], c.coinsRead);
        EXPECT_EQ(coinsInFile(), c.coinsInFile);
        if (c.saved) {
            EXPECT_EQ(seen["saved"], true);
            EXPECT_EQ(seen["notices"], nlohmann::json::array());
        } else {
            // Played on in memory: this run's writes hold for the run, and the player is told
            // once that they are not kept.
            EXPECT_EQ(seen["inMemory"], true);
            EXPECT_EQ(seen["readFrom"], path_);
            EXPECT_EQ(seen["notices"], kCannotSave);
        }
    }
}

// A disk that fills up during play: the write fails, says so, and is not taken as saved.
TEST_F(PrefsTrouble, AWriteOnAFullDiskFailsAndIsToldOnce) {
    writeProgress();
    const nlohmann::json seen = openAsPlayer(Disk::FillsUp);
    ASSERT_TRUE(seen.is_object());
    SCOPED_TRACE(seen.dump());
    EXPECT_EQ(seen["coins"], 42);
    EXPECT_EQ(seen["saved"], false);
    EXPECT_EQ(seen["savedAgain"], false);
    EXPECT_EQ(seen["notices"], kCannotSave) << "told once for two failed writes";
    int failures = 0;
    for (const auto& line : seen["log"])
        failures += line.get<std::string>().find("cannot write \"Coin_\"") != std::string::npos;
    EXPECT_EQ(failures, 1) << "logged once while the writes keep failing";
    EXPECT_EQ(coinsInFile(), 42);
    EXPECT_FALSE(movedAside());
}

// Another program holding the file: a lock on the whole file (exclusive locking) or a write
// in progress, released after `heldMs`; the store waits up to its busy timeout.
class HeldLock {
  public:
    HeldLock(const std::string& path, bool wholeFile, int heldMs) {
        sqlite3_open(path.c_str(), &db_);
        if (wholeFile)
            sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE;", nullptr, nullptr, nullptr);
        locked_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (wholeFile)  // exclusive locking keeps the lock from the first read on
            sqlite3_exec(db_, "SELECT count(*) FROM prefs;", nullptr, nullptr, nullptr);
        release_ = std::thread([this, heldMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(heldMs));
            sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr);
            sqlite3_close(db_);
        });
    }
    ~HeldLock() { release_.join(); }
    bool locked() const { return locked_; }

  private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
    std::thread release_;
};

TEST_F(PrefsTrouble, ALockedStoreIsWaitedForAndNeverMovedAside) {
    writeProgress();
    eng::Prefs::setBusyTimeout(2000);
    {
        HeldLock lock(path_, /*wholeFile=*/true, 300);
        ASSERT_TRUE(lock.locked());
        eng::Prefs store(path_);
        EXPECT_FALSE(store.inMemoryOnly()) << "opened once the lock went";
        EXPECT_EQ(store.getInt("Coin_"), 42);
        EXPECT_TRUE(store.setInt("Coin_", 43));
    }
    EXPECT_EQ(coinsInFile(), 43);
    EXPECT_FALSE(movedAside());
    EXPECT_FALSE(eng::Prefs::takeNotice());

    // Held past the wait: played on in memory, told once, the file kept for the next start.
    eng::Prefs::setBusyTimeout(100);
    {
        HeldLock lock(path_, /*wholeFile=*/true, 600);
        eng::Prefs store(path_);
        EXPECT_TRUE(store.inMemoryOnly());
        EXPECT_EQ(eng::Prefs::takeNotice(), eng::Prefs::Notice::CannotSave);
    }
    EXPECT_FALSE(movedAside());
    EXPECT_EQ(coinsInFile(), 43);
}

TEST_F(PrefsTrouble, AWriteMeetingAnotherWriterWaitsAndOnlyReportsWhatItSaved) {
    writeProgress();
    eng::Prefs::setBusyTimeout(2000);
    eng::Prefs store(path_);
    {
        HeldLock lock(path_, /*wholeFile=*/false, 300);
        ASSERT_TRUE(lock.locked());
        EXPECT_TRUE(store.setInt("Coin_", 43)) << "waited for the other writer";
    }
    EXPECT_EQ(coinsInFile(), 43);
    EXPECT_FALSE(eng::Prefs::takeNotice());

    eng::Prefs::setBusyTimeout(50);
    eng::Prefs slow(path_);  // a store opened with the short wait
    {
        HeldLock lock(path_, /*wholeFile=*/false, 500);
        EXPECT_FALSE(slow.setInt("Coin_", 44));
        EXPECT_FALSE(slow.setInt("Coin_", 45));
    }
    EXPECT_EQ(coinsInFile(), 43);
    EXPECT_EQ(eng::Prefs::takeNotice(), eng::Prefs::Notice::CannotSave);
    EXPECT_FALSE(eng::Prefs::takeNotice()) << "once";
    EXPECT_TRUE(eng::Log::contains("cannot write \"Coin_\""));
    EXPECT_TRUE(slow.setInt("Coin_", 46)) << "writes again once the other writer is done";
    EXPECT_TRUE(eng::Log::contains("work again"));
    EXPECT_EQ(coinsInFile(), 46);
}

// The newest entries of a damaged store are saved before it is moved aside: every row that is
// not on the bad page.
TEST_F(PrefsTrouble, ADamagedStoreKeepsTheEntriesThatStillRead) {
    writeProgress(60);
    corruptPageHolding("value of row 30:");
    eng::Prefs store(path_);
    EXPECT_FALSE(store.inMemoryOnly());
    EXPECT_TRUE(movedAside());
    EXPECT_EQ(store.getInt("Coin_", -1), 42) << "before the bad page";
    EXPECT_TRUE(store.hasKey("row59")) << "after it";
    EXPECT_FALSE(store.hasKey("row30")) << "on it";
    const size_t kept = store.entries().size();
    EXPECT_GT(kept, 30u);
    EXPECT_LT(kept, 60u);
    EXPECT_TRUE(eng::Log::contains("with the " + std::to_string(kept) +
                                   " entries that could still be read"));
}

// The game killed right after a write leaves its journal next to the file, as after a crash.
void killedAfterWriting(const std::string& file, int coins) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        eng::Prefs store(file);
        store.setInt("Coin_", coins);
        kill(getpid(), SIGKILL);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
}

TEST_F(PrefsTrouble, AJournalOfAnotherDatabaseIsNeverReplayedIntoTheStore) {
    writeProgress();
    const std::string other = (dir_ / "other.db").string();
    killedAfterWriting(other, 7);
    ASSERT_GT(fs::file_size(other + "-wal"), 0u);
    fs::copy_file(other + "-wal", path_ + "-wal");
    {
        eng::Prefs store(path_);
        EXPECT_EQ(store.getInt("Coin_", -1), 42);
        EXPECT_FALSE(store.inMemoryOnly());
    }
    EXPECT_TRUE(eng::Log::contains("belongs to another database"));
    EXPECT_TRUE(fs::exists(path_ + "-wal.stale")) << "kept, not deleted";
    EXPECT_EQ(coinsInFile(), 42);

    // The store's own journal, after a crash, is replayed; the file as it was is kept.
    eng::Log::clear();
    killedAfterWriting(path_, 50);
    EXPECT_EQ(eng::Prefs(path_).getInt("Coin_", -1), 50);
    EXPECT_FALSE(eng::Log::contains("belongs to another database"));
    EXPECT_EQ(coinsIn(path_ + std::string(eng::Prefs::kBeforeJournalSuffix)), 42);
}

// Files this store never writes, found where the store should be.
TEST_F(PrefsTrouble, ATableWithoutAUniqueKeyKeepsItsNewestEntries) {
    rawSql(
        "CREATE TABLE prefs(key TEXT, kind INTEGER, value);"
        "INSERT INTO prefs VALUES('Coin_', 0, 5), ('Coin_', 0, 9), ('PET0', 0, 1);");
    {
        eng::Prefs store(path_);
        EXPECT_EQ(store.getInt("Coin_"), 9) << "the newest write";
        EXPECT_TRUE(store.setInt("Coin_", 11));
        EXPECT_EQ(store.getInt("Coin_"), 11) << "a write is not lost";
    }
    eng::Prefs store(path_);
    EXPECT_EQ(store.getInt("Coin_"), 11);
    EXPECT_EQ(store.getInt("PET0"), 1);
    EXPECT_EQ(store.entries().size(), 2u);
}

TEST_F(PrefsTrouble, AnotherProgramsDatabaseIsLeftUntouched) {
    rawSql("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
    const std::string before = readAll(path_);
    {
        eng::Prefs store(path_);
        EXPECT_TRUE(store.inMemoryOnly());
        EXPECT_TRUE(store.setInt("Coin_", 3)) << "the run plays on in memory";
    }
    EXPECT_EQ(readAll(path_), before);
    EXPECT_FALSE(fs::exists(path_ + "-wal"));
    EXPECT_FALSE(movedAside());
    EXPECT_TRUE(eng::Log::contains("is not this game's store"));
    EXPECT_EQ(eng::Prefs::takeNotice(), eng::Prefs::Notice::CannotSave);

    // A table named like ours with other columns is someone else's too.
    TearDown();
    SetUp();
    rawSql("CREATE TABLE prefs(id INTEGER, payload BLOB);");
    const std::string other = readAll(path_);
    EXPECT_TRUE(eng::Prefs(path_).inMemoryOnly());
    EXPECT_EQ(readAll(path_), other);
}

// A folder or a pipe where the store (or its journal) should be: never opened, waited on or
// moved aside; the run plays on in memory. Each opening runs in a child that a hang cannot
// keep from ending.
TEST_F(PrefsTrouble, SomethingThatIsNoFileIsLeftAloneAndNeverWaitedOn) {
    struct Case {
        const char* name;
        const char* suffix;  // what is made: the store itself, or a companion of a good store
        bool pipe;
    };
    const Case cases[] = {
        {"the store a folder", "", false},
        {"the store a pipe", "", true},
        {"its journal a pipe", "-wal", true},
        {"its shared-memory index a folder", "-shm", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (*c.suffix) writeProgress();
        const std::string odd = path_ + c.suffix;
        if (c.pipe)
            ASSERT_EQ(mkfifo(odd.c_str(), 0600), 0);
        else
            fs::create_directory(odd);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            alarm(20);
            eng::Prefs store(path_);
            const bool played = store.inMemoryOnly() && store.setInt("Coin_", 7) &&
                                store.getInt("Coin_") == 7 &&
                                eng::Log::contains("is not a file; it is left untouched");
            _exit(played ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(c.pipe ? fs::is_fifo(odd) : fs::is_directory(odd), true);
        EXPECT_FALSE(movedAside());
        EXPECT_FALSE(fs::exists(path_ + "-journal"));
        if (*c.suffix) {
            EXPECT_EQ(coinsInFile(), 42);
        }
    }
}

TEST_F(PrefsTrouble, ValuesOfAnotherTypeOrRangeReadAsTheFallback) {
    writeProgress();
    rawSql(
        "INSERT INTO prefs VALUES('big', 0, 4294967298), ('intText', 0, 'abc'),"
        " ('intReal', 0, 2.5), ('floatText', 1, 'x'), ('huge', 1, 1e300),"
        " ('textInt', 2, 5), ('blob', 2, x'00ff');");
    eng::Prefs store(path_);
    EXPECT_EQ(store.getInt("big", -1), -1) << "not cut down to 2";
    EXPECT_EQ(store.getInt("intText", -1), -1);
    EXPECT_EQ(store.getInt("intReal", -1), -1);
    EXPECT_EQ(store.getFloat("floatText", -1), -1);
    EXPECT_EQ(store.getFloat("huge", -1), -1);
    EXPECT_EQ(store.getString("textInt", "fb"), "fb");
    EXPECT_EQ(store.getString("blob", "fb"), "fb");
    EXPECT_EQ(store.getInt("Coin_"), 42);
    EXPECT_TRUE(eng::Log::contains("\"big\" holds a value of another type or range"));
    EXPECT_EQ(store.entries().size(), 1u) << "only the readable entry is listed";
}

// A file-size limit (ulimit -f) fails the write; the game is not killed by SIGXFSZ.
TEST_F(PrefsTrouble, AFileSizeLimitFailsTheWriteInsteadOfKillingTheGame) {
    writeProgress();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        signal(SIGXFSZ, SIG_DFL);
        eng::Prefs store(path_);
        rlimit limit{1, 1};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool saved = store.setString("big", std::string(100000, 'x'));
        _exit(saved ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write reported as failed";
    EXPECT_EQ(coinsInFile(), 42);
}

}  // namespace
