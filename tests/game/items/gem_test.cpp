// Items: the trigger delay, taking an item, and where a falling item comes to rest.

#include <gtest/gtest.h>

#include <set>

#include "engine/animator/animator.h"
#include "tests/game/items/items_fixture.h"

using namespace items_test;
using eng::Vec2;

namespace {

// Checks an item's life from placement or release to being taken or coming to rest. item() sets
// the kind on the copy before it joins the runtime, as a map would, while setType() changes the
// kind of an item already there; passing true to it also launches the item. Taking is observed
// through the hero view's list and the audio record. Landing is tested by calling onTriggerEnter()
// directly, so that the exact height at contact is known.
struct GemTest : ItemWorld {};

TEST_F(GemTest, APlacedCoinFloatsAndCanBeTakenOnceItsTriggerDelayIsOver) {
    GemBehaviour* coin = item({0, 2}, GemBehaviour::COIN);
    makeHero({0, 2});  // standing right on it from the start
    // With gravity off the hero stays on the coin, so the only thing that changes is the coin's
    // trigger switching on.
    heroBody()->gravityScale = 0;
    // Two hero colliders can each set off the coin's trigger, yet the coin must be taken once and
    // sound once.
    hero->addChild("contact")->add<eng::BoxCollision>()->isTrigger = true;  // a second collider
    rt.run(18, kDt);                                                        // 0.3 s
    EXPECT_TRUE(heroView->taken.empty()) << "its trigger is still off";
    EXPECT_FLOAT_EQ(coin->get<eng::PhysicsBody>()->gravityScale, 0);
    EXPECT_FLOAT_EQ(coin->object().position().y, 2) << "floats";
    // The coin is destroyed later, which would leave the raw pointer dangling. The Ref turns null
    // instead and can be tested.
    eng::Ref<eng::SceneObject> obj = &coin->object();
    // 21 frames in all, 0.35 s, is just past the trigger delay and too early for the collected
    // effect to have ended.
    rt.run(3, kDt);
    EXPECT_EQ(heroView->taken, std::vector<ITEM_TYPE>{GemBehaviour::COIN})
        << "once, whatever touches it";
    EXPECT_EQ(sounds(), std::vector<std::string>{"_soundAddCoin"});
    EXPECT_FALSE(coin->spriteRenderrer->activeSelf()) << "hidden at once";
    seconds(0.35f);  // the collected effect lasts 0.3 s
    EXPECT_FALSE(obj) << "removed after the effect";
}

// A row of placed coins must not flash in step: each starts its spin at a share of a turn
// taken from where it stands, and every one is spinning within one turn.
TEST_F(GemTest, PlacedCoinsSpinOutOfStep) {
    std::vector<GemBehaviour*> row;
    for (int i = 0; i < 6; ++i) {
        const Vec2 at{i + 0.5f, 3.5f};
        EXPECT_GE(GemBehaviour::spinDelay(at), 0);
        EXPECT_LT(GemBehaviour::spinDelay(at), GemBehaviour::kCoinSpinSeconds);
        row.push_back(item(at, GemBehaviour::COIN));
    }
    // One full turn plus 3 frames is longer than the longest possible delay, so every coin must be
    // spinning by now.
    seconds(GemBehaviour::kCoinSpinSeconds + 0.05f);
    std::set<int> frames;
    for (GemBehaviour* c : row) {
        EXPECT_EQ(c->m_Anim->currentState(), "Coin");
        frames.insert(c->m_Anim->currentFrameIndex());
    }
    // The set merges equal frames. Six coins need only three different ones, since some delays may
    // fall close together.
    EXPECT_GE(frames.size(), 3u) << "neighbours show different frames of the turn";
}

TEST_F(GemTest, EachKindSetsItsPictureAndPlaysItsSound) {
    struct Case {
        GemBehaviour::ITEM_TYPE kind;
        const char* state;
        const char* sound;
    };
    const Case cases[] = {{GemBehaviour::COIN, "Coin", "_soundAddCoin"},
                          {GemBehaviour::MUSHROOM, "MushRoom", "_soundAddMushRoom"},
                          {GemBehaviour::GUN, "Gun", "_soundAddGun"},
                          {GemBehaviour::STAR, "Star", "_soundAddStar"}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Items stand 5 apart because the heroes of earlier passes are not removed; each stays at
        // its own item's place, out of reach of the next.
        x += 5;
        GemBehaviour* g = item({x, 2}, GemBehaviour::COIN);  // as copied from the template
        g->get<eng::PhysicsBody>()->gravityScale = 0;
        g->setType(c.kind, false);
        rt.run(1, kDt);
        EXPECT_EQ(g->m_Anim->currentState(), c.state);
        clearSounds();
        heroView->taken.clear();
        makeHero({x, 2});
        heroBody()->gravityScale = 0;
        // With the frame above this makes 26 frames, about 0.43 s, enough for the trigger delay to
        // pass and the item to be taken.
        rt.run(25, kDt);
        EXPECT_EQ(sounds(), std::vector<std::string>{c.sound});
        EXPECT_EQ(heroView->taken, std::vector<ITEM_TYPE>{c.kind});
    }
}

TEST_F(GemTest, AMushroomPlacedInTheLevelShowsItselfAndKeepsItsGravityAndTrigger) {
    GemBehaviour* g = item({0, 2}, GemBehaviour::MUSHROOM);
    rt.run(1, kDt);
    EXPECT_EQ(g->m_Anim->currentState(), "MushRoom");
    // A placed mushroom differs from a placed coin: it has gravity 1 instead of 0, and its trigger
    // is on after the first frame instead of staying off for 0.3 s.
    EXPECT_FLOAT_EQ(g->get<eng::PhysicsBody>()->gravityScale, 1);
    EXPECT_TRUE(g->m_Trigger->enabled());
    g->setType(GemBehaviour::STAR, false);  // a later kind wins over the earlier one
    rt.run(1, kDt);
    EXPECT_EQ(g->m_Anim->currentState(), "Star");
}

TEST_F(GemTest, AReleasedItemPopsUpAndCannotBeTakenInItsFirstThirdOfASecond) {
    GemBehaviour* g = item({0, 0}, GemBehaviour::COIN);
    rt.run(1, kDt);
    g->setType(GemBehaviour::MUSHROOM, true);
    // Read without running a frame: setType() itself must set the launch speed and the gravity and
    // switch the trigger off.
    EXPECT_FLOAT_EQ(g->get<eng::PhysicsBody>()->gravityScale, 1.5f);
    EXPECT_EQ(g->get<eng::PhysicsBody>()->velocity(), Vec2(0, 7));
    EXPECT_FALSE(g->m_Trigger->enabled());
    rt.run(18, kDt);
    EXPECT_FALSE(g->m_Trigger->enabled()) << "0.3 s";
    rt.run(2, kDt);
    EXPECT_TRUE(g->m_Trigger->enabled()) << "0.33 s";
    // At 7 units per second, 20 frames would give a rise of 2.33 without gravity; more than 1 must
    // remain after its pull.
    EXPECT_GT(g->object().position().y, 1) << "popped up";
}

TEST_F(GemTest, AFallingItemSettlesCentredOnAGridRow) {
    struct Case {
        float y, rest;
    };
    // Halves round to the even neighbour: 2.5 -> 2 -> 2.5, 3.5 -> 4 -> 4.5.
    const Case cases[] = {{3.3f, 3.5f}, {2.5f, 2.5f}, {3.5f, 4.5f}, {-0.7f, -0.5f}};
    eng::SceneObject* ground = floor(-50, 50);
    float x = -40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        x += 8;
        GemBehaviour* g = item({x, c.y}, GemBehaviour::MUSHROOM);
        rt.run(1, kDt);
        // The item must be moving down, as a rising one ignores the ground. The sideways 0.5 shows
        // that landing stops both directions.
        g->get<eng::PhysicsBody>()->setVelocity({0.5f, -1});
        // The frame above may have moved the item, and a case such as 2.5 depends on the exact
        // half, so the height is set again.
        g->object().setPosition(Vec2{x, c.y});
        g->onTriggerEnter(*ground->get<eng::BoxCollision>());
        EXPECT_FLOAT_EQ(g->object().position().y, c.rest);
        EXPECT_FLOAT_EQ(g->object().position().x, x);
        EXPECT_EQ(g->get<eng::PhysicsBody>()->velocity(), Vec2(0, 0));
        EXPECT_FLOAT_EQ(g->get<eng::PhysicsBody>()->gravityScale, 0);
    }
    // Rising, it passes through.
    GemBehaviour* rising = item({30, 1.3f}, GemBehaviour::MUSHROOM);
    rt.run(1, kDt);
    rising->get<eng::PhysicsBody>()->setVelocity({0, 3});
    // Read after the frame, because gravity may already have shifted the item from 1.3.
    float y = rising->object().position().y;
    rising->onTriggerEnter(*ground->get<eng::BoxCollision>());
    EXPECT_FLOAT_EQ(rising->object().position().y, y);
    EXPECT_EQ(rising->get<eng::PhysicsBody>()->velocity(), Vec2(0, 3));
}

}  // namespace
