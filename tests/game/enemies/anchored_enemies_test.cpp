// The spider on its thread and the worm that cannot be stomped, each from its own recipe and
// graph.

#include <gtest/gtest.h>

#include "game/enemies/SpiderEnemy.h"
#include "game/enemies/UpDownMotion.h"
#include "game/enemies/WormUpDownEnemy.h"
#include "tests/game/enemies/enemy_kinds_fixture.h"

using namespace enemy_test;
using eng::Vec2;

namespace {

// Checks the spider that bobs on a thread and the worm that rises and sinks in place, both built
// from their content recipes. Their tests spawn an enemy, run frames so that it starts, then watch
// its movement or hit it through getAndSetAttack or getAttack and read health, sounds and animator
// state. The bobbing curve is tested alone, as an offset for a given time. Frames have to run
// before a hit, since the enemy's start-up happens in them.
struct AnchoredTest : EnemyKindWorld {};

// ---- the spider

TEST_F(AnchoredTest, ASpidersThreadHangsFromAboveItsStartAndFollowsItsBody) {
    // No camera: the spider does not wait to be seen.
    auto* spider = spawn<SpiderEnemy>("SpiderEnemy", {0, 5});
    rt.run(1, kDt);
    EXPECT_TRUE(spider->isActive);
    ASSERT_TRUE(spider->lineRender);
    const eng::SceneObject& body = *spider->m_Sprite;
    float lowest = 5;
    for (int i = 0; i < 120; ++i) {
        rt.run(1, kDt);
        const std::vector<Vec2>& thread = spider->lineRender->points;
        ASSERT_EQ(thread.size(), 2u);
        EXPECT_NEAR(thread[0].y, 5 + 1.5f, 1e-4f) << "the top stays where it was tied";
        EXPECT_NEAR(thread[1].x, body.position().x, 1e-4f);
        EXPECT_NEAR(thread[1].y, body.position().y, 1e-4f);
        // The loop covers 120 frames, or 2 s, which has to include the lowest point of the swing:
        // a start at 5 less the drop of 1.5 gives 3.5.
        lowest = std::min(lowest, body.position().y);
    }
    EXPECT_NEAR(lowest, 5 - 1.5f, 0.02f) << "dropped its full distance at half its period";
}

TEST_F(AnchoredTest, AStompedSpiderDiesItsThreadGoesAndItsStandInFallsWhereTheBodyWas) {
    floor(-10, 10);
    auto* spider = spawn<SpiderEnemy>("SpiderEnemy", {0, 5});
    seconds(0.5f);
    const Vec2 at = spider->m_Sprite->position2();
    EXPECT_EQ(spider->getAndSetAttack(1, kTop, false, false), Entity::kStompLanded);
    EXPECT_EQ(sounds(), std::vector<std::string>{"_soundJumpHeadEnemy"});
    ASSERT_TRUE(spider->isDie);
    EXPECT_TRUE(spider->lineRender->points.empty());
    EXPECT_FALSE(spider->m_Sprite->activeSelf());
    ASSERT_TRUE(spider->m_CloneSprite->activeSelf());
    EXPECT_NEAR(spider->m_CloneSprite->position().x, at.x, 1e-4f);
    EXPECT_NEAR(spider->m_CloneSprite->position().y, at.y, 1e-4f);
    seconds(1);
    EXPECT_LT(spider->m_CloneSprite->position().y, at.y - 2) << "pops up and falls, not pulled";
    EXPECT_TRUE(spider->lineRender->points.empty()) << "the thread does not come back";
}

TEST_F(AnchoredTest, TheUpDownMotionStartsAtItsPhaseAndGoesBothWays) {
    struct Case {
        float distance, phase, seconds, offset;
    };
    // The phase is a fraction of the period: 0.5 of 3 s starts the motion where a run from phase 0
    // is after 1.5 s, at the full drop of -1.5. A negative distance swings upwards, so -1 gives +1
    // at the half period.
    const Case cases[] = {{1.5f, 0, 0, 0},
                          {1.5f, 0, 1.5f, -1.5f},
                          {1.5f, 0, 3, 0},
                          {1.5f, 0.5f, 0, -1.5f},
                          {-1, 0, 1.5f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance) + " phase " + std::to_string(c.phase));
        UpDownMotion m;
        m.distance = c.distance;
        m.period = 3;
        m.phase = c.phase;
        EXPECT_NEAR(m.offsetAt(c.seconds), c.offset, 1e-4f);
    }
}

