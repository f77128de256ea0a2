// The hero and one-way planks: jumped through from below without landing mid-way, stood on
// from above, dropped through with down + jump, and never part of the crush test.

#include "tests/game/player/hero_fixture.h"

namespace hero_test {
namespace {

struct PlankTest : HeroWorld {
    // A one-way board 0.5 thick with its top at `top`.
    eng::BoxCollision* plank(float x0, float x1, float top) {
        eng::SceneObject* p = block({(x0 + x1) / 2, top - 0.25f}, {x1 - x0, 0.5f});
        auto* c = p->get<eng::BoxCollision>();
        c->oneWay = true;
        return c;
    }
    void frameDown(bool jump) {
        eng::Input::get().setAxis("Vertical", -1, eng::InputSource::Script);
        Controls c = held;
        c.jump = jump;
        frame(c);
        eng::Input::get().setAxis("Vertical", 0, eng::InputSource::Script);
    }
};

TEST_F(PlankTest, JumpedThroughFromBelowWithoutLandingOnTheWayAndStoodOn) {
    floor(-10, 10);
    plank(-2, 2, 2);
    spawnHero({0, 0});
    tapJump();
    bool landedMidway = false;
    for (int i = 0; i < 90; ++i) {
        frame(held);
        // Passing through, the board is no ground: no landing, no fresh air jump.
        if (feetY() < 1.95f && hero->isGrounded && i > 2) landedMidway = true;
    }
    EXPECT_FALSE(landedMidway);
    EXPECT_NEAR(feetY(), 2, 0.06f) << "stands on the board";
    EXPECT_TRUE(hero->isGrounded);
    EXPECT_EQ(hero->second_jump, 0);
}

TEST_F(PlankTest, DownAndJumpDropsThroughAPlankButJumpsFromTheFloor) {
    floor(-10, 10);
    plank(-2, 2, 2);
    spawnHero({0, 2.05f});
    ASSERT_TRUE(hero->isGrounded);
    frameDown(true);
    frames(2);
    EXPECT_FALSE(hero->isJumping) << "no jump";
    seconds(1);
    EXPECT_NEAR(feetY(), 0, 0.06f) << "dropped onto the floor";
    EXPECT_EQ(played("_soundJump1"), 0);

    frameDown(true);  // on firm ground, down + jump is a jump
    frames(2);
    EXPECT_EQ(played("_soundJump1"), 1);
}

TEST_F(PlankTest, APlankOverheadDoesNotCrushTheHero) {
    floor(-10, 10);
    plank(-2, 2, 1.2f);  // reaching down into the standing hero's head
    spawnHero({0, 0});
    seconds(0.5f);
    EXPECT_FALSE(hero->checkcompression());
    EXPECT_FALSE(hero->isDie);
}

}  // namespace
}  // namespace hero_test
