// The flying enemies, each from its own recipe and graph: the two bees, the blue bird, the fat
// bird and the bat.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/pathfinding/path_grid.h"
#include "game/enemies/BatEnemy.h"
#include "game/enemies/BeeEnemy.h"
#include "game/enemies/BeeUpDownEnemy.h"
#include "game/enemies/BlueBirdEnemy.h"
#include "game/enemies/BulletEnemyCommond.h"
#include "game/enemies/FatBirdEnemy.h"
#include "tests/game/enemies/enemy_kinds_fixture.h"

using namespace enemy_test;
using eng::Vec2;

namespace {

// Steps flying enemies through a simulated world a frame at a time and checks where they are,
// which animation state they are in and what they drop. A test lays out floor, blocks and view,
// spawns an enemy, adjusts its fields and then runs frames, because start-up and sensing happen
// while the world runs. Positions are measured against the spawn point, so the expected numbers
// follow from the coordinates passed to the spawn. The bat tests also need a path grid and a
// tagged hero, which their own fixture lays out before spawning the bat.
struct FlyersTest : EnemyKindWorld {};

// ---- bee

TEST_F(FlyersTest, ABeeStartsOneAndAHalfRightAndSwingsHalfAsHighWhateverTheContentSays) {
    auto* b = spawn<BeeEnemy>("BeeEnemy", {4, 6});
    b->maxDistanceFromStart = 5;  // a content value: the bee sets its own at start
    rt.run(1, kDt);
    EXPECT_NEAR(x(b), 5.5f, 1e-4f);
    EXPECT_NEAR(y(b), 6.f, 1e-4f);
    // The extremes begin at the position reached after the first frame, so the loop can only widen
    // them.
    float left = 5.5f, right = 5.5f, top = 6, bottom = 6;
    for (int i = 0; i < 260; ++i) {  // a little over a lap
        rt.run(1, kDt);
        left = std::min(left, x(b)), right = std::max(right, x(b));
        top = std::max(top, y(b)), bottom = std::min(bottom, y(b));
    }
    // The sweep is centred on the spawn point (4, 6): x runs from 2.5 to 5.5 and y from 5.25 to
    // 6.75. Had the 5 written above survived, the right edge would lie near 9.
    EXPECT_NEAR(right - 4, 1.5f, 0.01f);
    EXPECT_NEAR(4 - left, 1.5f, 0.01f);
    EXPECT_NEAR(top - 6, 0.75f, 0.01f);
    EXPECT_NEAR(6 - bottom, 0.75f, 0.01f);
}

TEST_F(FlyersTest, ABeeDropsAStingerAsEachAttackEndsEvenFarFromTheHeroAndOffScreen) {
    // Off screen, with no hero anywhere: a plain template shows every drop (it stays), the
    // recipe's stinger shows that each one made there is gone at once.
    eng::SceneObject marker("stinger");
    auto* plain = spawn<BeeEnemy>("BeeEnemy", {100, 50});
    // The template points at the local marker object, so the marker has to outlive every drop this
    // bee makes. The bee's template is cleared near the end, before the last call.
    plain->bullet = eng::Prototype{&marker, "stinger"};
    auto* real = spawn<BeeEnemy>("BeeEnemy", {200, 50});
    ASSERT_TRUE(real->bullet) << "the recipe's stinger";
    auto markers = [&] {
        int n = 0;
        rt.forEachObject([&](eng::SceneObject& o) { n += o.name() == "stinger"; });
        return n;
    };
    std::vector<double> times;
    std::vector<BeeBulletEnemy*> last;
    // Seven seconds of frames. With an attack ending every 2 s, drops fall at about 2, 4 and 6 s,
    // and the next would come at 8 s, after the loop. A time is noted when the marker count rises
    // above the previous frame's count.
    for (int i = 0, seen = 0; i < 60 * 7; ++i) {
        rt.run(1, kDt);
        if (markers() > seen) times.push_back(eng::gameClock().time());
        seen = markers();
        auto now = rt.findComponents<BeeBulletEnemy>();
        // A stinger may show up in one sample, but the same pointer in two consecutive samples
        // means it lived on into a second frame.
        for (BeeBulletEnemy* s : now)
            EXPECT_EQ(std::count(last.begin(), last.end(), s), 0) << "outlived its first frame";
        last = now;
    }
    ASSERT_EQ(times.size(), 3u) << "one every 2 s (1.5 s flying, 0.5 s attacking)";
    EXPECT_NEAR(times[1] - times[0], 2.0, 3 * kDt);
    EXPECT_FALSE(plain->isActive) << "never seen";
    plain->bullet = {};
    EXPECT_EQ(plain->dropStinger(), nullptr) << "no template, no stinger";
}

TEST_F(FlyersTest, ABeeOnScreenDropsStingersThatFall) {
    watch({0, 3});
    floor(-10, 10);
    auto* b = spawn<BeeEnemy>("BeeEnemy", {0, 6});
    // The first attack ends at about 2 s, so 2.1 s catches exactly one stinger shortly after it
    // left the bee.
    seconds(2.1f);
    auto stingers = rt.findComponents<BeeBulletEnemy>();
    ASSERT_EQ(stingers.size(), 1u);
    float from = stingers[0]->object().position().y;
    EXPECT_NEAR(from, y(b), 1.f) << "left from the bee";
    seconds(0.2f);
    EXPECT_LT(stingers[0]->object().position().y, from);
}

TEST_F(FlyersTest, AHitBeeKeepsToItsEllipseAndADeadOneFalls) {
    auto* hurt = spawn<BeeEnemy>("BeeEnemy", {0, 6});
    auto* dead = spawn<BeeEnemy>("BeeEnemy", {20, 6});
    // Raised before the first step, so that the one-point hit below leaves this bee alive while
    // the other, with its recipe's health, dies.
    hurt->entityData->maxHealth = 2;
    rt.run(2, kDt);
    hurt->getAttack(1);
    dead->getAttack(1);
    seconds(1.5f);
    EXPECT_FLOAT_EQ(hurt->rb->gravityScale, 1);
    // The ellipse reaches 0.75 above and below its centre, so 0.76 leaves 0.01 of slack.
    EXPECT_NEAR(y(hurt), 6, 0.76f) << "still on its ellipse";
    EXPECT_LT(y(dead), 6 - 1) << "falls away";
}

// ---- up-down bee

TEST_F(FlyersTest, AnUpDownBeeBobsAndAWallRecentresItsWaveWhereItStood) {
    watch({0, 5});
    auto* b = spawn<BeeUpDownEnemy>("BeeUpDownEnemy", {0, 5});
    b->MaxHeight = 1;
    b->MaxTimeMove = 1;
    rt.run(3, kDt);  // seen
    float top = 0;
    for (int i = 0; i < 120; ++i) {
        rt.run(1, kDt);
        top = std::max(top, y(b));
    }
    EXPECT_NEAR(top, 6, 0.01f) << "MaxHeight above its start";
    seconds(0.5f);  // 0.5 s into the next wave, near its top
    // A ledge edge right at the bee's wall sensor: idle, then straight back to flying.
    eng::SceneObject* wall = block({b->wallCheck->position().x - 0.1f, y(b)}, {0.3f, 0.3f});
    rt.run(1, kDt);
    wall->setActive(false);
    float stood = y(b);
    auto* fly = b->anim->getBehaviour<BeeUpDownFlyBehavior>();
    EXPECT_EQ(state(b), "IsAttack");
    EXPECT_NEAR(stood, 6, 0.05f);
    EXPECT_FLOAT_EQ(fly->waveCentre().y, stood) << "the wave centred where it met the wall";
    // Around the old centre the wave would peak at 6 again. Recentred at about 6, it has to reach
    // about 7 within these two seconds.
    float top2 = stood;
    for (int i = 0; i < 120; ++i) {
        rt.run(1, kDt);
        top2 = std::max(top2, y(b));
    }
    EXPECT_NEAR(top2, stood + 1, 0.01f) << "and goes on from its phase around the new centre";
}

// ---- blue bird

TEST_F(FlyersTest, ABlueBirdDriftsAtOneAndAHalfAndTurnsBackAtAWall) {
    floor(-20, 20);
    wallLeftOf(-4);
    // Centre and size put this block between x = -5 and -4 and between y = 3 and 9, with its right
    // face at -4.
    block({-4.5f, 6}, {1, 6});  // the wall reaches the bird's height
    watch({0, 4});
    auto* b = spawn<BlueBirdEnemy>("BlueBirdEnemy", {0, 5});
    seconds(1);
    float from = x(b);
    seconds(1);
    EXPECT_NEAR(x(b) - from, -1.5f, 0.05f);
    EXPECT_LT(y(b), 5.5f);
    EXPECT_GT(y(b), 4.0f);
    // Four seconds at 1.5 would carry the bird from 0 to -6, beyond the wall face at -4, so by now
    // it must have met the wall and turned.
    seconds(2);
    EXPECT_EQ(b->facingDirection, +1) << "turned at the wall";
    EXPECT_GT(x(b), -4);
    from = x(b);
    seconds(1);
    EXPECT_NEAR(x(b) - from, 1.5f, 0.05f);
}

TEST_F(FlyersTest, ABlueBirdAboveItsStartHeightSinksWithoutFlapping) {
    watch({0, 4});
    auto* b = spawn<BlueBirdEnemy>("BlueBirdEnemy", {0, 5});
    rt.run(5, kDt);
    // Only the position changes: the start height stays 5, so the bird is now 3 above it. The
    // velocity is reset next, so the sink begins from zero vertical speed.
    b->object().setPosition(Vec2{x(b), 8});
    b->rb->setVelocity({-1.5f, 0});
    float vy = 0;
    // The loop ends at 5.3, still above the start height of 5, so no sample comes from the range
    // where flapping is expected. The time check inside stops the test if the bird never sinks.
    while (y(b) > 5.3f) {
        rt.run(1, kDt);
        EXPECT_LE(b->rb->velocity().y, vy + 1e-4f) << "no flap above the start height";
        EXPECT_NEAR(b->rb->velocity().x, -1.5f, 1e-3f) << "keeps its horizontal speed";
        vy = b->rb->velocity().y;
        ASSERT_LT(eng::gameClock().time(), 10);
    }
}

// ---- fat bird

TEST_F(FlyersTest, AFatBirdDropsOnlyOntoAHeroBelowIt) {
    // Both cases share one world, so their lanes lie 40 apart, and the first bird and hero stay
    // out of the second bird's way.
    for (bool below : {false, true}) {
        SCOPED_TRACE(below ? "below" : "beside");
        float at = below ? 40 : 0;
        floor(at - 5, at + 5);
        watch({at, 3});
        auto* b = spawn<FatBirdEnemy>("FatBirdEnemy", {at, 5});
        hero({below ? at : at - 1.5f, 0.6f});
        seconds(0.5f);
        if (below) {
            EXPECT_EQ(state(b), "IsAttack");
            EXPECT_FLOAT_EQ(b->rb->gravityScale, 2);
            EXPECT_TRUE(runUntilState(b, "IsRun", 120)) << "lands and climbs";
        } else {
            EXPECT_EQ(state(b), "IsFlyInSky");
            // Bobbing on real time between its height and 1 above.
            EXPECT_NEAR(y(b) - 5, std::abs(std::sin(eng::gameClock().realTime())), 1e-3f);
        }
    }
}

TEST_F(FlyersTest, AClimbingFatBirdDropsAgainAtOnceWhenTheHeroComesUnderIt) {
    floor(-5, 5);
    watch({0, 3});
    auto* b = spawn<FatBirdEnemy>("FatBirdEnemy", {0, 5});
    eng::SceneObject* h = hero({0, 0.6f});
    ASSERT_TRUE(runUntilState(b, "IsRun", 180));
    // Moving the hero aside lets the climb go on undisturbed. It returns while the bird is still
    // below 5, so the new drop must start in mid-climb.
    h->setPosition(Vec2{3, 0.6f});  // out from under it
    seconds(0.5f);
    ASSERT_EQ(state(b), "IsRun");
    float climbed = y(b);
    EXPECT_LT(climbed, 5) << "not back at its height yet";
    h->setPosition(Vec2{0, 0.6f});
    rt.run(2, kDt);
    EXPECT_EQ(state(b), "IsWaitingAttack");
    EXPECT_FLOAT_EQ(b->rb->gravityScale, 2);
    seconds(0.3f);
    EXPECT_LT(y(b), climbed) << "falling again";
}

// ---- bat

struct BatTest : EnemyKindWorld {
    // Both pointers are replaced by each call to level(). Bats and heroes from earlier calls stay
    // in the world.
    BatEnemy* bat = nullptr;
    eng::SceneObject* heroObject = nullptr;
    // Builds a floor reaching 30 to either side of the hero and a ceiling whose underside is at
    // 13.5, then adds the grid, hero and bat. With seen false the view is not moved to the bat.
    void level(Vec2 heroAt, Vec2 batAt, bool seen = true) {
        floor(heroAt.x - 30, heroAt.x + 30);
        block({heroAt.x, 14}, {60, 1});  // a ceiling closes the area for the grid
        eng::SceneObject* g = rt.create("grid");
        auto* grid = g->add<eng::PathGrid>();
        grid->cellSize = 0.5f;
        grid->clearance = 0.3f;
        heroObject = taggedHero(heroAt);
        bat = spawn<BatEnemy>("BatEnemy", batAt);
        if (seen) watch(batAt);
    }
};

TEST_F(BatTest, ABatWakesOnceSeenAndWithinItsDistanceTwentyWhenTheGeneratorMadeIt) {
    struct Case {
        const char* name;
        float distance, wakeDistance;
        bool seen, wakes;
    };
    const Case cases[] = {
        {"placed, 9.5 away", 9.5f, 10, true, true},
        {"placed, 10.5 away", 10.5f, 10, true, false},
        {"from the generator, 15 away", 15, BatEnemy::kGeneratorWakeDistance, true, true},
        {"never seen, 3 away", 3, 10, false, false}};
    float lane = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Lanes 100 apart keep the 60-wide floors from touching. In the unseen case the view still
        // rests on the previous lane, nearly 90 away from the bat.
        lane += 100;
        level({lane, 1}, {lane + k.distance, 1}, k.seen);
        bat->m_DistanceBeginAttack = k.wakeDistance;
        rt.run(1, kDt);
        bat->targetPlayer = heroObject;  // each lane's own hero
        bat->Aisetter->target = heroObject;
        seconds(0.5f);
        EXPECT_EQ(bat->aiPath->canMove, k.wakes);
        EXPECT_EQ(state(bat), k.wakes ? "IsAttack" : "IsIDE");
    }
}

