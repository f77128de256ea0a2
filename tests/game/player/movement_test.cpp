// The hero's running, jumps, air control, wall slide and wall jump, landing and respawn point.

#include "tests/game/player/hero_fixture.h"

namespace hero_test {
namespace {

struct MovementTest : HeroWorld {};

TEST_F(MovementTest, AJumpPressedInAFrameHappensAtTheNextPhysicsStep) {
    floor(-10, 10);
    spawnHero({0, 0});
    ASSERT_TRUE(hero->isGrounded);
    Controls press;
    press.jump = true;
    frame(press);
    // The request is made in the frame; the body has not moved yet.
    EXPECT_TRUE(hero->isJumping);
    EXPECT_NEAR(body().velocity().y, 0, 1e-3);
    // Frames come at 60 Hz and steps at 50 Hz: the next frame or the one after steps.
    for (int i = 0; i < 2 && hero->isJumping; ++i) frame(held);
    EXPECT_FALSE(hero->isJumping);
    EXPECT_EQ(hero->second_jump, 1);
    // Set to jumpForce before the step, then one step of gravity.
    EXPECT_NEAR(body().velocity().y, hero->jumpForce - kGravity * 0.02f, 0.05f);
    EXPECT_EQ(played("_soundJump1"), 1);
}

TEST_F(MovementTest, AJumpClearsThreeTilesAndTheAirJumpAddsMore) {
    floor(-10, 10);
    spawnHero({0, 0});
    tapJump();
    const float single = highestFeet(60);
    EXPECT_GT(single, 3.0f);
    EXPECT_LT(single, 3.4f);

    seconds(1.5f);  // back on the floor
    ASSERT_TRUE(hero->isGrounded);
    ASSERT_EQ(hero->second_jump, 0);
    tapJump();
    frames(20);  // near the top of the first jump
    tapJump();
    EXPECT_EQ(hero->second_jump, 2);
    const float twice = highestFeet(60);
    EXPECT_GT(twice, single + 2.0f);
}

TEST_F(MovementTest, ThreePressesInTheAirMakeExactlyTwoJumps) {
    floor(-10, 10);
    spawnHero({0, 0});
    tapJump();
    frames(10);
    tapJump();
    frames(10);
    const float vyBefore = body().velocity().y;
    tapJump();  // nothing left
    EXPECT_EQ(hero->second_jump, 2);
    EXPECT_LT(body().velocity().y, vyBefore);  // gravity only
    EXPECT_EQ(played("_soundJump1"), 2);
}

TEST_F(MovementTest, WalkingOffALedgeLeavesNoAirJump) {
    floor(-10, 1);
    spawnHero({0, 0});
    held.horizontal = 1;
    seconds(0.5f);
    ASSERT_FALSE(hero->isGrounded);
    EXPECT_EQ(hero->second_jump, 0);
    tapJump();
    EXPECT_EQ(hero->second_jump, 0);
    EXPECT_LT(body().velocity().y, 0);
}

TEST_F(MovementTest, RunSpeedOnTheGroundAndAirControlByTilt) {
    struct Case {
        float tilt;
        float expectedAir;  // t x (speed + 0.6), capped at speed
    };
    const Case cases[] = {{1.f, 9.f}, {-1.f, -9.f}, {0.5f, 4.8f}, {-0.25f, -2.4f}, {0.f, 0.f}};
    floor(-40, 40);
    spawnHero({0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tilt);
        held.horizontal = c.tilt;
        frames(3);
        EXPECT_NEAR(body().velocity().x, c.tilt * hero->speed, 1e-3);  // grounded
        tapJump();
        frames(5);
        ASSERT_FALSE(hero->isGrounded);
        EXPECT_NEAR(body().velocity().x, c.expectedAir, 1e-3);
        seconds(1.2f);
        hero->object().setPosition(eng::Vec2{0, 0.56f});
        frames(2);
    }
}

TEST_F(MovementTest, FacingFollowsTheStickAndMirrorsTheHero) {
    floor(-10, 10);
    spawnHero({0, 0});
    held.horizontal = -0.3f;
    frames(2);
    EXPECT_FALSE(hero->facingRight);
    EXPECT_LT(hero->object().localScale().x, 0);
    held.horizontal = 0;  // no input keeps the facing
    frames(2);
    EXPECT_FALSE(hero->facingRight);
    held.horizontal = 1;
    frames(2);
    EXPECT_TRUE(hero->facingRight);
    EXPECT_GT(hero->object().localScale().x, 0);
}

struct WallTest : HeroWorld {
    // A floor and a tall wall whose face is at x = 1.
    void SetUp() override {
        HeroWorld::SetUp();
        floor(-10, 10);
        block({1.5f, 10}, {1, 20});
        spawnHero({0.2f, 0});
    }
};

TEST_F(WallTest, HoldingTowardTheWallWhileFallingSlidesSlowly) {
    hero->object().setPosition(eng::Vec2{0.6f, 12});
    held.horizontal = 1;
    frames(3);
    float slowest = 0;
    int sliding = 0;
    for (int i = 0; i < 120 && !hero->isGrounded; ++i) {
        frame(held);
        if (hero->wallSlidingNow()) {
            ++sliding;
            slowest = std::min(slowest, body().velocity().y);
        }
    }
    EXPECT_GT(sliding, 30);
    // Never faster than wallSlidingSpeed, as the body (and the state dump) reads it after the
    // world's step, gravity included.
    EXPECT_GE(slowest, -2.f - 1e-3f);
    EXPECT_LT(slowest, -2.f + 0.05f);
    EXPECT_TRUE(hero->heroAnimator()->getBool("IsSlideWall") || hero->isGrounded);
}

TEST_F(WallTest, RisingBesideTheWallIsNotSliding) {
    held.horizontal = 1;
    frames(10);  // pressed against the wall on the floor
    tapJump();
    frames(3);
    ASSERT_GT(body().velocity().y, 0);
    EXPECT_FALSE(hero->wallSlidingNow());
}

TEST_F(WallTest, AWallJumpPushesAwayAndLeavesOneAirJump) {
    hero->object().setPosition(eng::Vec2{0.6f, 8});
    held.horizontal = 1;
    frames(20);
    ASSERT_TRUE(hero->wallSlidingNow());
    held.horizontal = 0;
    Controls press = held;
    press.jump = true;
    frame(press);
    // The push lasts until the next step's air control takes over (stick released here).
    float pushX = 0, topY = -100;
    for (int i = 0; i < 2; ++i) {
        frame(held);
        pushX = std::min(pushX, body().velocity().x);
        topY = std::max(topY, body().velocity().y);
    }
    EXPECT_EQ(hero->second_jump, 1);
    EXPECT_LT(pushX, -5);  // away from the wall on the right
    EXPECT_GT(topY, 0);
    EXPECT_LE(topY, hero->jumpForce);
    held.horizontal = -1;
    frames(10);
    ASSERT_FALSE(hero->touchingFront());
    tapJump();  // the one air jump
    EXPECT_EQ(hero->second_jump, 2);
    tapJump();
    EXPECT_EQ(hero->second_jump, 2);
}

TEST_F(MovementTest, LandingPlaysItsSoundOnceAndMovesTheRespawnPointOnlyOnFirmGround) {
    floor(-10, 10);
    // A ledge the hero can stand on that is not firm ground for the respawn point.
    block({6, 1.5f}, {4, 1}, "Enemy");
    spawnHero({0, 0});
    hero->whatIsLayerCanJump = eng::Layers::mask("Ground,Enemy");
    const eng::Vec3 firstRespawn = hero->m_LiveLastPostiotion;

    hero->object().setPosition(eng::Vec2{-3, 3});
    seconds(1.f);
    ASSERT_TRUE(hero->isGrounded);
    EXPECT_EQ(played("_soundJumpOnGround"), 1);
    EXPECT_NEAR(hero->m_LiveLastPostiotion.x, -3, 1e-3);
    seconds(1.f);
    EXPECT_EQ(played("_soundJumpOnGround"), 1);

    hero->object().setPosition(eng::Vec2{6, 4});
    seconds(1.f);
    ASSERT_TRUE(hero->isGrounded);
    EXPECT_NEAR(hero->feetPos->position2().y, 2, 0.05f);
    EXPECT_EQ(played("_soundJumpOnGround"), 2);
    EXPECT_NEAR(hero->m_LiveLastPostiotion.x, -3, 1e-3);  // unchanged
    (void)firstRespawn;
}

TEST_F(MovementTest, SettingTheCurrentAnimationAgainTouchesNothing) {
    floor(-10, 10);
    spawnHero({0, 0});
    held.horizontal = 1;
    frames(5);
    ASSERT_TRUE(hero->heroAnimator()->getBool("IsRun"));
    ASSERT_TRUE(hero->m_Dustparticle->isPlaying());
    hero->m_Dustparticle->stop();
    hero->MysetParamAnim("IsRun");
    EXPECT_FALSE(hero->m_Dustparticle->isPlaying());
    hero->MysetParamAnim("IsJump");
    EXPECT_FALSE(hero->heroAnimator()->getBool("IsRun"));
    EXPECT_TRUE(hero->heroAnimator()->getBool("IsJump"));
    EXPECT_TRUE(hero->m_DustparticleAfterJump->isPlaying() ||
                hero->m_DustparticleAfterJump->isAlive());
}

TEST_F(MovementTest, AStompBounceGivesBackTheAirJump) {
    floor(-10, 10);
    spawnHero({0, 0});
    tapJump();
    frames(5);
    tapJump();
    ASSERT_EQ(hero->second_jump, 2);
    hero->AutoJumpWhenAttackEnemy();
    EXPECT_EQ(hero->second_jump, 1);
    EXPECT_NEAR(body().velocity().y, hero->jumpForce / 1.7f, 1e-4);
    EXPECT_EQ(body().velocity().x, 0);
    // The air jump it gave back, and then none.
    frames(10);
    tapJump();
    EXPECT_EQ(hero->second_jump, 2);
    EXPECT_GT(body().velocity().y, hero->jumpForce / 1.7f);
    const float vy = body().velocity().y;
    tapJump();
    EXPECT_LT(body().velocity().y, vy);
}

}  // namespace
}  // namespace hero_test

