// The real hero in a small level: it bumps a question box from below and walks into a coin.
// The same map runs in the simulator with fixtures/hero_bumps_input.txt.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/levels/map_builder.h"
#include "engine/prefs/prefs.h"
#include "game/player/PlayerEffect.h"
#include "game/player/PlayerMovement.h"
#include "game/progress/score_control.h"
#include "game/sound/SoundEngine.h"
#include "tests/game/items/items_fixture.h"

using namespace items_test;

namespace {

struct HeroBumpsTest : ItemWorld {
    void SetUp() override {
        ItemWorld::SetUp();
        // The real hero this time.
        eng::Prefs::openInMemory();
        ScoreControl::forget();
        eng::Input::get().reset();
        PlayerMovement::instance = nullptr;
        PlayerEffect::instance = nullptr;
    }
    void TearDown() override {
        eng::Input::get().reset();
        eng::Prefs::close();
        ItemWorld::TearDown();
    }
    void frames(int n, float horizontal = 0, bool jump = false) {
        for (int i = 0; i < n; ++i) {
            eng::Input& in = eng::Input::get();
            in.setAxis("Horizontal", horizontal, eng::InputSource::Script);
            in.setButton("Jump", jump, eng::InputSource::Script);
            in.beginFrame();
            rt.frame(kDt);
        }
    }
    static int played(const std::string& clip) {
        return int(std::count(eng::Audio::played().begin(), eng::Audio::played().end(), clip));
    }
};

TEST_F(HeroBumpsTest, TheHeroBumpsAQuestionBoxAndTakesACoin) {
    auto built = eng::MapBuilder::loadFile(
        LEAPLING_SOURCE_DIR "/tests/game/items/fixtures/hero_bumps.tmj", nullptr);
    ASSERT_TRUE(built) << built.error();
    frames(20);
    auto* box = rt.findComponent<BoxBehaviour>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(PlayerMovement::instance.get(), nullptr);
    int coins = ScoreControl::values().m_Coin.NUM;

    frames(6, 0, true);  // a jump straight up under the box
    frames(60);
    EXPECT_FALSE(box->heroCanTouch());
    EXPECT_EQ(played("_soundBrickStone"), 1);
    ASSERT_EQ(all<GemBehaviour>().size(), 2u) << "the placed coin and the released one";

    frames(25, 1);  // walks right into the placed coin
    frames(30);
    EXPECT_EQ(played("_soundAddCoin"), 1);
    EXPECT_EQ(ScoreControl::values().m_Coin.NUM, coins + 1);
    ASSERT_EQ(all<GemBehaviour>().size(), 1u);
    EXPECT_FLOAT_EQ(all<GemBehaviour>()[0]->object().position().y, 5.5f)
        << "the released coin rests on the box";
}

}  // namespace
