// The recorded winning runs, replayed by the simulator as the recorder's header says
// ("--seed 1 --dt 0.0166667"), on a fresh preferences file: the level is won and saved.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kReplays = fs::path(LEAPLING_SOURCE_DIR) / "tests/replays";
const fs::path kOut = LEAPLING_REPLAY_OUT;

struct Replay {
    const char* file;
    int level;
    // The level the save shows open afterwards; 0: none is saved (a fresh save has only level
    // 1 open, and winning a level past the highest open one raises nothing).
    int unlocked;
};
void PrintTo(const Replay& r, std::ostream* os) {
    *os << r.file;
}

// The frame after which nothing more is scripted: the run then idles while the win panel
// makes its entrance (a 1 s wait, 1 s growing, 1 s fading in), with some room to spare.
int64_t lastScriptedFrame(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    int64_t last = 0;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        int64_t frame;
        if (line.starts_with("#") || !(s >> frame)) continue;
        last = std::max(last, frame);
    }
    return last;
}

// Runs the replay; the dump (null when the simulator failed) and where it was written.
nlohmann::json play(const Replay& r, const std::string& tag) {
    const fs::path sim = fs::path(LEAPLING_BINARY_DIR) / "leapling-sim";
    if (!fs::exists(sim)) return nlohmann::json();
    const fs::path input = kReplays / r.file;
    const std::string stem = fs::path(r.file).stem().string() + tag;
    const fs::path prefs = kOut / (stem + ".db"), dump = kOut / (stem + ".json"),
                   shot = kOut / (stem + ".png");
    fs::remove(prefs);
    fs::remove(dump);
    const int64_t frames = lastScriptedFrame(input) + 240;
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + sim.string() +
                                "' --seed 1 --dt 0.0166667 --level " + std::to_string(r.level) +
                                " --input '" + input.string() + "' --frames " +
                                std::to_string(frames) + " --screen 1280x720 --quiet" +
                                " --prefs '" + prefs.string() + "' --dump '" + dump.string() +
                                "' --screenshot '" + shot.string() + "'";
    if (std::system(command.c_str()) != 0) return nlohmann::json();
    std::ifstream in(dump);
    return nlohmann::json::parse(in, nullptr, false);
}

const nlohmann::json* component(const nlohmann::json& dump, const std::string& cls) {
    for (const auto& o : dump["objects"])
        if (o.contains("components") && o["components"].contains(cls)) return &o["components"][cls];
    return nullptr;
}

const nlohmann::json* object(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

int played(const nlohmann::json& dump, const std::string& clip) {
    int n = 0;
    for (const auto& s : dump["sounds"]) n += s.is_object() && s.value("clip", "") == clip;
    return n;
}

class ReplayTest : public ::testing::TestWithParam<Replay> {
  protected:
    void SetUp() override {
        if (fs::exists(fs::path(LEAPLING_BINARY_DIR) / "leapling-sim")) return;
#ifdef LEAPLING_HAVE_SIM
        FAIL() << "leapling-sim is part of this build but was not found";
#else
        GTEST_SKIP() << "no simulator in this build";
#endif
    }
};

TEST_P(ReplayTest, WinsTheLevelAndUnlocksTheNext) {
    const nlohmann::json dump = play(GetParam(), "");
    ASSERT_TRUE(dump.is_object() && dump.contains("objects")) << "the simulator failed";
    ASSERT_EQ(dump["scene"], "GamePlay");

    // The hero made it alive, the level ended on the goal before the clock ran out.
    const nlohmann::json* hero = component(dump, "PlayerMovement");
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE((*hero)["isDie"].get<bool>());
    const nlohmann::json* referee = component(dump, "MyGameManager");
    ASSERT_NE(referee, nullptr);
    EXPECT_TRUE((*referee)["m_isGameFinish"].get<bool>());
    EXPECT_GT((*referee)["m_timerCountDown"].get<float>(), 0.f);
    EXPECT_EQ(played(dump, "_soundWin"), 1);
    EXPECT_EQ(played(dump, "_soundLose"), 0);
    EXPECT_EQ(played(dump, "_soundPlayerDie"), 0);

    // The win panel is the one shown.
    for (const char* panel : {"PanelWin", "PanelUI", "PanelGameOver", "PanelPause"}) {
        const nlohmann::json* p = object(dump, std::string("InGameCanvas/") + panel);
        ASSERT_NE(p, nullptr) << panel;
        EXPECT_EQ((*p)["active"].get<bool>(), std::string(panel) == "PanelWin") << panel;
    }

    // Saved: the next level is open.
    if (GetParam().unlocked) {
        ASSERT_TRUE(dump["prefs"].contains("UNBLOCK_LEVEL_")) << dump["prefs"].dump();
        EXPECT_EQ(dump["prefs"]["UNBLOCK_LEVEL_"].get<int>(), GetParam().unlocked);
    } else {
        EXPECT_FALSE(dump["prefs"].contains("UNBLOCK_LEVEL_")) << dump["prefs"].dump();
    }

    // Played like a player: coins picked up and enemies stomped on the way.
    EXPECT_GT(played(dump, "_soundAddCoin"), 0);
    EXPECT_GT(played(dump, "_soundJumpHeadEnemy"), 0);
}

// A replay only means something if the same input gives the same run every time.
TEST_P(ReplayTest, PlaysTheSameTwice) {
    const nlohmann::json first = play(GetParam(), "-a");
    const nlohmann::json second = play(GetParam(), "-b");
    ASSERT_TRUE(first.is_object() && second.is_object());
    EXPECT_EQ(first["sounds"], second["sounds"]);
    EXPECT_EQ(first["objects"], second["objects"]);
}

INSTANTIATE_TEST_SUITE_P(Recorded, ReplayTest,
                         ::testing::Values(Replay{"level_1_1_win.replay", 1, 2},
                                           Replay{"level_1_3_win.replay", 3, 0},
                                           Replay{"level_1_4_win.replay", 4, 0}),
                         [](const auto& info) {
                             return fs::path(info.param.file).stem().string();
                         });

}  // namespace
