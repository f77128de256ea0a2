// A first session as a new player has it, replayed by the simulator from the main menu: Play,
// the map, level 1-1 won (the run of level_1_1_win.replay, shifted to the frame the level
// starts), home from the win panel to the map with level 2 open and marked, the pet shop (one pet
// bought with the coins the run starts with, the next refused), back to the menu, and out through
// the quit question. The store is checked at the end.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kStartCoins = 500;
constexpr int kOnTheMapAfterTheWin = 2250;  // the map is up, its fade over, the shop not open yet

nlohmann::json run(long frames, const std::string& tag) {
    const fs::path sim = fs::path(LEAPLING_BINARY_DIR) / "leapling-sim";
    const fs::path input = fs::path(LEAPLING_SOURCE_DIR) / "tests/replays/menu_flow.replay";
    const fs::path out = LEAPLING_REPLAY_OUT;
    const fs::path prefs = out / ("menu_flow" + tag + ".db"),
                   dump = out / ("menu_flow" + tag + ".json");
    fs::remove(prefs);
    fs::remove(dump);
    const std::string command =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + sim.string() +
        "' --scene MainMenu --seed 1 --dt 0.0166667 --pref Coin_=" + std::to_string(kStartCoins) +
        " --input '" + input.string() + "' --frames " + std::to_string(frames) +
        " --screen 1280x720 --quiet --prefs '" + prefs.string() + "' --dump '" + dump.string() +
        "'";
    if (std::system(command.c_str()) != 0) return nlohmann::json();
    std::ifstream in(dump);
    return nlohmann::json::parse(in, nullptr, false);
}

const nlohmann::json* objectAt(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

bool logged(const nlohmann::json& dump, const std::string& line) {
    for (const auto& l : dump["log"])
        if (l.is_string() && l.get<std::string>().rfind(line, 0) == 0) return true;
    return false;
}

class MenuFlow : public ::testing::Test {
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

TEST_F(MenuFlow, MenuMapLevelShopAndQuit) {
    // Back on the map after the win: level 2 is open and marked as the newest.
    const nlohmann::json map = run(kOnTheMapAfterTheWin, "-map");
    ASSERT_TRUE(map.is_object()) << "the simulator failed";
    ASSERT_EQ(map["scene"], "MapSelect");
    const std::string levels = "MapScreen/LevelButtons/";
    const nlohmann::json* second = objectAt(map, levels + "ButtonLevel2");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE((*second)["components"]["UiButton"]["interactable"].get<bool>());
    EXPECT_TRUE((*objectAt(map, levels + "ButtonLevel2/Marker"))["active"].get<bool>());
    EXPECT_FALSE((*objectAt(map, levels + "ButtonLevel1/Marker"))["active"].get<bool>());
    EXPECT_FALSE((*objectAt(map, levels + "ButtonLevel3"))["components"]["UiButton"]["interactable"]
                     .get<bool>());
    const int won = map["prefs"]["Coin_"].get<int>() - kStartCoins;
    EXPECT_GT(won, 0) << "the coins of the level are kept with the win";

    // The whole session: it ends by quitting from the main menu.
    const nlohmann::json end = run(3000, "");
    ASSERT_TRUE(end.is_object()) << "the simulator failed";
    EXPECT_EQ(end["scene"], "MainMenu");
    EXPECT_TRUE(logged(end, "System: quit"));
    const nlohmann::json& prefs = end["prefs"];
    EXPECT_EQ(prefs["UNBLOCK_LEVEL_"].get<int>(), 2);
    EXPECT_EQ(prefs["Coin_"].get<int>(), won) << "one pet bought, the second refused";
    EXPECT_EQ(prefs["CurentPet_"].get<int>(), 1);
    EXPECT_TRUE(logged(end, "HandleRewardedAdLoaded")) << "the menu prepared a video";
    EXPECT_EQ(end["frame"].get<int>(), 2521) << "the quit ended the run";
}

}  // namespace