// ---- the worm

TEST_F(AnchoredTest, EveryTouchOfAWormHurtsTheHeroAndOnlyStarPowerKillsIt) {
    struct Case {
        const char* what;
        bool top, star;
        int result;
    };
    const Case cases[] = {{"stomp", kTop, false, Entity::kHurtsHero},
                          {"side", kSide, false, Entity::kHurtsHero},
                          {"star", kTop, true, Entity::kHarmless}};
    float at = -30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases stand on separate floors around -10, 10 and 30, because the worms that survive
        // stay in the world.
        at += 20;
        floor(at - 5, at + 5);
        auto* worm = spawn<WormUpDownEnemy>("WormUpDownEnemy", {at, 0});
        rt.run(2, kDt);
        eng::Audio::clearRecord();
        EXPECT_EQ(worm->getAndSetAttack(1, c.top, false, c.star), c.result);
        EXPECT_EQ(worm->isDie, c.star);
        EXPECT_FLOAT_EQ(worm->currentHealth, c.star ? 0 : 2);
        EXPECT_EQ(sounds(), c.star ? std::vector<std::string>{"_soundEnemygetDameFromStarEffect"}
                                   : std::vector<std::string>{});
    }
}

TEST_F(AnchoredTest, ShotsWearAWormDownAndAHurtWormRisesAgain) {
    floor(-5, 5);
    watch({0, 0});
    auto* worm = spawn<WormUpDownEnemy>("WormUpDownEnemy", {0, 0});
    rt.run(2, kDt);
    worm->getAttack(1);
    EXPECT_FALSE(worm->isDie);
    seconds(1);
    EXPECT_EQ(state(worm), "IsRun");
    // The worm starts with 2 health. The first shot leaves 1, and a second later it is back in its
    // normal cycle, so this one takes it to 0.
    worm->getAttack(1);
    EXPECT_TRUE(worm->isDie);
}

TEST_F(AnchoredTest, AWormsColliderRisesAndSinksWithItsPicture) {
    floor(-5, 5);
    auto* worm = spawn<WormUpDownEnemy>("WormUpDownEnemy", {0, 0});
    rt.run(2, kDt);
    auto* box = worm->get<eng::BoxCollision>();
    auto* anim = worm->get<eng::SpriteAnimator>();
    // One collider height per frame of the clip, up to 1.05 and back. The offset is half the
    // height, for example 0.525 at the peak, so the bottom of the box stays at the worm's origin
    // while the top moves.
    const float heights[] = {0.35f, 0.7f, 1.05f, 0.7f, 0.35f};
    int seen = 0;
    for (int i = 0; i < 90; ++i) {
        rt.run(1, kDt);
        const int frame = anim->currentFrameIndex();
        ASSERT_GE(frame, 0);
        ASSERT_LT(frame, 5);
        EXPECT_NEAR(box->size.y, heights[frame], 1e-4f);
        EXPECT_NEAR(box->offset.y, heights[frame] / 2, 1e-4f) << "the feet stay on the floor";
        // Sets one bit per frame index. After 1.5 s all five must be on, otherwise the checks
        // above could pass without the clip ever advancing.
        seen |= 1 << frame;
    }
    EXPECT_EQ(seen, 0b11111) << "every frame of the rise and sink";
    EXPECT_NEAR(y(worm), 0, 0.05f);
}

}  // namespace