namespace hero_test {
namespace {

// ---- forgiving jump timing: a press kept for the landing, a jump just after an edge

struct TimingTest : HeroWorld {
    // Drops the hero with no air jump left from `height`; presses Jump once the feet are below
    // `pressAt` above the floor; true when it jumped (rose again) after touching down.
    bool dropAndPress(float height, float pressAt) {
        hero->object().setPosition(eng::Vec2{0, height + 0.56f});
        body().setVelocity({0, 0});
        hero->second_jump = 2;
        frames(1);
        bool pressed = false, landed = false;
        for (int i = 0; i < 120; ++i) {
            Controls c = held;
            if (!pressed && feetY() < pressAt) c.jump = pressed = true;
            frame(c);
            landed = landed || hero->isGrounded;
            if (landed && body().velocity().y > 1) return true;
            if (landed && i > 100) break;
        }
        return false;
    }
};

TEST_F(TimingTest, APressJustBeforeLandingJumpsOnLandingWithinTheBuffer) {
    floor(-10, 10);
    spawnHero({0, 0});
    struct Case {
        float buffer, pressAt;
        bool jumps;
    };
    // Falling from 4 the hero meets the floor at about 15 units/s: 0.5 up is ~0.03 s early,
    // 2.5 up ~0.2 s.
    const Case cases[] = {{0.1f, 0.5f, true}, {0.1f, 2.5f, false}, {0.f, 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "buffer " << c.buffer << ", press at " << c.pressAt);
        hero->jumpBufferTime = c.buffer;
        eng::Audio::clearRecord();
        EXPECT_EQ(dropAndPress(4, c.pressAt), c.jumps);
        EXPECT_EQ(played("_soundJump1"), c.jumps ? 1 : 0);
        if (c.jumps) {
            EXPECT_EQ(hero->second_jump, 1);  // a jump from the ground
        }
        seconds(1.5f);
    }
}

TEST_F(TimingTest, AJumpJustAfterWalkingOffAnEdgeIsAGroundJump) {
    floor(-10, 1);
    struct Case {
        float coyote;
        int framesLate;
        bool jumps;
    };
    const Case cases[] = {{0.08f, 2, true}, {0.08f, 8, false}, {0.f, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "coyote " << c.coyote << ", late " << c.framesLate);
        spawnHero({0, 0});
        hero->coyoteTime = c.coyote;
        held.horizontal = 1;
        for (int i = 0; i < 60 && hero->isGrounded; ++i) frame(held);
        ASSERT_FALSE(hero->isGrounded);
        frames(c.framesLate - 1);
        tapJump();
        EXPECT_EQ(body().velocity().y > 0, c.jumps);
        EXPECT_EQ(hero->second_jump, c.jumps ? 1 : 0);
        if (c.jumps) {  // and the air jump is still there
            tapJump();
            EXPECT_EQ(hero->second_jump, 2);
        }
        held.horizontal = 0;
        hero->object().setActive(false);
    }
}

// Pressing Jump on the very frame of landing jumps from the ground and keeps the air jump.
// Presses come every other frame, drop after drop, until a drop lands on a press frame.
TEST_F(TimingTest, AJumpOnTheLandingFrameKeepsTheAirJump) {
    floor(-10, 10);
    spawnHero({0, 0});
    hero->jumpBufferTime = 0;
    hero->coyoteTime = 0;
    int covered = 0;
    for (int phase = 0; phase < 8 && covered == 0; ++phase) {
        SCOPED_TRACE(phase);
        hero->object().setPosition(eng::Vec2{0, 3.56f});
        body().setVelocity({0, 0});
        hero->second_jump = 2;
        frames(1);
        for (int i = 0; i < 120; ++i) {
            Controls c = held;
            c.jump = (i + phase) % 2 == 0;
            const bool wasGrounded = hero->isGrounded;
            frame(c);
            if (!wasGrounded && hero->isGrounded) {
                if (!c.jump) break;  // landed between presses: the other phase covers it
                frame(held);
                frame(held);
                ++covered;
                EXPECT_GT(body().velocity().y, 1);
                EXPECT_EQ(hero->second_jump, 1);
                break;
            }
        }
        seconds(1.5f);
    }
    EXPECT_EQ(covered, 1);
}

// ---- nothing reaches the hero while paused

TEST_F(MovementTest, WhatIsPressedWhilePausedNeverActsOnTheHero) {
    floor(-10, 10);
    camera({0, 2});
    spawnHero({0, 0});
    PlayerEffect::instance->m_CountGun = 3;
    eng::gameClock().setTimeScale(0);
    Controls c;
    c.horizontal = -1;
    c.jump = true;
    c.fire = true;
    frame(c);  // turn, jump, fire: all pressed while paused
    c.jump = false;
    c.fire = false;
    frame(c);  // fire let go while paused
    c.fire = true;
    frames(3);
    frame(c);  // fire pressed again, held through the resume
    eng::gameClock().setTimeScale(1);
    frame({0, false, true});
    frame({0, false, false});  // let go after the resume
    frames(10);
    EXPECT_TRUE(hero->facingRight);
    EXPECT_EQ(hero->second_jump, 0);
    EXPECT_NEAR(body().velocity().y, 0, 0.05f);
    EXPECT_EQ(PlayerEffect::instance->m_CountGun, 3);
    EXPECT_EQ(played("_soundJump1"), 0);
    EXPECT_EQ(played("_soundFire"), 0);
    // Pressed after the resume: acts.
    tapJump();
    EXPECT_EQ(hero->second_jump, 1);
}

}  // namespace
}  // namespace hero_test
