// Moving and fading platforms, trampolines, arrows and fans with the real hero, on their
// fixture maps (which the simulator runs too:
// leapling-sim --scene MapFile --map tests/game/platforms/fixtures/<name>.tmj).

#include <algorithm>

#include "engine/effects/dotted_line.h"
#include "game/platforms/ArrowJump.h"
#include "game/platforms/FallingPlatform.h"
#include "game/platforms/FanWind.h"
#include "game/platforms/PlatformAutoMove.h"
#include "game/platforms/Trampoline.h"
#include "tests/game/player/hero_fixture.h"

namespace hero_test {
namespace {

// Adds two helpers to the hero world: load builds a fixture map and picks up the hero the map
// created, and until runs to a given moment on the runtime's clock.
struct PlatformTest : HeroWorld {
    void load(const char* name) {
        auto built = eng::MapBuilder::loadFile(
            std::string(LEAPLING_SOURCE_DIR "/tests/game/platforms/fixtures/") + name + ".tmj",
            nullptr);
        // If the map fails to load, this returns before hero is set, and only from load itself, so
        // the test body still continues.
        ASSERT_TRUE(built) << built.error();
        hero = PlayerMovement::instance.get();
        ASSERT_NE(hero, nullptr);
    }
    // The time is absolute, not a duration, and a moment already passed runs no frames. The 1e-6
    // margin keeps rounding in the summed clock from adding an extra frame. The held stick is fed
    // in again before each frame.
    void until(double t, float dt = kDt) {
        while (rt.clock().time() < t - 1e-6) {
            eng::Input::get().setAxis("Horizontal", held.horizontal, eng::InputSource::Script);
            eng::Input::get().beginFrame();
            rt.frame(dt);
        }
    }
};

TEST_F(PlatformTest, APlatformCarriesTheHeroStandingStillAndLetsHimWalk) {
    load("moving_platform");
    auto* platform = rt.findComponent<PlatformAutoMove>();
    ASSERT_NE(platform, nullptr);
    frames(30);
    ASSERT_EQ(hero->object().parent(), &platform->object());
    // Riding is checked as a constant distance between hero and platform: after one second, the
    // two may have drifted apart by at most 0.02 units.
    const float offset = hero->object().position().x - platform->object().position().x;
    seconds(1);
    EXPECT_NEAR(hero->object().position().x - platform->object().position().x, offset, 0.02f)
        << "moves with it";
    held.horizontal = -0.5f;
    frames(3);
    EXPECT_NE(hero->object().parent(), &platform->object()) << "steering lets go";
    held.horizontal = 0;
    frames(3);
    EXPECT_EQ(hero->object().parent(), &platform->object()) << "standing still rides again";
    EXPECT_EQ(platform->trackLines(), 1u);
    EXPECT_EQ(rt.findComponents<eng::DottedLine>().size(), 1u);
}

// The hero lands on the platform at about 0.1 s; times below count from that touch.
TEST_F(PlatformTest, AFadingPlatformFadesPassesTheHeroAndComesBack) {
    load("falling_platform");
    auto* platform = rt.findComponent<FallingPlatform>();
    ASSERT_NE(platform, nullptr);
    // -1 means not touched yet. The loop stops at the first frame in which the platform counts, so
    // the recorded time is at most about one frame late, and it gives up after 1 s.
    double touched = -1;
    while (touched < 0 && rt.clock().time() < 1) {
        frames(1);
        if (platform->counting()) touched = rt.clock().time();
    }
    ASSERT_GT(touched, 0) << "the hero's landing starts the count";
    eng::Sprite* picture = platform->picture.get();
    ASSERT_NE(picture, nullptr);
    // The checks bracket each change instead of hitting it exactly: opaque at 1.95 s, partly faded
    // but solid at 2.3 s, passable from 2.6 s to 5.4 s, solid at 5.6 s and fully opaque by 6.2 s.
    until(touched + 1.95);
    EXPECT_FLOAT_EQ(picture->color.a, 1) << "not before 2 s";
    EXPECT_TRUE(platform->solid());
    until(touched + 2.3);
    EXPECT_LT(picture->color.a, 0.8f) << "fading";
    EXPECT_TRUE(platform->solid()) << "still solid while it fades";
    until(touched + 2.6);
    EXPECT_FALSE(platform->solid());
    until(touched + 5.4);
    EXPECT_FALSE(platform->solid());
    EXPECT_LT(hero->object().position().y, 2) << "fell through onto the floor";
    until(touched + 5.6);
    EXPECT_TRUE(platform->solid()) << "solid again, fading in";
    until(touched + 6.2);
    EXPECT_FLOAT_EQ(picture->color.a, 1);
    EXPECT_FALSE(platform->counting()) << "nobody touched it since";
}

TEST_F(PlatformTest, PassingUpThroughAFadingPlatformStartsNoCount) {
    load("falling_platform");
    auto* platform = rt.findComponent<FallingPlatform>();
    frames(2);
    // From the floor under it, a jump that ends above the board... then a step aside.
    hero->object().setPosition(eng::Vec2{8.5f, 1.6f});
    frames(20);
    // Being placed beneath the board and settling there must not have started the count, or the
    // checks during the jump would prove nothing.
    ASSERT_FALSE(platform->counting());
    hero->object().setPosition(eng::Vec2{6, 1.6f});
    frames(5);
    tapJump();
    // Checked after each frame of the rise, so the failure message names the frame and the height
    // at which a count began.
    for (int i = 0; i < 8; ++i) {
        frames(1);
        EXPECT_FALSE(platform->counting()) << "frame " << i << " y " << hero->object().position().y;
    }
}

TEST_F(PlatformTest, TheBobIsAsHighAtAnyFrameRate) {
    float reach[2];
    int i = 0;
    for (float dt : {1.f / 60, 1.f / 120}) {
        // In the fixture's runtime: there is one runtime at a time.
        eng::SceneObject* o = rt.create("platform");
        o->add<FallingPlatform>();
        // The limits start far outside the possible range, so the first measured height replaces
        // both.
        float lo = 1e9f, hi = -1e9f;
        for (int f = 0; f < int(3 / dt); ++f) {
            rt.frame(dt);
            lo = std::min(lo, o->position().y);
            hi = std::max(hi, o->position().y);
        }
        reach[i++] = hi - lo;
        rt.destroy(o);
        rt.frame(dt);
    }
    // A speed of kBobSpeed * sin(kBobRate * t) adds up to a swing of kBobSpeed / kBobRate to
    // either side of its middle, hence twice that from lowest to highest. The second check
    // compares the 120 Hz run with the 60 Hz one.
    EXPECT_NEAR(reach[0], 2 * FallingPlatform::kBobSpeed / FallingPlatform::kBobRate, 0.02f);
    EXPECT_NEAR(reach[1], reach[0], 0.01f);
}

TEST_F(PlatformTest, ATrampolineThrowsFromAboveOnlyAndLeavesNoAirJump) {
    load("trampoline");
    float fastest = 0;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        // The throw lasts an instant and gravity slows the hero right after it, so the highest
        // speed over all 40 frames is kept.
        fastest = std::max(fastest, body().velocity().y);
    }
    EXPECT_NEAR(fastest, 22, 0.7f);
    // A value of 2 means both jumps are spent, so the press below has none left to use.
    EXPECT_EQ(hero->second_jump, 2);
    const float y = hero->object().position().y;
    tapJump();
    frames(2);
    EXPECT_LT(body().velocity().y, 22 - 2) << "no jump in the air";
    EXPECT_GT(hero->object().position().y, y);
    // Still high in the air: the press kept for a landing runs out before the hero is moved.
    frames(10);

