/*
 * Checks the on-screen stick and buttons from raw touch to the axis and button state a game reads.
 * A plain table covers the tilt formula; the other tests share a fixture that builds a canvas with
 * one stick and two buttons at known pixels. Touches are handed to Input first and take effect in
 * the next frame call, so each test alternates between sending touches and running a frame. Input
 * outlives the tests, so the fixture resets it on both sides.
 */
#include "engine/input/virtual_controls/virtual_controls.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/screen.h"
#include "engine/ui/ui.h"

using namespace eng;

namespace {

TEST(VirtualJoystickTilt, RawTiltWithADeadZone) {
    struct Case {
        Vec2 offset;
        Vec2 want;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}},      {{19, 0}, {0, 0}},     // inside the dead zone of 0.2
        {{-19, 0}, {0, 0}},    {{20, 0}, {0.2f, 0}},  // its edge is the tilt itself
        {{50, 0}, {0.5f, 0}},  {{-75, 0}, {-0.75f, 0}},
        {{150, 0}, {1, 0}},    {{-400, 0}, {-1, 0}},   // held past the rim: full tilt
        {{0, -60}, {0, 0.6f}}, {{80, 10}, {0.8f, 0}},  // screen y is down; each axis alone
    };
    for (const Case& c : cases) {
        // Each axis is the offset divided by the radius of 100, held to -1 to 1, with y flipped. A
        // result below the dead zone becomes 0 and the rest is not rescaled: 19 gives 0.19 and so
        // 0, while 20 gives 0.2. In the last case y is 0.1, so it drops to 0 while x stays 0.8.
        Vec2 v = VirtualJoystick::tilt(c.offset, 100, 0.2f);
        EXPECT_NEAR(v.x, c.want.x, 1e-5) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(v.y, c.want.y, 1e-5) << c.offset.x << "," << c.offset.y;
    }
    // A zero radius must not be divided by.
    EXPECT_EQ(VirtualJoystick::tilt({50, 0}, 0, 0.2f), Vec2{}) << "no radius, no tilt";
}

// A 1920x1080 screen with a canvas at scale 1: reference pixels are screen pixels.
class VirtualControlsTest : public ::testing::Test {
  protected:
    // The screen size is set before the canvas exists, so the layout is worked out for 1920x1080
    // from the start.
    void SetUp() override {
        Input::get().reset();
        Screen::setSize(1920, 1080);
        canvas = rt.create("Controls");
        canvas->add<UiCanvas>();
        // The stick: 200x200 at (100, 700), centre (200, 800), radius 100.
        SceneObject* s = place("Joystick", {100, 700}, {200, 200});
        SceneObject* k = s->addChild("Knob");
        k->add<UiRect>()->size = {80, 80};
        stick = s->add<VirtualJoystick>();
        stick->deadZone = 0.1f;
        stick->knob = k;
        // Jump: 100x100 at (1600, 800), touch area 40 px wider on each side.
        jump = place("ButtonJump", {1600, 800}, {100, 100})->add<VirtualButton>();
        fire = place("ButtonFire", {1400, 800}, {100, 100})->add<VirtualButton>();
        // Only this button needs a name: the other one keeps the default, which the tests read as
        // "Jump".
        fire->buttonName = "Fire1";
        // One frame without touches, so the controls have started and been laid out before a test
        // sends its first touch.
        frame();
    }
    void TearDown() override { Input::get().reset(); }
    // Anchor and pivot are both the top left corner, so topLeft is the screen pixel where the
    // rectangle begins and the tests can work out hits by hand.
    SceneObject* place(const char* name, Vec2 topLeft, Vec2 size) {
        SceneObject* o = rt.create(name, canvas);
        auto* r = o->add<UiRect>();
        r->setAnchor({0, 0});
        r->pivot = {0, 0};
        r->offset = topLeft;
        r->size = size;
        // The image is only there to be seen; if it blocked touches, it could take them before the
        // control on the same object.
        o->add<UiImage>()->blocksTouches = false;
        return o;
    }
    // beginFrame comes first so that the touches sent since the last frame are in place when the
    // components run.
    void frame() {
        Input::get().beginFrame();
        rt.frame(1.f / 60);
    }
    void down(int id, Vec2 at) { Input::get().touch(id, Touch::Phase::Began, at); }
    void move(int id, Vec2 at) { Input::get().touch(id, Touch::Phase::Moved, at); }
    void up(int id, Vec2 at) { Input::get().touch(id, Touch::Phase::Ended, at); }
    // The fixture adds no UiGroup itself; the control has to provide the one read here.
    float alpha(VirtualControl* c) { return c->get<UiGroup>()->alpha; }
    float horizontal() { return Input::get().axis("Horizontal"); }

    Runtime rt;
    // These point to objects owned by rt and are valid only while those exist.
    SceneObject* canvas = nullptr;
    VirtualJoystick* stick = nullptr;
    VirtualButton *jump = nullptr, *fire = nullptr;
};

TEST_F(VirtualControlsTest, TheStickSteersInTheFrameTheThumbLandsAndCentresOnRelease) {
    // The centre is at x 200 and the radius is 100, so 260 gives 60 / 100 = 0.6.
    down(1, {260, 800});
    frame();
    EXPECT_NEAR(horizontal(), 0.6f, 1e-5);
    move(1, {500, 760});  // far past the rim, a little up
    frame();
    EXPECT_FLOAT_EQ(horizontal(), 1);
    // The thumb is at (300, -40) from the centre; the knob keeps that direction but is cut back to
    // a length of 100.
    Vec2 knob = stick->knob->get<UiRect>()->offset;
    EXPECT_NEAR(knob.length(), 100, 1e-3) << "the knob stays on the rim";
    // Five pixels out is a tilt of 0.05, below this stick's dead zone of 0.1.
    move(1, {205, 800});  // back inside the dead zone
    frame();
    EXPECT_EQ(horizontal(), 0);
    move(1, {120, 800});
    frame();
    EXPECT_NEAR(horizontal(), -0.8f, 1e-5);
    up(1, {120, 800});
    frame();
    EXPECT_EQ(horizontal(), 0);
    EXPECT_EQ(stick->knob->get<UiRect>()->offset, Vec2{});
}

