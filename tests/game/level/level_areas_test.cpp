#include "engine/ui/ui_image.h"
#include "game/level/CheckPoint.h"
#include "game/level/WinEffect.h"
#include "tests/game/level/level_fixture.h"

namespace {

using Names = std::vector<std::string>;

// ---- goal and death zones

class CheckPointTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        eng::Prefs::current().setInt("UNBLOCK_LEVEL_", 3);
        LevelManager::m_level = 3;
        game = &referee(100);
        SoundEngine::instance->PlayLoop(SoundEngine::instance->_soundBG2);
        eng::Audio::clearRecord();
    }
    // A hero dropped onto an area of the given kind; runs until it has been inside a while.
    void dropHeroInto(CHECK_POINT_TYPE type) {
        area<CheckPoint>({0, 0}, {4, 1}).m_Type = type;
        hero({0, 2});
        runFor(1);
    }
    MyGameManager* game = nullptr;
};

TEST_F(CheckPointTest, TheGoalWinsTheLevel) {
    dropHeroInto(CHECK_POINT_TYPE_COMPLETED);
    EXPECT_TRUE(game->m_isGameFinish);
    EXPECT_EQ(eng::Prefs::current().getInt("UNBLOCK_LEVEL_"), 4);
    EXPECT_EQ(panels->reveals, Names{"PanelWin"});
    EXPECT_TRUE(panels->next->activeSelf());
    EXPECT_EQ(played("_soundWin"), 1);
    EXPECT_FALSE(musicPlaying());
}

TEST_F(CheckPointTest, ADeathZoneEndsOnTheGameOverPanel) {
    dropHeroInto(CHECK_POINT_TYPE_DIE);
    EXPECT_TRUE(game->m_isGameFinish);
    EXPECT_FALSE(game->m_isPause);
    EXPECT_EQ(eng::Prefs::current().getInt("UNBLOCK_LEVEL_"), 3) << "nothing unlocked";
    EXPECT_EQ(panels->reveals, Names{"PanelGameOver"});
    EXPECT_EQ(played("_soundLose"), 1);
    EXPECT_EQ(played("_soundWin"), 0);
    EXPECT_FALSE(musicPlaying());
}

TEST_F(CheckPointTest, OnlyTheHeroSetsThemOff) {
    area<CheckPoint>({0, 0}, {4, 1}).m_Type = CHECK_POINT_TYPE_DIE;
    eng::SceneObject* crate = rt->create("Crate");  // on the hero's layer, but not the hero
    crate->setLayer(kPlayerLayer);
    crate->setPosition(eng::Vec2{0, 2});
    crate->add<eng::PhysicsBody>();
    crate->add<eng::BoxCollision>();
    runFor(1);
    EXPECT_FALSE(game->m_isGameFinish);
    EXPECT_EQ(panels->reveals, Names{});
    EXPECT_TRUE(musicPlaying());
}

// Once the level is over, a second entry does nothing: no second win, no game over after it.
TEST_F(CheckPointTest, AFinishedLevelIgnoresEveryLaterEntry) {
    area<CheckPoint>({0, 0}, {4, 1}).m_Type = CHECK_POINT_TYPE_COMPLETED;
    area<CheckPoint>({10, 0}, {4, 1}).m_Type = CHECK_POINT_TYPE_DIE;
    HeroStandIn& h = hero({0, 0}, 0);
    runFor(0.1);
    h.object().setPosition(eng::Vec2{0, 5});
    runFor(0.1);
    h.object().setPosition(eng::Vec2{0, 0});
    runFor(0.1);
    h.object().setPosition(eng::Vec2{10, 0});
    runFor(0.1);
    EXPECT_EQ(panels->reveals, (Names{"PanelWin"}));
    EXPECT_EQ(played("_soundWin"), 1);
    EXPECT_EQ(played("_soundLose"), 0);
    EXPECT_EQ(eng::Prefs::current().getInt("UNBLOCK_LEVEL_"), 4);
}

// ---- doors

class DoorTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        eng::SceneObject* fade = rt->create("Fading");
        overlay = fade->add<eng::UiImage>();
        overlay->color = eng::Color::clear();
        fade->add<FadingInGame>()->a = overlay;
        eng::registerComponent<RecordingCamera>();
        camera = rt->create("Camera")->add<RecordingCamera>();
        rt->frame(0);
    }
    Door& door(eng::Vec2 at, eng::Vec2 exit, const std::string& name) {
        Door& d = area<Door>(at, {2, 2}, name);
        eng::SceneObject* marker = rt->create(name + "Exit");
        marker->setPosition(exit);
        d.m_newPos = marker;
        d.m_TranPortClip = eng::Audio::clip("soundReadyGo");
        return d;
    }
    eng::Vec2 heroAt() const { return rt->findWithTag("Player")->position2(); }

    // The level camera, counting its jumps onto the hero.
    class RecordingCamera : public eng::Component, public LevelCamera {
        LP_COMPONENT(RecordingCamera, eng::Component)
      public:
        int jumps = 0;
        void SetRCorrectPosWithPlayer() override { ++jumps; }
    };

    eng::UiImage* overlay = nullptr;
    RecordingCamera* camera = nullptr;
};

