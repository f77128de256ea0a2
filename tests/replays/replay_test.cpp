// The winning runs (tests/replays/level_<w>_<n>_win.replay, derived from their routes by
// `make replays`), replayed by the simulator as the recorder's header says ("--seed 1 --dt
// 0.0166667"): every file found is its own case, so a new level's run is tested without a list
// to edit and ctest -j plays them side by side. Each run wins in fair time, with its level the
// highest open, opens the next, and plays the same twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kReplays = fs::path(LEAPLING_SOURCE_DIR) / "tests/replays";
const fs::path kOut = LEAPLING_REPLAY_OUT;
// A winning run may use at most this share of the level's time: tight but fair, so a level
// whose clock is too short for a player who hesitates fails here, not in a player's hands.
constexpr float kFairShare = 1 / 1.5f;
// The game's last level: winning it opens no further one.
constexpr int kLastLevel = 32;
// After the last scripted frame the run idles while the win panel makes its entrance (a 1 s
// wait, 1 s growing, 1 s fading in), with some room to spare.
constexpr int64_t kIdleFrames = 240;

struct Replay {
    std::string file;
    int level = 0;
};
void PrintTo(const Replay& r, std::ostream* os) {
    *os << r.file;
}

// Every level_<w>_<n>_win.replay, in level order; the level from the name.
std::vector<Replay> findReplays() {
    static const std::regex name(R"(level_(\d+)_([1-4])_win\.replay)");
    std::vector<Replay> found;
    for (const auto& entry : fs::directory_iterator(kReplays)) {
        const std::string file = entry.path().filename().string();
        std::smatch m;
        if (!std::regex_match(file, m, name)) continue;
        found.push_back({file, (std::stoi(m[1]) - 1) * 4 + std::stoi(m[2])});
    }
    std::sort(found.begin(), found.end(),
              [](const Replay& a, const Replay& b) { return a.level < b.level; });
    return found;
}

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

