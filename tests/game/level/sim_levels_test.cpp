// The levels as a player meets them: the simulator runs the play scene of a chosen level on
// the game's own content with four fixture levels (1-1 and 1-2 drop the hero onto the goal,
// 1-3 has two seconds on the clock, 1-4 drops it into a door), and the state dump shows what
// happened.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

class SimLevelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sim_ = fs::path(LEAPLING_BINARY_DIR) / "leapling-sim";
        if (!fs::exists(sim_)) GTEST_SKIP() << "no simulator in this build";
        dir_ = fs::temp_directory_path() /
               ("leapling-sim-levels-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The built content, then the source's templates and recipes; the only levels are
        // the fixture's.
        fs::copy(fs::path(LEAPLING_BINARY_DIR) / "assets", dir_ / "assets",
                 fs::copy_options::recursive);
        fs::copy(fs::path(LEAPLING_SOURCE_DIR) / "assets", dir_ / "assets",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::remove_all(dir_ / "assets/Prefabs");
        fs::copy(fs::path(LEAPLING_SOURCE_DIR) / "tests/game/level/fixtures/sim", dir_ / "assets",
                 fs::copy_options::recursive);
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    // Runs the play scene of `level` for `frames` frames on the prefs file; the dump, or null.
    nlohmann::json play(int level, int frames) const {
        const fs::path dump = dir_ / "dump.json";
        fs::remove(dump);
        const std::string command =
            "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LEAPLING_ASSETS='" +
            (dir_ / "assets").string() + "' '" + sim_.string() + "' --level " +
            std::to_string(level) + " --frames " + std::to_string(frames) + " --quiet --prefs '" +
            (dir_ / "prefs.db").string() + "' --dump '" + dump.string() + "'";
        if (std::system(command.c_str()) != 0) return nullptr;
        std::ifstream in(dump);
        return nlohmann::json::parse(in, nullptr, false);
    }

    static const nlohmann::json* component(const nlohmann::json& dump, const std::string& cls) {
        for (const auto& o : dump["objects"])
            if (o.contains("components") && o["components"].contains(cls))
                return &o["components"][cls];
        return nullptr;
    }
    static const nlohmann::json* object(const nlohmann::json& dump, const std::string& suffix) {
        for (const auto& o : dump["objects"])
            if (o["path"].get<std::string>().ends_with(suffix)) return &o;
        return nullptr;
    }
    static bool active(const nlohmann::json& dump, const std::string& path) {
        for (const auto& o : dump["objects"])
            if (o["path"] == path) return o["active"].get<bool>();
        return false;
    }
    static bool played(const nlohmann::json& dump, const std::string& sound) {
        for (const auto& s : dump["sounds"])
            if (s == sound || (s.is_object() && s.value("clip", "") == sound)) return true;
        return false;
    }

    fs::path sim_, dir_;
};

TEST_F(SimLevelsTest, WinningTheHighestLevelStoresTheNextAndTheNextRunReadsItBack) {
    const nlohmann::json first = play(1, 240);
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["scene"], "GamePlay");
    EXPECT_TRUE(active(first, "LevelManager/GameManager_1_1")) << "level 1 built by number";
    EXPECT_EQ(first["prefs"]["UNBLOCK_LEVEL_"], 2);
    EXPECT_TRUE(played(first, "_soundWin"));
    EXPECT_TRUE(active(first, "InGameCanvas/PanelWin"));

    // Level 2 unlocks 3 only if this run read the 2 stored by the last one.
    const nlohmann::json second = play(2, 240);
    ASSERT_TRUE(second.is_object());
    EXPECT_EQ(second["prefs"]["UNBLOCK_LEVEL_"], 3);

    // An older level unlocks nothing; the stored value stays as it was read.
    const nlohmann::json third = play(1, 240);
    ASSERT_TRUE(third.is_object());
    EXPECT_EQ(third["prefs"]["UNBLOCK_LEVEL_"], 3);
}

TEST_F(SimLevelsTest, TheCountdownRunningOutEndsOnTheGameOverPanel) {
    const nlohmann::json dump = play(3, 240);
    ASSERT_TRUE(dump.is_object());
    const nlohmann::json* referee = component(dump, "MyGameManager");
    ASSERT_TRUE(referee);
    EXPECT_EQ((*referee)["m_timerCountDown"], 0.0);
    EXPECT_EQ((*referee)["m_isPause"], true);
    EXPECT_EQ((*referee)["m_isGameFinish"], true);
    EXPECT_TRUE(played(dump, "_soundLose"));
    EXPECT_TRUE(active(dump, "InGameCanvas/PanelGameOver"));
    EXPECT_EQ(dump["prefs"], nlohmann::json::object()) << "losing stores nothing";
}

// The interface's own overlay and the real hero, who drops into the door at frame 14: moved a
// quarter of a second later, the play panel back half a second after that.
TEST_F(SimLevelsTest, ADoorTakesTheHeroToItsExitBehindTheFade) {
    struct Moment {
        int frames;
        bool atExit, playPanel;
    };
    for (Moment m : {Moment{20, false, false}, Moment{35, true, false}, Moment{70, true, true}}) {
        SCOPED_TRACE(m.frames);
        const nlohmann::json dump = play(4, m.frames);
        ASSERT_TRUE(dump.is_object());
        const nlohmann::json* hero = object(dump, "/Hero");
        const nlohmann::json* exit = object(dump, "/DoorExit");
        ASSERT_TRUE(hero && exit);
        EXPECT_EQ((*hero)["position"][0] == (*exit)["position"][0], m.atExit);
        EXPECT_EQ(active(dump, "InGameCanvas/PanelUI"), m.playPanel);
        EXPECT_TRUE(played(dump, "_soundReadyGo")) << "the door's sound";
    }
}

TEST_F(SimLevelsTest, ALevelWithoutContentGoesBackToTheMap) {
    const nlohmann::json dump = play(9, 10);
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["scene"], "MapSelect");
    bool logged = false;
    for (const auto& line : dump["log"])
        logged |= line.get<std::string>().find(
                      "level 9 has no content (Prefabs/GameManager_3_1)") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_FALSE(played(dump, "_soundBG2")) << "no level music";
}

}  // namespace