    // From the side: walking into it does nothing.
    hero->object().setPosition(eng::Vec2{3, 1.6f});
    // Moving the hero does not clear his speed; without this, what is left from the throw could
    // count as a new one.
    body().setVelocity({0, 0});
    frames(10);
    held.horizontal = 1;
    fastest = 0;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        fastest = std::max(fastest, body().velocity().y);
    }
    EXPECT_LT(fastest, 1);
}

TEST_F(PlatformTest, AnArrowGivesAFreshJumpAndOneMoreAfterADoubleJump) {
    load("arrow_jump");
    frames(20);
    tapJump();
    // The pause puts the second press in the air, so it uses up the double jump before the hero
    // meets the arrow.
    frames(15);
    tapJump();
    ASSERT_EQ(hero->second_jump, 2) << "both jumps used";
    int jumpsAfter = 0;
    // Waits until the hero has risen to a height of 8, for at most 60 frames, so a missing arrow
    // ends in a failed check and not in an endless loop.
    for (int i = 0; i < 60 && hero->object().position().y < 8; ++i) frames(1);
    frames(3);
    EXPECT_EQ(hero->second_jump, 1) << "the arrow's jump, one more left";
    // Earlier jumps played the same sound, so the count is taken just before the press and the
    // difference belongs to this press alone.
    const int before = played("_soundJump1");
    tapJump();
    jumpsAfter = played("_soundJump1") - before;
    EXPECT_EQ(jumpsAfter, 1);
    EXPECT_EQ(hero->second_jump, 2);
}

TEST_F(PlatformTest, AFanBlowsOnAndOffEveryFiveSecondsAndLifts) {
    load("fan");
    auto* fan = rt.findComponent<FanWind>();
    ASSERT_NE(fan, nullptr);
    // The samples lie on both sides of the switches at 5 s and 10 s, and just after the one at 15
    // s. They must stay in rising order, because until cannot go back in time.
    const struct {
        double t;
        bool on;
    } timeline[] = {{4.9, false}, {5.1, true}, {9.9, true}, {10.2, false}, {15.3, true}};
    for (auto step : timeline) {
        until(step.t);
        EXPECT_EQ(fan->blowing(), step.on) << step.t;
        EXPECT_EQ(fan->winEffect->activeSelf(), step.on) << step.t;
        // Comparing doubles with == works here because step.t holds the same literal 9.9, not a
        // computed value. By then the fan has been blowing for about 4.9 s, long enough to have
        // lifted the hero.
        if (step.t == 9.9) {
            EXPECT_GT(hero->object().position().y, 3) << "the wind holds the hero up";
        }
    }
}

}  // namespace
}  // namespace hero_test
