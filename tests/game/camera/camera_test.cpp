// The level camera: dead zone, catch-up, clamps, bounds switching, pixel snap, freeze.

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/ortho_camera.h"
#include "engine/render/screen.h"
#include "game/camera/CameraBoundConfig.h"
#include "game/camera/CameraControllerScript.h"

namespace {

constexpr float kDt = 1.f / 60.f;

struct CameraTest : ::testing::Test {
    eng::Runtime rt;
    eng::SceneObject* hero = nullptr;
    CameraControllerScript* cam = nullptr;
    eng::OrthoCamera* ortho = nullptr;

    void SetUp() override {
        eng::Screen::setSize(1920, 1080);  // 108 pixels per unit at size 5
        CameraControllerScript::instance = nullptr;
        hero = rt.create("Hero");
        hero->setTag("Player");
        hero->setPosition(eng::Vec3(0, 0, 0));
        eng::SceneObject* c = rt.create("Camera");
        c->setPosition(eng::Vec3(7, 7, -10));
        ortho = c->add<eng::OrthoCamera>();
        ortho->size = 5;
        cam = c->add<CameraControllerScript>();
        rt.run(1, kDt);
    }
    // A bounds box of its own (not entered: set directly).
    eng::BoxCollision* box(eng::Vec2 min, eng::Vec2 max) {
        eng::SceneObject* b = rt.create("Bounds");
        b->setPosition((min + max) * 0.5f);
        auto* collider = b->add<eng::BoxCollision>();
        collider->size = max - min;
        collider->isTrigger = true;
        return collider;
    }
    eng::Vec3 at() const { return cam->object().position(); }
    // Puts the camera somewhere without snapping (as if it had eased there).
    void place(float x, float y) { cam->object().setPosition(eng::Vec3(x, y, at().z)); }
    float halfWidth() const { return 5.f * 1920 / 1080; }
};

TEST_F(CameraTest, StartsOnTheHeroAndStaysPutWithoutBounds) {
    EXPECT_EQ(at(), eng::Vec3(0, 0, -10));  // hero's x and y, own depth, no offset
    hero->setPosition(eng::Vec2{30, 4});
    rt.run(30, kDt);
    EXPECT_EQ(at(), eng::Vec3(0, 0, -10));
}

TEST_F(CameraTest, TheDeadZoneHoldsAndBeyondItTheCameraEasesTowardTheTarget) {
    cam->InitCameraBound(box({-100, -100}, {100, 100}));
    struct Case {
        float offX;  // camera x minus target x
        bool moves;
    };
    for (const Case& c :
         {Case{0.9f, false}, Case{1.0f, false}, Case{1.5f, true}, Case{-1.5f, true}}) {
        SCOPED_TRACE(c.offX);
        // Target is hero + (3, -3); put the camera c.offX from it in x, on it in y.
        const float tx = 3, ty = -3;
        place(tx + c.offX, ty);
        cam->onFrame();
        const float expected =
            c.moves ? eng::lerp(tx + c.offX, tx, 3 * rt.clock().frameDt()) : tx + c.offX;
        EXPECT_NEAR(at().x, expected, 1e-5);
        EXPECT_NEAR(at().y, ty, 1e-5);
    }
}

TEST_F(CameraTest, ClampsKeepTheViewInTheBoxWithRoomAboveIt) {
    cam->InitCameraBound(box({0, 0}, {40, 10}));
    const float hw = halfWidth();
    struct Case {
        eng::Vec2 from, expected;
    };
    const Case cases[] = {
        {{-5, 8}, {hw, 8}},          // past the left edge: view's left edge on the box's
        {{50, 8}, {40 - hw, 8}},     // past the right edge
        {{20, 1}, {20, 5}},          // below: the view's bottom on the box's bottom
        {{20, 14.5f}, {20, 14.5f}},  // above the box top by under half a view: allowed
        {{20, 17}, {20, 15}},        // higher: pulled back to the box top + half a view
    };
    cam->isFollowing = false;  // the clamps alone
    for (const Case& c : cases) {
        place(c.from.x, c.from.y);
        cam->onFrame();
        EXPECT_NEAR(at().x, c.expected.x, 1e-4) << c.from.x << "," << c.from.y;
        EXPECT_NEAR(at().y, c.expected.y, 1e-4) << c.from.x << "," << c.from.y;
    }
}

TEST_F(CameraTest, RoundsToWholePixelsWithHalvesToEven) {
    EXPECT_NEAR(CameraControllerScript::RoundToNearestPixel(1.2345f, ortho), 133.f / 108, 1e-6);
    // 2.5 and 3.5 pixels, and -2.5.
    EXPECT_EQ(CameraControllerScript::RoundToNearestPixel(2.5f / 108, ortho), 2.f / 108);
    EXPECT_EQ(CameraControllerScript::RoundToNearestPixel(3.5f / 108, ortho), 4.f / 108);
    EXPECT_EQ(CameraControllerScript::RoundToNearestPixel(-2.5f / 108, ortho), -2.f / 108);
    const float onPixel = 217.f / 108;
    EXPECT_EQ(CameraControllerScript::RoundToNearestPixel(onPixel, ortho), onPixel);
    // No camera or a size that shows nothing: unchanged, no division by zero.
    EXPECT_EQ(CameraControllerScript::RoundToNearestPixel(1.2345f, nullptr), 1.2345f);
    ortho->size = 0;
    EXPECT_EQ(CameraControllerScript::RoundToNearestPixel(1.2345f, ortho), 1.2345f);
}

TEST_F(CameraTest, AfterEveryFrameWithBoundsTheCameraSitsOnAPixelAtItsDepth) {
    cam->InitCameraBound(box({-100, -100}, {100, 100}));
    hero->setPosition(eng::Vec2{10.123f, 3.777f});
    for (int i = 0; i < 20; ++i) {
        rt.frame(kDt);
        const eng::Vec3 p = at();
        EXPECT_NEAR(p.x * 108, std::nearbyint(p.x * 108), 1e-3);
        EXPECT_NEAR(p.y * 108, std::nearbyint(p.y * 108), 1e-3);
        EXPECT_EQ(p.z, -10);
    }
}

TEST_F(CameraTest, EnteringAConfigSwitchesBoxesAndFollowingStaysOn) {
    auto makeConfig = [&](eng::Vec2 min, eng::Vec2 max) {
        eng::BoxCollision* b = box(min, max);
        return b->object().add<CameraBoundConfig>();
    };
    CameraBoundConfig* first = makeConfig({0, 0}, {40, 12});
    CameraBoundConfig* second = makeConfig({40, -20}, {80, -8});
    // A body walking from the first area into the second.
    hero->add<eng::PhysicsBody>()->gravityScale = 0;
    hero->add<eng::BoxCollision>()->size = {0.5f, 0.5f};
    hero->setPosition(eng::Vec2{20, 6});
    rt.run(3, kDt);
    EXPECT_EQ(cam->cameraBounds.get(), first->boundsBox());
    EXPECT_TRUE(cam->isFollowing);
    hero->setPosition(eng::Vec2{60, -14});
    rt.run(2, kDt);
    EXPECT_EQ(cam->cameraBounds.get(), second->boundsBox());
    EXPECT_EQ(cam->boundsMin(), (eng::Vec2{40, -20}));
    EXPECT_TRUE(cam->isFollowing);
    rt.run(1, kDt);
    EXPECT_GE(at().x, 40 + halfWidth() - 1e-3);  // clamped into the new box at once
}

// Inside two overlapping areas, the one entered last keeps the camera: a hero turning there
// (its colliders rebuilt mirrored) enters neither again. From either side.
TEST_F(CameraTest, TurningInsideTwoAreasKeepsTheLastOnesBounds) {
    auto makeConfig = [&](eng::Vec2 min, eng::Vec2 max) {
        eng::BoxCollision* b = box(min, max);
        return b->object().add<CameraBoundConfig>();
    };
    CameraBoundConfig* left = makeConfig({0, 0}, {40, 12});
    CameraBoundConfig* right = makeConfig({30, -20}, {80, 12});
    hero->add<eng::PhysicsBody>()->gravityScale = 0;
    hero->add<eng::BoxCollision>()->size = {0.5f, 0.5f};
    struct Case {
        float fromX;
        CameraBoundConfig* last;  // entered on the way into the overlap
    };
    for (const Case& c : {Case{20, right}, Case{60, left}}) {
        SCOPED_TRACE(c.fromX);
        hero->setPosition(eng::Vec2{c.fromX, 6});
        rt.run(3, kDt);
        hero->setPosition(eng::Vec2{35, 6});
        rt.run(3, kDt);
        ASSERT_EQ(cam->cameraBounds.get(), c.last->boundsBox());
        for (float facing : {-1.f, 1.f, -1.f, 1.f}) {
            hero->setLocalScale({facing, 1, 1});
            rt.run(3, kDt);
            EXPECT_EQ(cam->cameraBounds.get(), c.last->boundsBox()) << "facing " << facing;
        }
    }
}

TEST_F(CameraTest, AHeroThatArrivesAfterTheCameraStartedIsFollowed) {
    hero->setTag("Untagged");
    eng::SceneObject* c = rt.create("LateCamera");
    c->add<eng::OrthoCamera>()->size = 5;
    auto* late = c->add<CameraControllerScript>();
    rt.run(1, kDt);
    hero->setTag("Player");
    hero->setPosition(eng::Vec2{20, 0});
    late->InitCameraBound(box({-100, -100}, {100, 100}));
    rt.run(30, kDt);
    EXPECT_GT(late->object().position().x, 5);
}

TEST_F(CameraTest, ADoorPutsTheCameraOnTheHeroPlusOffsetAtOnce) {
    cam->InitCameraBound(box({-100, -100}, {100, 100}));
    hero->setPosition(eng::Vec3(42, 7, 1));
    cam->SetRCorrectPosWithPlayer();
    EXPECT_EQ(at(), eng::Vec3(45, 4, 1));
}

// The lead is a share of the view's width: the level's camera leads 1.2 tiles at 16:9, and a
// narrow window leads less (a window narrower than 4:3 is boxed to 4:3 first).
TEST_F(CameraTest, TheLeadIsAShareOfTheViewsWidthAtEveryWindowShape) {
    struct Case {
        int w, h;
        float lead;
    };
    const Case cases[] = {{1920, 1080, 1.2f}, {1280, 720, 1.2f}, {1024, 768, 0.9f},
                          {720, 1000, 0.9f},  {720, 1280, 0.9f}, {2520, 1080, 1.575f}};
    ortho->size = 6;
    cam->Vec3Offset = eng::Vec3(0, 0.5f, 0);
    cam->lookAheadShare = 0.05625f;
    cam->InitCameraBound(box({-100, -100}, {100, 100}));
    hero->setPosition(eng::Vec3(10, 2, 0));
    for (const Case& c : cases) {
        eng::Screen::setSize(c.w, c.h);
        cam->SetRCorrectPosWithPlayer();
        EXPECT_NEAR(at().x, 10 + c.lead, 1e-5) << c.w << "x" << c.h;
        EXPECT_NEAR(at().y, 2.5f, 1e-6) << c.w << "x" << c.h;
        // The hero stays well inside the view, whatever its shape.
        const float hw = 6.f * eng::Screen::width() / eng::Screen::height();
        EXPECT_GT(10 - (at().x - hw), hw / 2) << c.w << "x" << c.h;
    }
    // The replays are recorded at 16:9: there the lead must be exactly what it was before.
    eng::Screen::setSize(1920, 1080);
    cam->SetRCorrectPosWithPlayer();
    EXPECT_EQ(at().x, 10.f + 1.2f);
    eng::Screen::setSize(1920, 1080);
}

TEST_F(CameraTest, ADeadHeroFreezesTheFollowButNotTheSnap) {
    auto* controller = hero->add<PlayerMovement>();
    rt.run(1, kDt);
    cam = nullptr;
    eng::SceneObject* c = rt.create("Camera2");
    c->setPosition(eng::Vec3(0, 0, -10));
    c->add<eng::OrthoCamera>()->size = 5;
    cam = c->add<CameraControllerScript>();  // finds the hero's controller at start
    rt.run(1, kDt);
    cam->InitCameraBound(box({-100, -100}, {100, 100}));
    controller->isDie = true;
    hero->setPosition(eng::Vec2{30, 0});
    const float x = 1.2345f;
    place(x, 0);
    rt.frame(kDt);
    EXPECT_NEAR(at().x, 133.f / 108, 1e-5);  // not followed, only snapped
    controller->isDie = false;
    rt.frame(kDt);
    EXPECT_GT(at().x, 133.f / 108);  // following again, easing from there
}

}  // namespace