// Runs the replay for `frames` frames (all of it when negative); the dump, null when the
// simulator failed. `unlocked` > 0 stores that level as the highest open before the run.
nlohmann::json play(const Replay& r, const std::string& tag, int unlocked, int64_t frames = -1) {
    const fs::path sim = fs::path(LEAPLING_BINARY_DIR) / "leapling-sim";
    if (!fs::exists(sim)) return nlohmann::json();
    const fs::path input = kReplays / r.file;
    const std::string stem = fs::path(r.file).stem().string() + tag;
    const fs::path prefs = kOut / (stem + ".db"), dump = kOut / (stem + ".json"),
                   shot = kOut / (stem + ".png");
    fs::remove(prefs);
    fs::remove(dump);
    if (frames < 0) frames = lastScriptedFrame(input) + kIdleFrames;
    std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + sim.string() +
                          "' --seed 1 --dt 0.0166667 --level " + std::to_string(r.level) +
                          " --input '" + input.string() + "' --frames " + std::to_string(frames) +
                          " --screen 1280x720 --quiet --prefs '" + prefs.string() + "' --dump '" +
                          dump.string() + "'";
    if (unlocked > 0) command += " --pref UNBLOCK_LEVEL_=" + std::to_string(unlocked);
    if (frames > 0) command += " --screenshot '" + shot.string() + "'";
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

#ifdef LEAPLING_HAVE_SIM
constexpr bool kSimulatorInBuild = true;  // a missing binary is then a failure, not a skip
#else
constexpr bool kSimulatorInBuild = false;
#endif

#ifdef LEAPLING_REPLAY_ONCE
// The sanitizer build plays each run once: the same run twice is checked in the normal build,
// and a third slow run per level would cost CI more than the sanitizers find in it.
constexpr bool kPlayTwice = false;
#else
constexpr bool kPlayTwice = true;
#endif

bool haveSimulator() {
    return fs::exists(fs::path(LEAPLING_BINARY_DIR) / "leapling-sim");
}

#define REQUIRE_SIMULATOR()                                                                      \
    do {                                                                                         \
        if (haveSimulator()) break;                                                              \
        if (kSimulatorInBuild) FAIL() << "leapling-sim is part of this build but was not found"; \
        GTEST_SKIP() << "no simulator in this build";                                            \
    } while (false)

// The level won on the goal, alive, with the win panel the one shown.
void expectWon(const nlohmann::json& dump, const std::string& level) {
    ASSERT_TRUE(dump.is_object() && dump.contains("objects")) << level << ": the simulator failed";
    ASSERT_EQ(dump["scene"], "GamePlay") << level;
    const nlohmann::json* hero = component(dump, "PlayerMovement");
    ASSERT_NE(hero, nullptr) << level;
    EXPECT_FALSE((*hero)["isDie"].get<bool>()) << level;
    const nlohmann::json* referee = component(dump, "MyGameManager");
    ASSERT_NE(referee, nullptr) << level;
    EXPECT_TRUE((*referee)["m_isGameWon"].get<bool>()) << level;
    EXPECT_EQ(played(dump, "_soundWin"), 1) << level;
    EXPECT_EQ(played(dump, "_soundLose"), 0) << level;
    EXPECT_EQ(played(dump, "_soundPlayerDie"), 0) << level;
    for (const char* panel : {"PanelWin", "PanelUI", "PanelGameOver", "PanelPause"}) {
        const nlohmann::json* p = object(dump, std::string("InGameCanvas/") + panel);
        ASSERT_NE(p, nullptr) << level << ": " << panel;
        EXPECT_EQ((*p)["active"].get<bool>(), std::string(panel) == "PanelWin")
            << level << ": " << panel;
    }
    // Played like a player: coins picked up on the way.
    EXPECT_GT(played(dump, "_soundAddCoin"), 0) << level;
}

std::string levelName(int level) {
    return std::to_string((level - 1) / 4 + 1) + "-" + std::to_string((level - 1) % 4 + 1);
}

class WinningRun : public ::testing::TestWithParam<Replay> {};

TEST_P(WinningRun, WinsInFairTimeOpensTheNextAndPlaysTheSameTwice) {
    REQUIRE_SIMULATOR();
    const Replay& r = GetParam();
    const std::string level = "level " + levelName(r.level);
    const nlohmann::json start = play(r, "-start", r.level, 0);
    const nlohmann::json first = play(r, "-a", r.level);
    const nlohmann::json second = kPlayTwice ? play(r, "-b", r.level) : nlohmann::json();
    expectWon(first, level);
    if (HasFatalFailure()) return;

    // The clock: the run leaves a player who plays it slower room to win.
    ASSERT_TRUE(start.is_object() && component(start, "MyGameManager")) << level;
    const float limit = (*component(start, "MyGameManager"))["m_timerCountDown"].get<float>();
    const float left = (*component(first, "MyGameManager"))["m_timerCountDown"].get<float>();
    const float used = limit - left;
    EXPECT_LE(used, limit * kFairShare)
        << level << " used " << used << " s of its " << limit << " s: more than 1/1.5 of it";

    // The level was the highest open: winning it opens the next; the last one opens nothing.
    ASSERT_TRUE(first["prefs"].contains("UNBLOCK_LEVEL_")) << first["prefs"].dump();
    EXPECT_EQ(first["prefs"]["UNBLOCK_LEVEL_"].get<int>(), std::min(r.level + 1, kLastLevel))
        << level;

    // A replay only means something if the same input gives the same run every time.
    if (!kPlayTwice) return;
    ASSERT_TRUE(second.is_object()) << level << ": the second run failed";
    EXPECT_EQ(first["sounds"], second["sounds"]) << level;
    EXPECT_EQ(first["objects"], second["objects"]) << level;
}

INSTANTIATE_TEST_SUITE_P(Level, WinningRun, ::testing::ValuesIn(findReplays()),
                         [](const auto& info) {
                             return fs::path(info.param.file).stem().string();
                         });

// A first game: from a fresh save, winning level 1 opens level 2, stomps included.
TEST(WinningRunSave, FreshLevel1OpensLevel2) {
    REQUIRE_SIMULATOR();
    const nlohmann::json dump = play({"level_1_1_win.replay", 1}, "-fresh", 0);
    expectWon(dump, "level 1-1");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(dump["prefs"].contains("UNBLOCK_LEVEL_")) << dump["prefs"].dump();
    EXPECT_EQ(dump["prefs"]["UNBLOCK_LEVEL_"].get<int>(), 2);
    EXPECT_GT(played(dump, "_soundJumpHeadEnemy"), 0);
}

// A stored higher level stays: winning an earlier level lowers and raises nothing.
TEST(WinningRunSave, AnEarlierLevelLeavesTheHighestOpenAlone) {
    REQUIRE_SIMULATOR();
    const nlohmann::json dump = play({"level_1_1_win.replay", 1}, "-replayed", 5);
    expectWon(dump, "level 1-1");
    if (HasFatalFailure()) return;
    EXPECT_EQ(dump["prefs"].value("UNBLOCK_LEVEL_", 0), 5);
}

}  // namespace