TEST_F(BatTest, ABatChasesAroundAWallAndNeverGivesUp) {
    level({-4, 1}, {4, 3});
    // The wall stands from the floor to y = 8 and the ceiling starts at 13.5, which leaves a 5.5
    // gap above it as the way through.
    block({0, 4}, {1, 8});  // a wall between them, up to y = 8
    seconds(10);
    EXPECT_LT(Vec2::distance(bat->object().position2(), heroObject->position2()), 1.f)
        << "reached the hero over the wall";
    EXPECT_EQ(bat->facingDirection, -1);
    // The floor ends at x = 26, so the hero still stands over it, though far beyond the distance
    // at which a placed bat wakes.
    heroObject->setPosition(Vec2{25, 1});  // far away and out of sight
    seconds(2);
    EXPECT_TRUE(bat->aiPath->canMove);
    EXPECT_EQ(bat->facingDirection, +1) << "steered rightward";
    EXPECT_GT(bat->aiPath->searchCount(), 10) << "re-planning as it goes";
}

TEST_F(BatTest, ABatThatSurvivesAHitHoversDizzyAndStillHurts) {
    level({0, 1}, {4, 3});
    seconds(1);
    // The bat must be chasing before the hit, or finding it stopped afterwards would prove
    // nothing.
    ASSERT_TRUE(bat->aiPath->canMove);
    bat->getAttack(1);
    seconds(0.5f);
    EXPECT_EQ(state(bat), "IsDie");
    EXPECT_EQ(bat->anim->currentFrame(), "die/0") << "dizzy, never the upside-down fall";
    EXPECT_FALSE(bat->aiPath->canMove);
    Vec2 at = bat->object().position2();
    seconds(1);
    EXPECT_LT(Vec2::distance(bat->object().position2(), at), 0.01f) << "stopped where it was hit";
    EXPECT_FALSE(bat->isDie);
    // The side touch is tried first because the stomp after it ends the bat. Despite the state's
    // name, the bat is still alive here and still hurts.
    EXPECT_EQ(bat->getAndSetAttack(1, /*top=*/false, false, false), Entity::kHurtsHero);
    EXPECT_EQ(bat->getAndSetAttack(1, /*top=*/true, false, false), Entity::kStompLanded);
    EXPECT_TRUE(bat->isDie);
}

}  // namespace
