// Each enemy's fixture map through the simulator, read from its state dump: what a player
// would see the enemy do in a level.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/sim_dump.h"

namespace {

using Json = sim_dump::Json;
using sim_dump::object;
using sim_dump::objectsNamed;

Json runSim(const std::string& fixture, int frames) {
    return sim_dump::run("--map " LEAPLING_SOURCE_DIR "/tests/game/enemies/fixtures/" + fixture +
                         ".tmj --frames " + std::to_string(frames));
}

float px(const Json& o) {
    return o["position"][0];
}
float py(const Json& o) {
    return o["position"][1];
}
std::string state(const Json& o) {
    return o["animator"].value("state", "");
}
const Json& enemyNamed(const Json& o, const char* cls) {
    return o["components"][cls];
}
bool heroDead(const Json& dump) {
    return object(dump, "Hero")["components"]["PlayerMovement"]["isDie"].get<bool>();
}

struct SimRun {
    const char* fixture;
    int frames;
    std::function<void(const Json&)> check;
};

class SimEnemyFixture : public ::testing::TestWithParam<SimRun> {};

TEST_P(SimEnemyFixture, ShowsItsSignatureBehaviour) {
    const SimRun& r = GetParam();
    Json dump = runSim(r.fixture, r.frames);
    ASSERT_TRUE(dump.is_object()) << r.fixture;
    r.check(dump);
}

const SimRun kRuns[] = {
    {"chicken_dash", 75,
     [](const Json& d) {
         // Turned to the hero behind it, dashed through it to the ledge, idles turned away.
         const Json& c = object(d, "Chicken");
         EXPECT_EQ(state(c), "IsIDE");
         EXPECT_EQ(enemyNamed(c, "ChickenEnemy")["facingDirection"], 1);
         EXPECT_NEAR(px(c), 4.45f, 0.2f);
         EXPECT_TRUE(heroDead(d));
     }},
    {"rino_charge", 200,
     [](const Json& d) {
         // Wound up, charged through the hero into the wall, hopping back off it.
         const Json& r = object(d, "Rino");
         EXPECT_EQ(state(r), "IsHitWall");
         EXPECT_GT(r["body"]["velocity"][0].get<float>(), 0);
         EXPECT_TRUE(heroDead(d));
     }},
    {"ghost_phases", 160,
     [](const Json& d) {
         const Json& g = object(d, "Ghost");
         EXPECT_EQ(state(g), "IsNone");
         EXPECT_FALSE(g["components"]["BoxCollision"]["enabled"].get<bool>());
         EXPECT_FLOAT_EQ(g["body"]["gravityScale"].get<float>(), 0);
     }},
    {"ghost_phases", 300,
     [](const Json& d) {
         const Json& g = object(d, "Ghost");
         EXPECT_EQ(state(g), "IsRun");
         EXPECT_TRUE(g["components"]["BoxCollision"]["enabled"].get<bool>());
         EXPECT_FLOAT_EQ(g["body"]["gravityScale"].get<float>(), 3);
         EXPECT_NEAR(py(g), 1, 0.05f);
     }},
    {"chameleon_tongue", 90,
     [](const Json& d) {
         // It stopped short of the hero and the tongue did the rest.
         EXPECT_TRUE(heroDead(d));
         EXPECT_GT(px(object(d, "Chameleon")), 8.5f);
     }},
    {"radish_flight", 1,
     [](const Json& d) {
         const Json& r = object(d, "Radish");
         EXPECT_NEAR(px(r), 11.5f, 1e-3f);
         EXPECT_NEAR(py(r), 4.f, 1e-3f);
     }},
    {"bee_ellipse", 1,
     [](const Json& d) {
         // 1.5 right of its place although the map sets maxDistanceFromStart to 4.
         const Json& b = object(d, "Bee");
         EXPECT_NEAR(px(b), 11.5f, 1e-3f);
         EXPECT_FLOAT_EQ(enemyNamed(b, "BeeEnemy")["maxDistanceFromStart"].get<float>(), 1.5f);
     }},
    {"bee_ellipse", 130,
     [](const Json& d) {
         // The first stinger left as the first attack ended (2 s) and falls below the bee.
         const Json& b = object(d, "Bee");
         const Json& s = object(d, "BeeBulletEnemy");
         EXPECT_NEAR(px(s), px(b), 0.1f);
         EXPECT_LT(py(s), py(b) - 0.3f);
     }},
    {"bee_updown", 30, [](const Json& d) { EXPECT_NEAR(py(object(d, "BeeUpDown")), 5.5f, 0.01f); }},
    {"bluebird_flight", 330,
     [](const Json& d) {
         // Turned back at the left wall, drifting right.
         const Json& b = object(d, "BlueBird");
         EXPECT_EQ(enemyNamed(b, "BlueBirdEnemy")["facingDirection"], 1);
         EXPECT_FLOAT_EQ(b["body"]["velocity"][0].get<float>(), 1.5f);
         EXPECT_GT(py(b), 4.f);
         EXPECT_LT(py(b), 5.5f);
     }},
    {"fatbird_drop", 70,
     [](const Json& d) {
         const Json& b = object(d, "FatBird");
         EXPECT_EQ(state(b), "IsRun") << "landed on the hero's spot, climbing back";
         EXPECT_LT(py(b), 2.f);
         EXPECT_TRUE(heroDead(d));
     }},
    {"bat_chase", 180,
     [](const Json& d) {
         // Woke, flew up the wall's far side and over its top toward the hero.
         const Json& b = object(d, "Bat");
         EXPECT_EQ(state(b), "IsAttack");
         EXPECT_TRUE(b["components"]["PathFollower"]["canMove"].get<bool>());
         EXPECT_LT(px(b), 10.f);
         EXPECT_GT(py(b), 8.f);
     }},
    {"rock_split", 120,
     [](const Json& d) {
         // One landing, one stomp: two medium rocks walking away from the hero between them.
         const std::vector<const Json*> rocks = objectsNamed(d, "Rock");
         ASSERT_EQ(rocks.size(), 2u);
         const float heroX = px(object(d, "Hero"));
         for (const Json* r : rocks) {
             const Json& rock = enemyNamed(*r, "RockEnemy");
             EXPECT_EQ(rock["currentHealth"], 2);
             EXPECT_EQ(state(*r), "IsRun2");
             const int facing = rock["facingDirection"];
             EXPECT_EQ(facing, px(*r) > heroX ? 1 : -1) << "walks away from the other half";
             EXPECT_GT(std::abs(px(*r) - heroX), 3.f);
         }
         EXPECT_FALSE(heroDead(d));
     }},
    {"bunny_hops", 260,
     [](const Json& d) {
         // Over the gap and up onto the step.
         const Json& b = object(d, "Bunny");
         EXPECT_GT(px(b), 12.5f);
         EXPECT_NEAR(py(b), 2, 0.05f);
         EXPECT_EQ(state(b), "IsRun");
     }},
    {"bunny_hops", 400,
     [](const Json& d) {
         // Turned at the high wall, then at the step's edge: it stays on the step.
         const Json& b = object(d, "Bunny");
         EXPECT_GT(px(b), 12.f);
         EXPECT_LT(px(b), 16.f);
         EXPECT_NEAR(py(b), 2, 0.05f);
     }},
    {"spider_thread", 90,
     [](const Json& d) {
         // Halfway through its drop: the thread from 1.5 above its start down to its body.
         const Json& s = object(d, "Spider");
         const Json& thread = s["components"]["LineDrawer"]["points"];
         ASSERT_EQ(thread.size(), 2u);
         EXPECT_NEAR(thread[0][1].get<float>(), 9, 1e-3f);
         EXPECT_NEAR(thread[1][1].get<float>(), py(object(d, "Spider/Body")), 1e-3f);
         EXPECT_NEAR(py(s), 6, 0.05f);
         // The stomped one fell through the floor, its stand-in body with it.
         const Json& dead = object(d, "StompedSpider/DeadBody");
         EXPECT_TRUE(dead["active"].get<bool>());
         EXPECT_LT(py(dead), 0);
         EXPECT_FALSE(object(d, "StompedSpider/Body")["active"].get<bool>());
     }},
    {"worm_stomp", 40,
     [](const Json& d) {
         // Risen at the top of its clip, its collider with it.
         const Json& w = object(d, "Worm");
         EXPECT_EQ(w["animator"].value("frame", ""), "run/2");
         EXPECT_NEAR(w["components"]["BoxCollision"]["size"][1].get<float>(), 1.05f, 1e-3f);
         EXPECT_TRUE(heroDead(d));
     }},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, SimEnemyFixture, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<SimRun>& i) {
                             return std::string(i.param.fixture) + "_" +
                                    std::to_string(i.param.frames);
                         });

}  // namespace
