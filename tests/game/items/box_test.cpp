// Item boxes: which bumps count, what a bump releases, and how each kind of box ends.

#include <gtest/gtest.h>

#include "engine/animator/animator.h"
#include "engine/levels/map_builder.h"
#include "engine/physics/queries.h"
#include "game/enemies/EnemyCommond.h"
#include "tests/game/items/items_fixture.h"

using namespace items_test;
using eng::Vec2;

namespace {

struct BoxTest : ItemWorld {};

// The hero is 1.2 tall and stands with its centre at 0.6, so its head starts at 1.2 and has 1.8 to
// climb to the underside.
constexpr Vec2 kBoxAt{0, 3.5f};  // its underside 3 above the floor: a jump of 8 reaches it

TEST_F(BoxTest, ABrickTakesItsCountOfBumpsReleasingACoinEachThenOnlyThuds) {
    store();
    floor(-10, 10);
    makeHero({-5, 0.6f});
    BoxBehaviour* b = box(kBoxAt, BoxBehaviour::NORMAL, 3, GemBehaviour::COIN);
    rt.run(1, kDt);
    EXPECT_FALSE(b->breaksOnHit());
    for (int jump = 1; jump <= 3; ++jump) {
        SCOPED_TRACE(jump);
        // jumpAt() runs 90 frames, 1.5 s, so the bump, the fall and the coin's landing are over
        // before the counts are read.
        jumpAt(0);
        EXPECT_EQ(all<GemBehaviour>().size(), size_t(jump));
        EXPECT_EQ(count("_soundBrickStone"), jump);
    }
    EXPECT_FALSE(b->heroCanTouch());
    EXPECT_EQ(b->spriteRenderer->frame, "hidden_block") << "the spent brick picture";
    // The fourth bump finds the count of 3 used up: the thud count still rises to 4 while the
    // coins stay at 3.
    jumpAt(0);
    EXPECT_EQ(all<GemBehaviour>().size(), 3u) << "a spent brick releases nothing";
    EXPECT_EQ(count("_soundBrickStone"), 4);
    EXPECT_EQ(count("_soundBrickBreak"), 0);
    // Each coin came to rest centred on the grid row above the box.
    for (GemBehaviour* g : all<GemBehaviour>()) {
        // The row above the box is centred at 3.5 + 1 = 4.5. All three coins end on the same spot,
        // since a resting coin does not push the next one aside.
        EXPECT_FLOAT_EQ(g->object().position().y, 4.5f);
        EXPECT_FLOAT_EQ(g->object().position().x, 0);
        EXPECT_FLOAT_EQ(g->object().position().z, -3) << "in front of the box";
    }
}

TEST_F(BoxTest, OneBumpBreaksABrickOfCountOneOrLessAndReleasesItsItem) {
    struct Case {
        int countCoin;
        GemBehaviour::ITEM_TYPE item;
        size_t released;
    };
    // Counts 0 and 1 both break at the first bump. The first case also shows that a brick with no
    // item releases nothing.
    for (Case c : {Case{0, GemBehaviour::NONE, 0}, Case{1, GemBehaviour::MUSHROOM, 1}}) {
        SCOPED_TRACE(c.countCoin);
        store();
        floor(-10, 10);
        makeHero({-5, 0.6f});
        BoxBehaviour* b = box(kBoxAt, BoxBehaviour::NORMAL, c.countCoin, c.item);
        rt.run(1, kDt);
        EXPECT_TRUE(b->breaksOnHit());
        // The check below compares the whole list of sounds, so it must start empty. An exact
        // match also rules out a thud alongside the break.
        clearSounds();
        // The jump is written out because jumpAt() would run 1.5 s, past the moment when the box
        // is switched off. 30 frames stop at 0.5 s, with the shards still showing.
        hero->setPosition(Vec2{0, 0.6f});
        heroBody()->setVelocity({0, 8});
        rt.run(30, kDt);
        EXPECT_EQ(sounds(), std::vector<std::string>{"_soundBrickBreak"});
        EXPECT_FALSE(b->m_BoxCollider->enabled()) << "the hero goes through";
        EXPECT_FALSE(b->spriteRenderer->enabled());
        EXPECT_TRUE(b->object().find("Break")->activeSelf()) << "the shards fly";
        // The box's own object has to stay active for now, because the shards sit under it; only
        // its collider and picture are off.
        EXPECT_TRUE(b->object().activeSelf());
        EXPECT_EQ(all<GemBehaviour>().size(), c.released);
        if (c.released) {
            EXPECT_EQ(all<GemBehaviour>()[0]->m_GemType, GemBehaviour::MUSHROOM);
        }
        // 36 more frames bring the time since take-off to 1.1 s. The box is then deactivated but
        // not destroyed, so b can still be read.
        seconds(0.6f);
        EXPECT_FALSE(b->object().activeSelf()) << "gone once the shards have flown";
        EXPECT_TRUE(b->object().inScene());
        // The next pass builds its own level at the same coordinates, so this one is cleared and a
        // frame is run first.
        clearLevel();
        rt.run(1, kDt);
    }
}

TEST_F(BoxTest, AQuestionBoxIsSpentAfterOneBump) {
    store();
    floor(-10, 10);
    makeHero({-5, 0.6f});
    // A count of 0 would break a NORMAL brick at once; a QUESTION box with the same count stays
    // solid and is merely spent.
    BoxBehaviour* b = box(kBoxAt, BoxBehaviour::QUESTION, 0, GemBehaviour::STAR);
    rt.run(1, kDt);
    EXPECT_EQ(b->spriteRenderer->frame, "question_box") << "its live picture from the store";
    jumpAt(0);
    jumpAt(0);
    // An assertion that stops the test, because the next line indexes the first gem.
    ASSERT_EQ(all<GemBehaviour>().size(), 1u);
    EXPECT_EQ(all<GemBehaviour>()[0]->m_GemType, GemBehaviour::STAR);
    EXPECT_EQ(b->spriteRenderer->frame, "empty_box");
    EXPECT_TRUE(b->m_BoxCollider->enabled());
    EXPECT_EQ(count("_soundBrickStone"), 2) << "the counted bump, then a spent thud";
}

// No store() call here, and SetUp() resets the collection's instance to null, so the box has no
// template to copy. The bump must still spend the box and leave a message in the log.
TEST_F(BoxTest, WithoutTheLevelsItemStoreABumpReleasesNothingButStillCounts) {
    floor(-10, 10);
    makeHero({-5, 0.6f});
    BoxBehaviour* b = box(kBoxAt, BoxBehaviour::QUESTION, 0, GemBehaviour::COIN);
    rt.run(1, kDt);
    jumpAt(0);
    EXPECT_TRUE(all<GemBehaviour>().empty());
    EXPECT_FALSE(b->heroCanTouch());
    EXPECT_TRUE(eng::Log::contains("no item template"));
}

TEST_F(BoxTest, LandingOnABoxOrTouchingItsSideIsNoBump) {
    store();
    floor(-10, 10);
    // Centred at 0.5, the box stands on the floor with its top at 1, which leaves no way to reach
    // its underside.
    BoxBehaviour* b = box({0, 0.5f}, BoxBehaviour::QUESTION, 0, GemBehaviour::COIN);
    makeHero({0, 4});  // drops onto it
    rt.run(60, kDt);
    hero->setPosition(Vec2{-3, 0.6f});
    // At 6 units per second the 3 units to the box's centre take half a second, so 60 frames leave
    // time for the contact.
    heroBody()->setVelocity({6, 0});  // walks into its side
    rt.run(60, kDt);
    EXPECT_TRUE(b->heroCanTouch());
    EXPECT_TRUE(all<GemBehaviour>().empty());
    EXPECT_TRUE(sounds().empty());
}

TEST_F(BoxTest, ABumpKillsOneEnemyStandingOnTheBox) {
    store();
    floor(-10, 10);
    makeHero({-5, 0.6f});
    // A count of 5 outlasts both bumps, so the brick neither breaks nor is spent while the enemies
    // are on it.
    box(kBoxAt, BoxBehaviour::NORMAL, 5, GemBehaviour::NONE);
    std::vector<eng::Ref<EnemyCommond>> enemies;  // a dead one is gone 2 s later
    for (float x : {-0.3f, 0.3f}) {
        eng::SceneObject* e = rt.create("enemy");
        e->setLayer(layer("Enemy"));
        // An enemy 0.4 high centred at 4.2 has its feet at 4, the top of the box. At x of -0.3 and
        // 0.3 the two cover -0.5 to -0.1 and 0.1 to 0.5, so both stand on it without touching each
        // other.
        e->setPosition(Vec2{x, 4.2f});
        // Kinematic bodies are not moved by gravity or contacts, so the enemies stay where they
        // are put.
        e->add<eng::PhysicsBody>()->bodyType = eng::BodyType::Kinematic;
        e->add<eng::BoxCollision>()->size = {0.4f, 0.4f};
        e->add<EntityDataATypeObject>();
        enemies.push_back(e->add<EnemyCommond>());
    }
    rt.run(1, kDt);
    auto dead = [&] {
        // Two jumps take 3 s, so the first victim may already be removed at the second check. Its
        // Ref then reads as null, which counts as dead.
        return std::count_if(enemies.begin(), enemies.end(),
                             [](const eng::Ref<EnemyCommond>& e) { return !e || e->isDie; });
    };
    jumpAt(0);
    EXPECT_EQ(dead(), 1);
    jumpAt(0);
    EXPECT_EQ(dead(), 2);
}

TEST_F(BoxTest, AHiddenBlockShowsItselfOnlyToAHeroJumpingIntoItFromBelow) {
    struct Case {
        const char* what;
        Vec2 heroAt, heroVelocity;
        bool grounded, reveals;
    };
    // The walker's head is at 2.6 + 0.6 = 3.2, inside the box's span of 3 to 4, so it meets the
    // box from the side. The jumper's head starts at 2.1 and covers the remaining 0.9 at speed 6
    // in 0.15 s, about 9 of the 40 frames.
    const Case cases[] = {
        {"walking into it on a ledge", {-3, 2.6f}, {6, 0}, true, false},
        {"falling through it", {0, 6}, {0, -2}, false, false},
        {"jumping up into it", {0, 1.5f}, {0, 6}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store();
        BoxBehaviour* b = box(kBoxAt, BoxBehaviour::ROCK_HIDE, 0, GemBehaviour::MUSHROOM);
        makeHero(c.heroAt);
        // These cases have no floor, so gravity is off to keep the given velocity constant, and
        // the grounded flag is set by hand.
        heroBody()->gravityScale = 0;
        heroView->grounded = c.grounded;
        rt.run(1, kDt);
        EXPECT_TRUE(b->m_BoxCollider->isTrigger) << "passable";
        EXPECT_TRUE(b->spriteRenderer->frame.empty()) << "invisible";
        EXPECT_EQ(eng::Physics::overlapPoint(kBoxAt, eng::Layers::mask("Ground")), nullptr)
            << "no ground to feet and rays while hidden";
        heroBody()->setVelocity(c.heroVelocity);
        rt.run(40, kDt);
        EXPECT_EQ(eng::Log::contains("222"), c.reveals);
        EXPECT_EQ(!b->m_BoxCollider->isTrigger, c.reveals) << "solid once revealed";
        EXPECT_EQ(b->heroCanTouch(), !c.reveals);
        EXPECT_EQ(all<GemBehaviour>().size(), c.reveals ? 1u : 0u);
        if (c.reveals) {
            EXPECT_EQ(b->spriteRenderer->frame, "hidden_block");
            EXPECT_EQ(b->spriteRenderer->color, eng::Color::white());
            EXPECT_EQ(b->object().layer(), layer("Ground")) << "ground to stand on";
            // An unstopped hero would have risen 4 units in the 40 frames, to 5.5.
            EXPECT_LT(hero->position().y, kBoxAt.y - 0.5f) << "bounced off the underside";
            EXPECT_EQ(count("_soundBrickStone"), 1) << "one sound for the reveal";
        }
        clearLevel();
        rt.run(1, kDt);
        // The reveal is recognised by its log text, so a message left over from one case would
        // spoil a later case that expects none.
        eng::Log::clear();
        clearSounds();
    }
}

TEST_F(BoxTest, ABumpShakesThePictureAndLeavesTheBoxInPlace) {
    store();
    floor(-10, 10);
    makeHero({-5, 0.6f});
    BoxBehaviour* b = box(kBoxAt, BoxBehaviour::NORMAL, 5, GemBehaviour::NONE);
    rt.run(1, kDt);
    eng::SceneObject* picture = b->pictureObject();
    ASSERT_NE(picture, nullptr);
    hero->setPosition(Vec2{0, 0.6f});
    heroBody()->setVelocity({0, 8});
    float highest = 0;
    bool shook = false;
    // The shake is shorter than the jump, so the box is sampled after each frame; one long run
    // would show only the state at rest.
    for (int i = 0; i < 60; ++i) {
        rt.run(1, kDt);
        highest = std::max(highest, picture->localPosition().y);
        shook = shook || b->get<eng::SpriteAnimator>()->getBool("ISSHAKE");
    }
    EXPECT_TRUE(shook);
    EXPECT_FALSE(b->get<eng::SpriteAnimator>()->getBool("ISSHAKE")) << "off 0.1 s later";
    EXPECT_GT(highest, 0.1f);
    EXPECT_FLOAT_EQ(picture->localPosition().y, 0) << "back at rest";
    // Only the child picture moves, so the box's own position, and with it the place to stand on,
    // must be unchanged.
    EXPECT_EQ(b->object().position2(), kBoxAt);
}

}  // namespace

namespace {
// A level corner built from the templates as a map places them.
TEST_F(BoxTest, TheTemplatesBuildABoxAndACoinThatWorkInALevel) {
    auto built = eng::MapBuilder::loadFile(
        LEAPLING_SOURCE_DIR "/tests/game/items/fixtures/item_corner.tmj", nullptr);
    ASSERT_TRUE(built) << built.error();
    rt.run(1, kDt);
    auto* b = rt.findComponent<BoxBehaviour>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->object().position2(), Vec2(4.5f, 4.5f));
    EXPECT_EQ(b->m_type, BoxBehaviour::QUESTION);
    EXPECT_EQ(b->spriteRenderer->frame, "question_box");
    ASSERT_EQ(all<GemBehaviour>().size(), 1u);
    GemBehaviour* coin = all<GemBehaviour>()[0];
    EXPECT_EQ(coin->object().position2(), Vec2(10, 4));
    EXPECT_EQ(coin->m_GemType, GemBehaviour::COIN);

    // The floor's top is at 1 here and the box's underside at 4, which gives the same climb of 1.8
    // as in the hand-built levels.
    makeHero({4.5f, 1.6f});  // on the floor, under the box
    heroBody()->setVelocity({0, 8});
    seconds(1.5f);
    ASSERT_EQ(all<GemBehaviour>().size(), 2u);
    // The index relies on the placed coin being listed before the released item.
    EXPECT_EQ(all<GemBehaviour>()[1]->m_GemType, GemBehaviour::GUN);
    EXPECT_EQ(b->spriteRenderer->frame, "empty_box");
    EXPECT_FLOAT_EQ(coin->object().position().y, 4) << "still floating";
}
}  // namespace
