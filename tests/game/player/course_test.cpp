// The hero on a small map made like a level: the recipe through its template, the level
// camera, a bounds area, a three-tile step and the generic walker.

#include "game/camera/CameraControllerScript.h"
#include "game/level/MyGameManager.h"
#include "tests/game/player/hero_fixture.h"

namespace hero_test {
namespace {

struct CourseTest : HeroWorld {
    EnemyCommond* enemy = nullptr;
    CameraControllerScript* cam = nullptr;
    void SetUp() override {
        HeroWorld::SetUp();
        MyGameManager::instance = nullptr;
        CameraControllerScript::instance = nullptr;
        eng::RenderSystem::ensure();
        cam = rt.instantiate(*prototype("LevelCamera"))->get<CameraControllerScript>();
        auto built = eng::MapBuilder::loadFile(
            LEAPLING_SOURCE_DIR "/tests/game/player/fixtures/hero_course.tmj", nullptr);
        ASSERT_TRUE(built) << built.error();
        hero = rt.findComponent<PlayerMovement>();
        enemy = rt.findComponent<EnemyCommond>();
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(enemy, nullptr);
        frames(5);
    }
};

TEST_F(CourseTest, RunsHopsTheStepAndStompsTheWalker) {
    held.horizontal = 1;
    // A jump from just before the three-tile step (its face at x = 10) clears it.
    while (pos().x < 8.5f && rt.clock().frame() < 300) frame(held);
    tapJump();
    float highest = 0;
    for (int i = 0; i < 40; ++i) {
        frame(held);
        highest = std::max(highest, feetY());
    }
    EXPECT_GT(pos().x, 13.f);  // over the step, not stopped at its face
    EXPECT_GT(highest, 2 + 3.f);

    // Jump when the walker is a little ahead, and come down on it.
    bool jumped = false;
    float bounce = 0;
    for (int i = 0; i < 400 && enemy->currentHealth == 3; ++i) {
        const float ahead = enemy->object().position().x - pos().x;
        if (!jumped && hero->isGrounded && ahead < 4.2f && ahead > 0) {
            tapJump();
            jumped = true;
        }
        if (jumped && ahead < 0.3f) held.horizontal = 0;  // over it: drop straight down
        frame(held);
        bounce = body().velocity().y;
    }
    EXPECT_EQ(enemy->currentHealth, 2);
    EXPECT_TRUE(enemy->anim->getBool("IsHit"));
    EXPECT_NEAR(bounce, hero->jumpForce / 1.7f, 0.01f);
    EXPECT_EQ(played("_soundJumpHeadEnemy"), 1);
    EXPECT_FALSE(hero->isHurtSplash);

    // The camera took the bounds area and follows inside it, on whole pixels.
    EXPECT_TRUE(cam->isFollowing);
    const eng::Vec3 c = cam->object().position();
    EXPECT_GT(c.x, 10.f);
    const float ppu = eng::Screen::height() / (2 * cam->get<eng::OrthoCamera>()->size);
    EXPECT_NEAR(c.x * ppu, std::nearbyint(c.x * ppu), 1e-3);
}

}  // namespace
}  // namespace hero_test
