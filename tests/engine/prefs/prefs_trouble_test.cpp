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
        eng::Log::setEcho(false);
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
            store.setString("row" + std::to_string(i), std::string(200, 'x'));
        fs::permissions(path_, fs::perms::all);
    }
    // What the store reads back from the file now, as the owner of the machine.
    int coinsInFile() const {
        sqlite3* db = nullptr;
        int coins = -1;
        if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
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
             std::fstream f(t.path_, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(4096 + 8);  // the second page's header
             f << std::string(64, '\xff');
         },
         Disk::Room, true, -1, true, 44},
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

}  // namespace
