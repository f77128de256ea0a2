#include "engine/render/ortho_camera.h"
#include "tests/game/level/level_fixture.h"

namespace {

using Names = std::vector<std::string>;

TEST_F(LevelTest, StartBecomesTheRefereeWithAFreshStateAndTheLevelsBackground) {
    auto* camera = rt->create("Main Camera")->add<eng::OrthoCamera>();
    auto* m = rt->create("GameManager")->add<MyGameManager>();
    m->m_isGameFinish = m->m_isPause = true;  // as a copied object could carry them
    m->m_ColorBGcamera = {0.2f, 0.4f, 0.6f, 1};
    rt->frame(0);
    EXPECT_EQ(MyGameManager::instance.get(), m);
    EXPECT_FALSE(m->m_isGameFinish);
    EXPECT_FALSE(m->m_isPause);
    EXPECT_EQ(camera->backgroundColor, (eng::Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(LevelTest, CountdownRunsOnGameTimeAndShowsWholeSeconds) {
    MyGameManager& m = referee(13.f);
    rt->frame(0.1f);
    EXPECT_NEAR(m.m_timerCountDown, 12.9f, 1e-4f);
    EXPECT_EQ(panels->time, 12) << "12.9 seconds left show as 12";

    rt->clock().setTimeScale(0);  // the pause panel
    runFor(1);
    EXPECT_NEAR(m.m_timerCountDown, 12.9f, 1e-4f);
    rt->clock().setTimeScale(1);

    m.m_isGameFinish = true;  // the hero died: the game-over panel waits
    panels->time = -1;
    runFor(1);
    EXPECT_NEAR(m.m_timerCountDown, 12.9f, 1e-4f);
    EXPECT_EQ(panels->time, -1) << "a stopped countdown does not refresh the time shown";

    m.m_isGameFinish = false;  // revived: goes on from where it stopped
    rt->frame(0.2f);
    EXPECT_NEAR(m.m_timerCountDown, 12.7f, 1e-4f);
}

TEST_F(LevelTest, TimeOutEndsOnTheGameOverPanelWithTheLoseSound) {
    // A frame that takes the countdown exactly to 0 is a time-out too.
    for (float frame : {0.125f, 0.25f}) {
        SCOPED_TRACE(frame);
        TearDown();
        SetUp();
        MyGameManager& m = referee(0.5f);
        SoundEngine::instance->PlayLoop(SoundEngine::instance->_soundBG2);
        ASSERT_TRUE(musicPlaying());
        for (int i = 0; i * frame < 0.5f; ++i) rt->frame(frame);  // lands on 0 exactly
        EXPECT_EQ(m.m_timerCountDown, 0.f);
        EXPECT_TRUE(m.m_isPause);
        EXPECT_TRUE(m.m_isGameFinish);
        EXPECT_EQ(panels->time, 0);
        EXPECT_EQ(panels->reveals, Names{"PanelGameOver"});
        EXPECT_FALSE(musicPlaying());
        runFor(2);
        EXPECT_EQ(played("_soundLose"), 1) << "played once, not every frame";
        EXPECT_EQ(panels->reveals.size(), 1u);
    }
}

TEST_F(LevelTest, ARevivalAfterTheTimeOutPlaysOnWithTheCountdownStoppedAtZero) {
    MyGameManager& m = referee(0.1f);
    runFor(0.5);
    ASSERT_TRUE(m.m_isPause);
    m.m_isGameFinish = false;  // what the hero's revival does
    runFor(2);
    EXPECT_EQ(m.m_timerCountDown, 0.f);
    EXPECT_FALSE(m.m_isGameFinish) << "no second time-out";
    EXPECT_EQ(played("_soundLose"), 1);
}

TEST_F(LevelTest, WinningTheHighestUnlockedLevelUnlocksAndSavesTheNext) {
    struct Case {
        int level, unblocked;
        int unblockedAfter;
        bool nextShown;
        int contentUpTo = ScoreControl::MAX_LEVEL;  // the levels whose maps exist
    };
    for (Case c : {Case{5, 9, 9, true}, Case{9, 9, 10, true}, Case{1, 1, 2, true},
                   Case{32, 32, 32, false}, Case{31, 32, 32, true}, Case{2, 2, 3, false, 2}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " of " + std::to_string(c.unblocked));
        TearDown();
        SetUp();
        LevelManager::setLevelExistsCheck([c](int level) { return level <= c.contentUpTo; });
        eng::Prefs::current().setInt("UNBLOCK_LEVEL_", c.unblocked);
        LevelManager::m_level = c.level;
        MyGameManager& m = referee(100);
        SoundEngine::instance->PlayLoop(SoundEngine::instance->_soundBG2);
        m.WinGame();
        EXPECT_TRUE(m.m_isGameFinish);
        EXPECT_EQ(ScoreControl::values().m_UnblockLevel.Get(), c.unblockedAfter);
        EXPECT_EQ(eng::Prefs::current().getInt("UNBLOCK_LEVEL_"), c.unblockedAfter)
            << "saved at once";
        EXPECT_EQ(panels->next->activeSelf(), c.nextShown);
        EXPECT_FALSE(musicPlaying());
        EXPECT_EQ(panels->reveals, Names{}) << "the caller shows the win panel";
    }
}

// The win step and the time-out work without an interface in the scene (a boss arena test
// level, a level loaded on its own in the simulator).
TEST_F(LevelTest, RefereeWorksWithoutAnInterface) {
    rt->destroy(&panels->object());
    rt->frame(0);
    LevelManager::m_level = 1;
    MyGameManager& m = referee(0.1f);
    runFor(0.5);
    EXPECT_TRUE(m.m_isPause);
    m.WinGame();
    EXPECT_EQ(eng::Prefs::current().getInt("UNBLOCK_LEVEL_"), 2);
}

}  // namespace
