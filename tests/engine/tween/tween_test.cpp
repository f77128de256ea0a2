/*
 * Runs tweens on a live Runtime and checks the values they write, their loops, their clocks, how
 * they end early and when they call back. A test starts tweens on the fixture's object or on one
 * it creates, steps the runtime by a fixed tenth of a second and reads the result. Expected values
 * follow from frames run against duration, so the two must change together. Callbacks capture
 * locals by reference, so those locals must outlive the last frame that can still run the tween.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/sprite.h"

using namespace eng;

namespace {
constexpr float kTweenDt = 0.1f;

struct TweenFixture : ::testing::Test {
    Runtime rt;
    SceneObject* obj = nullptr;
    void SetUp() override { obj = rt.create("thing"); }
};
}  // namespace

TEST_F(TweenFixture, MovesEndExactlyOnTheTargetAndCallBackOnce) {
    int done = 0;
    obj->setPosition(Vec2{1, 1});
    // OutBack overshoots before it settles, so the exact comparison after ten frames needs the
    // last step to land on the target itself.
    Tween::move(*obj, {3, 5}, 1.f).ease(Ease::OutBack).onComplete([&] { ++done; });
    Tween::rotate(*obj, 90, 0.5f);
    rt.run(5, kTweenDt);
    // Half a second is five frames: the rotation is finished while the one-second move is still
    // half way.
    EXPECT_FLOAT_EQ(obj->localRotation(), 90);
    EXPECT_EQ(done, 0);
    rt.run(5, kTweenDt);
    EXPECT_EQ(obj->position2(), (Vec2{3, 5}));
    EXPECT_EQ(done, 1);
    rt.run(5, kTweenDt);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tween::activeCount(), 0);

    // One axis only: y is left to whoever else moves the object.
    Tween::moveX(*obj, 0, 0.2f).ease(Ease::Linear);
    rt.frame(kTweenDt);
    // The first frame took x from 3 to 1.5. If moveX also wrote y, the next frame would overwrite
    // this 9.
    obj->setPosition(Vec2{obj->position().x, 9});
    rt.frame(kTweenDt);
    EXPECT_EQ(obj->position2(), (Vec2{0, 9}));
}

TEST_F(TweenFixture, LoopCountsAndModesDecideTheEndValue) {
    struct Case {
        int loops;
        LoopMode mode;
        float halfway2;  // value half way through the second play
        float end;
    };
    // A play lasts ten frames, so frame 15 is half way through the second one, at 5 in either
    // direction. Yoyo ends at 0 after an even number of plays and at 10 after an odd number.
    const Case cases[] = {
        {2, LoopMode::Restart, 5, 10},
        {2, LoopMode::Yoyo, 5, 0},
        {3, LoopMode::Yoyo, 5, 10},
    };
    for (const Case& c : cases) {
        SceneObject* o = rt.create("looper");
        float v = -1;
        int done = 0;
        Tween t = Tween::value(*o, 0, 10, 1.f, [&](float x) { v = x; })
                      .ease(Ease::Linear)
                      .loops(c.loops, c.mode)
                      .onComplete([&] { ++done; });
        rt.run(15, kTweenDt);
        EXPECT_NEAR(v, c.halfway2, 1e-4f) << c.loops;
        EXPECT_EQ(t.completedLoops(), 1);
        // Two loops need 20 frames and get 35, three need 30 and get 45: the surplus would show a
        // second callback or a value that drifts after the end.
        rt.run(10 * c.loops, kTweenDt);
        EXPECT_FLOAT_EQ(v, c.end) << c.loops;
        EXPECT_EQ(done, 1) << c.loops;
        EXPECT_FALSE(t.isActive());
    }
    // Yoyo plays back through the same eased values.
    float v = 0;
    Tween::value(*obj, 0, 1, 1.f, [&](float x) { v = x; })
        .ease(Ease::InQuad)
        .loops(-1, LoopMode::Yoyo);
    rt.run(13, kTweenDt);  // 0.3 s back into the second play: the value of 0.7
    // 0.7 squared is 0.49. Easing the way back as a fresh play would give 1 - 0.09 = 0.91 instead.
    EXPECT_NEAR(v, 0.49f, 1e-4f);
    rt.run(100, kTweenDt);
    EXPECT_EQ(Tween::activeCount(), 1) << "endless loops never finish";
}

TEST_F(TweenFixture, GameTimeStopsAtTimeScaleZeroRealTimeDoesNot) {
    auto* sprite = obj->add<Sprite>();
    Tween::fade(*sprite, 0, 1.f).ease(Ease::Linear);
    Tween::scale(*obj, 3, 1.f).ease(Ease::Linear).realTime();
    rt.clock().setTimeScale(0);
    rt.run(5, kTweenDt);
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
    EXPECT_FLOAT_EQ(obj->localScale().x, 2);
    rt.clock().setTimeScale(1);
    // The fade begins to move now and gets half way. The scale had its first half second while
    // game time stood still, so these frames finish it.
    rt.run(5, kTweenDt);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(obj->localScale().x, 3);
    EXPECT_FLOAT_EQ(obj->localScale().z, 1);
}

TEST_F(TweenFixture, TweensEndWithTheirObjectOrComponent) {
    int done = 0;
    Tween t = Tween::move(*obj, {5, 0}, 1.f).onComplete([&] { ++done; });
    SceneObject* other = rt.create("other");
    auto* sprite = other->add<Sprite>();
    Tween c = Tween::color(*sprite, Color::black(), 1.f).onComplete([&] { ++done; });
    rt.run(3, kTweenDt);
    rt.destroy(obj);
    // Just the component goes here and its object stays, so the color tween has to end with the
    // sprite itself.
    rt.destroy(sprite);
    rt.run(20, kTweenDt);  // no write into freed objects (sanitizer builds), no callback
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(c.isActive());
    EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(TweenFixture, KillStopsWhereItIsOrCompletes) {
    int done = 0;
    Tween a = Tween::moveY(*obj, 10, 1.f).ease(Ease::Linear).onComplete([&] { ++done; });
    rt.run(3, kTweenDt);
    a.kill();
    rt.run(20, kTweenDt);
    EXPECT_NEAR(obj->position().y, 3, 1e-4f);
    EXPECT_EQ(done, 0);

    Tween::moveY(*obj, 0, 1.f).loops(2, LoopMode::Yoyo).onComplete([&] { ++done; });
    Tween::rotate(*obj, 45, 1.f).onComplete([&] { ++done; });
    rt.frame(kTweenDt);
    // Passing true completes the tweens instead of leaving them in place: both jump to their end
    // values and call back, and the result is the number of tweens ended.
    EXPECT_EQ(Tween::killAll(*obj, true), 2);
    EXPECT_NEAR(obj->position().y, 3, 1e-4f) << "an even yoyo ends where it began";
    EXPECT_FLOAT_EQ(obj->localRotation(), 45);
    EXPECT_EQ(done, 2);
    rt.run(20, kTweenDt);
    EXPECT_EQ(done, 2);

    // A completion callback that starts the next tween (a chain) runs it from that frame.
    Tween::moveX(*obj, 1, 0.2f).ease(Ease::Linear).onComplete([&] {
        Tween::moveX(*obj, 2, 0.2f).ease(Ease::Linear);
    });
    // Two frames for each tween leave none to spare: a chained tween that started a frame late
    // would be at 1.5 here.
    rt.run(4, kTweenDt);
    EXPECT_NEAR(obj->position().x, 2, 1e-4f);
}