TEST_F(DoorTest, TheHeroComesOutAtTheEnteredDoorsExitBehindAFadeToBlack) {
    Door& entered = door({0, 0}, {20, 5}, "DoorA");
    rt->frame(0);
    Door& last = door({40, 0}, {60, 5}, "DoorB");
    rt->frame(0);
    ASSERT_EQ(Door::instance.get(), &last);
    hero({0, 0}, 0);

    runFor(0.1);
    // With several doors, the one the hero walks into is the one it goes through.
    EXPECT_EQ(Door::instance.get(), &entered);
    EXPECT_EQ(played("_soundReadyGo"), 1) << "the door's own sound";
    EXPECT_EQ(panels->shown(), Names{}) << "no panel during the transition";

    runFor(0.1);  // 0.2 s in: nearly black, the hero has not moved
    EXPECT_EQ(heroAt(), (eng::Vec2{0, 0}));
    EXPECT_GT(overlay->color.a, 0.5f);
    EXPECT_EQ(camera->jumps, 0);

    runFor(0.1);  // 0.3 s: moved while black, to the entered door's exit: a prompt door
    EXPECT_EQ(heroAt(), (eng::Vec2{20, 5}));
    EXPECT_EQ(camera->jumps, 1);
    EXPECT_EQ(panels->shown(), Names{});

    runFor(0.5);  // 0.8 s: clear again, the play panel back
    EXPECT_EQ(overlay->color, eng::Color::clear());
    EXPECT_EQ(panels->shown(), Names{"PanelUI"});
    EXPECT_EQ(heroAt(), (eng::Vec2{20, 5}));
}

TEST_F(DoorTest, AnythingButTheHeroStaysOut) {
    door({0, 0}, {20, 5}, "Door");
    eng::SceneObject* crate = rt->create("Crate");
    crate->setTag("Player");  // tagged like the hero, but no hero controller
    crate->setLayer(kPlayerLayer);
    crate->add<eng::PhysicsBody>()->gravityScale = 0;
    crate->add<eng::BoxCollision>();
    runFor(3);
    EXPECT_FALSE(eng::Log::contains("rrr"));
    EXPECT_EQ(crate->position2(), (eng::Vec2{0, 0}));
}

// A level whose interface lacks the fade overlay still lets the hero through.
TEST_F(DoorTest, WithoutAnOverlayTheHeroGoesThroughAtOnce) {
    rt->destroy(&FadingInGame::instance->object());
    rt->frame(0);
    door({0, 0}, {20, 5}, "Door");
    hero({0, 0}, 0);
    runFor(0.1);
    EXPECT_EQ(heroAt(), (eng::Vec2{20, 5}));
    EXPECT_EQ(camera->jumps, 1);
    EXPECT_TRUE(eng::Log::contains("no fade overlay"));
}

// ---- lift areas

TEST_F(LevelTest, ALiftRaisesTheHeroAtSevenUnitsPerSecondWhileItSteers) {
    area<WinEffect>({0, 5}, {40, 10});
    HeroStandIn& h = hero({0, 1}, 3);
    h.moveInput = 0.5f;
    runFor(0.2);
    const eng::Vec2 from = h.object().position2();
    runFor(1);
    const eng::Vec2 moved = h.object().position2() - from;
    EXPECT_NEAR(moved.y, 7.f, 0.7f) << "up by about 7 in a second";
    EXPECT_NEAR(moved.x, 5.f, 0.3f) << "sideways at moveInput × speed";

    // Out of the top of the area: gravity takes the vertical speed back.
    runFor(1.5);
    ASSERT_GT(h.object().position2().y, 10.f);
    const float vy = h.object().get<eng::PhysicsBody>()->velocity().y;
    runFor(0.3);
    EXPECT_LT(h.object().get<eng::PhysicsBody>()->velocity().y, vy - 5.f);
}

TEST_F(LevelTest, ALiftLeavesWhatIsNotTheHeroOnThePlayerLayerAlone) {
    area<WinEffect>({0, 5}, {40, 10});
    eng::SceneObject* box = rt->create("Box");  // on another layer
    box->setPosition(eng::Vec2{0, 5});
    box->add<eng::PhysicsBody>();
    box->add<eng::BoxCollision>();
    runFor(0.5);
    EXPECT_LT(box->get<eng::PhysicsBody>()->velocity().y, -3.f) << "falls as usual";
}

}  // namespace
