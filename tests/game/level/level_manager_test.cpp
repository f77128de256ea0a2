#include "engine/levels/map_builder.h"
#include "tests/game/level/level_fixture.h"

namespace {

// Levels come from a fixture content folder holding only levels 1 (1-1) and 7 (2-3).
class LevelManagerTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        eng::MapBuilder::setContentRoot(std::string(LEAPLING_SOURCE_DIR) +
                                        "/tests/game/level/fixtures");
    }
    void TearDown() override {
        eng::MapBuilder::setContentRoot(std::string(LEAPLING_SOURCE_DIR) + "/assets");
        LevelTest::TearDown();
    }
    // The play scene's manager for the chosen level, through its first frame.
    LevelManager& openPlayScene(int level) {
        LevelManager::m_level = level;
        auto* manager = rt->create("LevelManager")->add<LevelManager>();
        rt->frame(kDt);
        return *manager;
    }
};

TEST(LevelResourceName, IsTheWorldAndTheLevelInTheWorld) {
    struct Case {
        int level;
        const char* name;
    };
    for (Case c : {Case{1, "Prefabs/GameManager_1_1"}, Case{4, "Prefabs/GameManager_1_4"},
                   Case{5, "Prefabs/GameManager_2_1"}, Case{7, "Prefabs/GameManager_2_3"},
                   Case{32, "Prefabs/GameManager_8_4"}})
        EXPECT_EQ(LevelManager::levelResourceName(c.level), c.name) << c.level;
}

TEST_F(LevelManagerTest, TheChosenLevelIsBuiltUnderTheManagerAndItsMusicLoops) {
    LevelManager& manager = openPlayScene(7);
    EXPECT_TRUE(manager.levelBuilt());
    ASSERT_EQ(manager.object().childCount(), 1u);
    eng::SceneObject& level = manager.object().childAt(0);
    auto* referee = level.getInChildren<MyGameManager>();
    ASSERT_TRUE(referee);
    EXPECT_EQ(MyGameManager::instance.get(), referee) << "the level's referee has started";
    EXPECT_NEAR(referee->m_timerCountDown, 90 - kDt, 1e-3f) << "level 2-3's own time limit";
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(eng::Audio::played(), std::vector<std::string>{"_soundBG2"});
    rt->frame(kDt);
    EXPECT_TRUE(loaded.empty());
}

TEST_F(LevelManagerTest, NoChosenLevelBuildsNothing) {
    LevelManager& manager = openPlayScene(0);
    EXPECT_FALSE(manager.levelBuilt());
    EXPECT_EQ(manager.object().childCount(), 0u);
    rt->frame(kDt);
    EXPECT_TRUE(loaded.empty());
}

// The interface's developer buttons step the level number with no limit.
TEST_F(LevelManagerTest, ALevelWithoutContentLogsAndGoesBackToTheMap) {
    struct Case {
        int level;
        const char* line;
    };
    for (Case c : {Case{2, "level 2 has no content (Prefabs/GameManager_1_2)"},
                   Case{33, "level 33 has no content (Prefabs/GameManager_9_1)"},
                   Case{-1, "level -1 has no content"}}) {
        SCOPED_TRACE(c.level);
        TearDown();
        SetUp();
        openPlayScene(c.level);  // its frame ends in the map scene: the manager is gone
        EXPECT_EQ(rt->findComponent<LevelManager>(), nullptr);
        EXPECT_TRUE(eng::Log::contains(c.line));
        EXPECT_TRUE(eng::Log::contains("back to the level map"));
        EXPECT_EQ(loaded, std::vector<std::string>{"MapSelect"});
        EXPECT_FALSE(musicPlaying()) << "no level music on the way out";
    }
}

}  // namespace
