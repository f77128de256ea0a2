// The fixture map through the simulator, as a player would see it: a tile wall stands between
// a chaser and its goal; the chaser's body flies over the wall and stops at the goal.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/sim_dump.h"

namespace {

const std::string kFixture =
    LEAPLING_SOURCE_DIR "/tests/engine/pathfinding/fixtures/wall_between.tmj";

nlohmann::json runSim(int frames) {
    return sim_dump::run("--scene MapFile --map " + kFixture + " --frames " +
                         std::to_string(frames));
}

const nlohmann::json* findObject(const nlohmann::json& tree, const std::string& name) {
    if (tree.is_object() && tree.value("name", "") == name) return &tree;
    const nlohmann::json* kids = nullptr;
    if (tree.is_array())
        kids = &tree;
    else if (tree.is_object() && tree.contains("children"))
        kids = &tree["children"];
    if (!kids) return nullptr;
    for (const auto& k : *kids)
        if (const nlohmann::json* f = findObject(k, name)) return f;
    return nullptr;
}

}  // namespace

TEST(SimChase, ChaserFliesOverTheTileWallAndStopsAtItsGoal) {
    // The tile layer's wall, two tiles wide (x 11..13) and five high (y 1..6), is in the grid.
    nlohmann::json mid = runSim(180);
    ASSERT_TRUE(mid.is_object());
    const nlohmann::json* grid = findObject(mid["objects"], "Grid");
    ASSERT_TRUE(grid);
    const auto& cells = (*grid)["pathGrid"]["cells"];
    ASSERT_EQ(cells.size(), 10u);
    EXPECT_EQ(cells[5].get<std::string>(), "...........##...........");
    EXPECT_EQ(cells[9].get<std::string>(), std::string(24, '#'));

    // Three seconds in: right over the wall, clear of its top.
    const nlohmann::json* chaser = findObject(mid["objects"], "Chaser");
    ASSERT_TRUE(chaser);
    float x = (*chaser)["position"][0], y = (*chaser)["position"][1];
    EXPECT_GT(x, 11.f);
    EXPECT_LT(x, 14.f);
    EXPECT_GT(y, 6.f);
    EXPECT_FALSE((*chaser)["components"]["PathFollower"]["reachedEnd"].get<bool>());

    nlohmann::json end = runSim(480);
    ASSERT_TRUE(end.is_object());
    chaser = findObject(end["objects"], "Chaser");
    const nlohmann::json* goal = findObject(end["objects"], "Goal");
    ASSERT_TRUE(chaser && goal);
    float dx = (*chaser)["position"][0].get<float>() - (*goal)["position"][0].get<float>();
    float dy = (*chaser)["position"][1].get<float>() - (*goal)["position"][1].get<float>();
    EXPECT_LT(std::sqrt(dx * dx + dy * dy), 0.3f);
    EXPECT_TRUE((*chaser)["components"]["PathFollower"]["reachedEnd"].get<bool>());
    EXPECT_EQ((*chaser)["components"]["PathFollower"]["desiredVelocity"],
              nlohmann::json::parse("[0.0, 0.0]"));
}
