// Crusher heads, spiked balls, saws and rotators, on their fixture maps (which the simulator
// runs too: leapling-sim --scene MapFile --map tests/game/hazards/fixtures/<name>.tmj).

#include <algorithm>
#include <cmath>

#include "engine/effects/dotted_line.h"
#include "engine/tween/path_mover.h"
#include "game/hazards/RockHead.h"
#include "game/hazards/Rotate.h"
#include "game/hazards/Saw.h"
#include "game/hazards/SpikedBall.h"
#include "game/platforms/HeroCarry.h"
#include "tests/game/player/hero_fixture.h"

namespace hero_test {
namespace {

struct HazardTest : HeroWorld {
    eng::SceneObject* load(const char* name) {
        auto built = eng::MapBuilder::loadFile(
            std::string(LEAPLING_SOURCE_DIR "/tests/game/hazards/fixtures/") + name + ".tmj",
            nullptr);
        EXPECT_TRUE(built) << built.error();
        hero = PlayerMovement::instance.get();
        return built ? built.value() : nullptr;
    }
    template <class T>
    T* named(const char* objectName) {
        for (T* t : rt.findComponents<T>())
            if (t->object().name() == objectName) return t;
        return nullptr;
    }
};

TEST(RockHeadSide, TheLegDecidesTheSideThatStrikes) {
    struct Case {
        eng::Vec2 from, to;
        const char* side;
    };
    const Case cases[] = {
        {{0, 0}, {3, 1}, "IsHitRight"},   {{0, 0}, {-3, 1}, "IsHitLeft"},
        {{0, 0}, {2, -2}, "IsHitBottom"}, {{0, 0}, {2, 2}, "IsHitTop"},  // a tie goes up/down
        {{5, 5}, {5, 9}, "IsHitTop"},     {{5, 5}, {4.9f, 1}, "IsHitBottom"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(RockHead::hitSide(c.from, c.to), c.side) << c.to.x << "," << c.to.y;
}

// The head's square loop has a repeated point at its second corner: 0.55 s of standstill at
// each real corner and none at the repeat; the hero standing still rides it the whole way.
TEST_F(HazardTest, AHeadStopsAtEachCornerAndCarriesTheHeroStandingStill) {
    load("rock_head");
    auto* head = rt.findComponent<RockHead>();
    ASSERT_NE(head, nullptr);
    ASSERT_NE(hero, nullptr);
    frames(3);  // lands on it
    double pausedFrom = -1, pausedFor = 0;
    int stops = 0;
    bool wasResting = false;
    // The loop: 6 + 3 + 6 + 3 units at 4 units a second, and four corners.
    for (int i = 0; i < int(6.5f / kDt); ++i) {
        frame(held);
        const double now = rt.clock().time();
        if (head->resting() && !wasResting) {
            ++stops;
            pausedFrom = now;
        }
        if (!head->resting() && wasResting) pausedFor = std::max(pausedFor, now - pausedFrom);
        wasResting = head->resting();
        EXPECT_EQ(hero->object().parent(), &head->object()) << "frame " << i;
    }
    EXPECT_EQ(stops, 4) << "right, up, left, down: the repeated point is no corner";
    EXPECT_NEAR(pausedFor, 0.55, 0.04);
    EXPECT_NEAR(hero->object().position().y - head->object().position().y, 1.55f, 0.05f);
}

// Placed with no loop mode of its own, a head on an open path comes back along it: it never
// jumps from the path's end to its start.
TEST_F(HazardTest, AHeadOnAnOpenPathTravelsBackByDefault) {
    for (const char* recipe : {"RockHead", "SpikeHead"}) {
        SCOPED_TRACE(recipe);
        eng::SceneObject* o = rt.instantiate(*prototype(recipe), eng::Vec2{0, 5});
        auto* mover = o->get<eng::PathMover>();
        ASSERT_NE(mover, nullptr);
        mover->setPoints({{0, 5}, {4, 5}, {4, 8}});
        frames(1);
        eng::Vec2 last = o->position2();
        float longestStep = 0;
        for (int i = 0; i < int(6 / kDt); ++i) {
            frame(held);
            longestStep = std::max(longestStep, (o->position2() - last).length());
            last = o->position2();
        }
        EXPECT_LT(longestStep, 2 * mover->speed * kDt);
        EXPECT_GE(mover->waypointsReached(), 5) << "out to the end and back to the start";
        rt.destroy(o);
        frames(1);
    }
}

TEST_F(HazardTest, SteeringOnAHeadLetsGoAtTheNextStepAndStandingStillRidesAgain) {
    load("rock_head");
    auto* head = rt.findComponent<RockHead>();
    frames(20);
    ASSERT_EQ(hero->object().parent(), &head->object());
    held.horizontal = 0.3f;
    frames(3);  // a frame and a physics step
    EXPECT_NE(hero->object().parent(), &head->object());
    held.horizontal = 0;
    frames(3);
    EXPECT_EQ(hero->object().parent(), &head->object()) << "landed back on it";
}

// A dead hero standing still on a head: the spike head's rule keeps him, the rock head's
// lets him go (a death that switches the hero's capsule off ends the contact on both).
TEST_F(HazardTest, ASpikeHeadKeepsADeadHeroARockHeadLetsHimGo) {
    load("rock_head");
    auto* head = rt.findComponent<RockHead>();
    frames(20);
    ASSERT_EQ(hero->object().parent(), &head->object());
    hero->isDie = true;
    eng::Contact touch;
    touch.other = hero->get<eng::CapsuleCollision>();
    hero_carry::onStay(head->object(), touch, {/*letDeadHeroGo=*/false});
    EXPECT_EQ(hero->object().parent(), &head->object()) << "spike head";
    hero_carry::onStay(head->object(), touch, {/*letDeadHeroGo=*/true});
    EXPECT_NE(hero->object().parent(), &head->object()) << "rock head";
    EXPECT_EQ(hero->object().parent(), hero->object().root()->find("Objects"))
        << "back where he lived in the level";
}

TEST_F(HazardTest, SpikedBallsSwingFromRestThenBetweenPlusAndMinusAndSpin) {
    load("spiked_ball");
    SpikedBall* swing = named<SpikedBall>("Swinging");
    SpikedBall* spin = named<SpikedBall>("Spinning");
    ASSERT_TRUE(swing && spin);
    auto angleAt = [&](float t) {
        while (rt.clock().time() < t - 1e-4) frame(held);
        return swing->object().localRotation();
    };
    EXPECT_NEAR(angleAt(0.28f), 0, 0.01f) << "waits 0.3 s";
    EXPECT_NEAR(angleAt(1.3f), 70, 1) << "then 0 to 70 in 1 s";
    EXPECT_NEAR(angleAt(2.3f), 0, 3) << "half way back";
    EXPECT_NEAR(angleAt(3.3f), -70, 1) << "70 to -70 in 2 s";
    EXPECT_NEAR(angleAt(5.3f), 70, 1);
    // The spikes keep their world orientation while the ball swings.
    eng::SceneObject* ball = swing->spike.get();
    ASSERT_NE(ball, nullptr);
    EXPECT_NEAR(ball->rotation(), 0, 0.5f);
    // The spin: a steady 360 degrees every 2 s from 0.3 s on.
    const float turned = std::fmod(spin->object().localRotation() + 360.f, 360.f);
    EXPECT_NEAR(turned, std::fmod(360.f * (5.3f - 0.3f) / 2, 360.f), 4);
}

TEST_F(HazardTest, SawTracksDrawEveryLegAndNothingForASinglePoint) {
    load("saw");
    frames(2);
    EXPECT_EQ(named<Saw>("SawStraight")->trackLines(), 1u);
    EXPECT_EQ(named<Saw>("SawCorner")->trackLines(), 2u);
    EXPECT_EQ(named<Saw>("SawStill")->trackLines(), 0u);
    EXPECT_EQ(rt.findComponents<eng::DottedLine>().size(), 3u);
    // Mirrored for its spin unless told otherwise.
    EXPECT_LT(named<Saw>("SawStraight")->object().localScale().x, 0);
    EXPECT_GT(named<Saw>("SawCorner")->object().localScale().x, 0);
    // The tracks stay where they were drawn while the saws travel.
    eng::Vec2 dot = rt.findComponents<eng::DottedLine>()[0]->dotPositions().front();
    seconds(1);
    EXPECT_EQ(rt.findComponents<eng::DottedLine>()[0]->dotPositions().front(), dot);
}

TEST_F(HazardTest, ASawHurtsTheHeroWhoRunsIntoIt) {
    load("saw");
    frames(5);
    // Into the saw that rests on its single point (x 20, y 4): the hero jumps into it.
    hero->object().setPosition(eng::Vec2{20, 1.6f});
    frames(2);
    tapJump();
    frames(30);
    EXPECT_TRUE(hero->isDie);
}

TEST_F(HazardTest, RotateTurnsAtItsRate) {
    load("rotate");
    auto* r = rt.findComponent<Rotate>();
    ASSERT_NE(r, nullptr);
    const float before = r->object().localRotation();
    seconds(1);
    EXPECT_NEAR(r->object().localRotation() - before, 90, 2);
}

}  // namespace
}  // namespace hero_test