TEST_F(VirtualControlsTest, SteeringAndJumpingAtOnceWithTwoThumbs) {
    down(1, {300, 800});
    down(2, {1650, 850});
    // Pressed holds for this one frame, held for as long as the touch lasts.
    frame();
    EXPECT_FLOAT_EQ(horizontal(), 1);
    EXPECT_TRUE(Input::get().pressed("Jump"));
    EXPECT_TRUE(Input::get().held("Jump"));
    frame();
    EXPECT_FALSE(Input::get().pressed("Jump"));
    EXPECT_TRUE(Input::get().held("Jump"));

    // A third thumb on the held stick takes nothing; sliding off the button keeps it held.
    down(3, {100, 800});
    move(2, {1000, 300});
    frame();
    EXPECT_FLOAT_EQ(horizontal(), 1);
    EXPECT_TRUE(Input::get().held("Jump"));
    EXPECT_EQ(Input::get().owner(3), nullptr);

    up(2, {1000, 300});
    frame();
    EXPECT_TRUE(Input::get().released("Jump"));
    EXPECT_FALSE(Input::get().held("Jump"));
    EXPECT_FLOAT_EQ(horizontal(), 1) << "the stick's thumb is still down";

    // The fire button: released in the frame its touch ends, also for a quick tap.
    down(4, {1450, 850});
    // Both ends of the tap arrive before one frame. The press is reported in that frame and the
    // release in the next, so game code sees both.
    up(4, {1450, 850});
    frame();
    EXPECT_TRUE(Input::get().pressed("Fire1"));
    frame();
    EXPECT_TRUE(Input::get().released("Fire1"));
}

TEST_F(VirtualControlsTest, TheTouchAreaIsLargerThanTheDrawnButton) {
    struct Case {
        Vec2 at;
        bool takes;
    };
    // Jump is drawn from (1600, 800) to (1700, 900); with 40 more on each side it takes touches
    // from (1560, 760) to (1740, 940). So x 1565 hits and 1555 misses, and y 945 is just below.
    for (const Case& c : {Case{{1590, 790}, true}, Case{{1735, 935}, true}, Case{{1565, 850}, true},
                          Case{{1555, 850}, false}, Case{{1650, 945}, false}}) {
        down(7, c.at);
        frame();
        EXPECT_EQ(Input::get().held("Jump"), c.takes) << c.at.x << "," << c.at.y;
        up(7, c.at);
        frame();
        // A second frame lets the release pass, so the next case starts with the button at rest
        // and can use the same touch id.
        frame();
    }
}

TEST_F(VirtualControlsTest, InterfaceButtonsKeepTheirTapsOverAControlsArea) {
    SceneObject* pause = place("ButtonPause", {1600, 700}, {100, 60});
    int clicks = 0;
    pause->add<UiButton>()->addClickListener([&] { ++clicks; });
    // The pause button ends at y 760, where Jump's widened area begins, so both could claim this
    // point.
    down(1, {1650, 760});  // on the pause button, inside Jump's margin
    frame();
    up(1, {1650, 760});
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Input::get().held("Jump"));
    EXPECT_FALSE(Input::get().released("Jump"));
}

TEST_F(VirtualControlsTest, HiddenWhileKeysOrPadAreUsedAndBackOnTheNextTouch) {
    EXPECT_FLOAT_EQ(alpha(stick), 0.5f) << "half-transparent, shown from the start";
    EXPECT_FLOAT_EQ(alpha(jump), 0.5f);
    // One key press must hide all the controls, not just the one whose axis or button it stands
    // for.
    Input::get().key("Right", true);
    frame();
    EXPECT_EQ(alpha(stick), 0);
    EXPECT_EQ(alpha(fire), 0);
    Input::get().key("Right", false);
    frame();
    EXPECT_EQ(alpha(stick), 0) << "stays hidden until a touch";

    // The touch that brings them back also works.
    down(1, {1650, 850});
    frame();
    EXPECT_FLOAT_EQ(alpha(stick), 0.5f);
    EXPECT_TRUE(Input::get().pressed("Jump"));
    up(1, {1650, 850});
    frame();

    // A gamepad axis hides them as a key does; the touch above had made them visible again.
    Input::get().setAxis("Horizontal", 0.7f, InputSource::Gamepad);
    frame();
    EXPECT_EQ(alpha(jump), 0);
}

TEST_F(VirtualControlsTest, AControlThatGoesAwayLetsGoOfItsTouch) {
    down(1, {300, 800});
    down(2, {1650, 850});
    frame();
    // Two ways to go away: the stick's whole object is switched off, while for Jump only the
    // component is. Either must free the touch and clear its input, or the player would keep
    // running with no way to stop.
    stick->object().setActive(false);
    jump->setEnabled(false);
    frame();
    EXPECT_EQ(horizontal(), 0);
    EXPECT_FALSE(Input::get().held("Jump"));
    EXPECT_EQ(Input::get().owner(1), nullptr);
    // Back again: a new touch steers, the old one stays free.
    stick->object().setActive(true);
    // Touch 1 was never lifted and still rests at x 300, which would steer at 1. The expected 0.5
    // comes from touch 3 at x 250, so the old one was not picked up again.
    down(3, {250, 800});
    frame();
    EXPECT_NEAR(horizontal(), 0.5f, 1e-5);
}

}  // namespace
