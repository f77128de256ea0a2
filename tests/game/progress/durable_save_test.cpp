// Saved progress must survive the game being killed at any moment: the phone's system ends a
// game in the background without warning. One process saves and is killed with SIGKILL right
// after the calls return; a second process, which never saw the values, reads them back.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/progress/score_control.h"
#include "game/progress/super_float.h"
#include "game/progress/super_string.h"

namespace {

namespace fs = std::filesystem;

class DurableSaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("leapling-durable-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ScoreControl::forget();
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string db() const { return (dir_ / "prefs.db").string(); }

    // Runs `save` in a child process on the store file, then kills it with SIGKILL.
    void saveAndGetKilled(const std::function<void()>& save) const {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            eng::Prefs::open(db());
            save();
            kill(getpid(), SIGKILL);
            _exit(1);  // not reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(WTERMSIG(status), SIGKILL);
    }

    // Runs `read` in a fresh child process on the store file and returns what it wrote out.
    nlohmann::json readInNewProcess(const std::function<nlohmann::json()>& reader) const {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return nullptr;
        const pid_t child = fork();
        if (child == 0) {
            close(pipeFds[0]);
            eng::Prefs::open(db());
            const std::string text = reader().dump();
            const bool ok =
                write(pipeFds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
            close(pipeFds[1]);
            _exit(ok ? 0 : 1);
        }
        close(pipeFds[1]);
        std::string text;
        char buffer[512];
        for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, n);
        close(pipeFds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return nullptr;
        return nlohmann::json::parse(text, nullptr, false);
    }

  private:
    fs::path dir_;
};

TEST_F(DurableSaveTest, ProgressSavedRightBeforeAKillIsReadByTheNextRun) {
    saveAndGetKilled([] {
        ScoreControl& s = ScoreControl::values();
        s.m_UnblockLevel.PlusAndSave(6);  // 1 -> 7, as winning levels does
        s.m_Coin.SetAndSave(345);
        s.m_BuyPetAray.SetAndSave(2, 1);
        s.m_CurentPet.SetAndSave(3);
        SuperFloat(0.f, "Volume_").SetAndSave(0.25f);
        SuperString text("", "Name_");
        text.Set("it's \"saved\"");
        text.Save();
    });

    const nlohmann::json got = readInNewProcess([] {
        ScoreControl& s = ScoreControl::values();
        return nlohmann::json{{"unblock", s.m_UnblockLevel.Get()},
                              {"coin", s.m_Coin.Get()},
                              {"pets", s.m_BuyPetAray.NUM},
                              {"pet", s.m_CurentPet.Get()},
                              {"volume", SuperFloat(1.f, "Volume_").Get()},
                              {"name", SuperString("none", "Name_").STR}};
    });
    EXPECT_EQ(got, (nlohmann::json{{"unblock", 7},
                                   {"coin", 345},
                                   {"pets", {0, 0, 1, 0}},
                                   {"pet", 3},
                                   {"volume", 0.25},
                                   {"name", "it's \"saved\""}}));
}

// The last of many quick writes (coins during play) is the one that survives.
TEST_F(DurableSaveTest, TheLastOfManyWritesSurvivesAKill) {
    saveAndGetKilled([] {
        for (int i = 1; i <= 200; ++i) ScoreControl::values().m_Coin.SetAndSave(i);
    });
    const nlohmann::json got =
        readInNewProcess([] { return nlohmann::json(ScoreControl::values().m_Coin.Get()); });
    EXPECT_EQ(got, nlohmann::json(200));
}

}  // namespace
