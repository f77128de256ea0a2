// Background layers copying a fraction of the camera's movement, and wrapping around it.

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/ortho_camera.h"
#include "game/camera/ParallaxBackground.h"

namespace {

// Checks how far a background layer follows the camera and where it lands when it wraps around it.
// The fixture owns one runtime and one camera; layer() puts a background into that world and runs
// a frame, and moveCamera() shifts the camera and runs another so the layer can react. The layer
// has to exist before the camera moves, because that first frame fixes the position later movement
// is measured from.
struct ParallaxTest : ::testing::Test {
    eng::Runtime rt;
    eng::SceneObject* camera = nullptr;

    void SetUp() override {
        camera = rt.create("Camera");
        camera->add<eng::OrthoCamera>();
    }
    ParallaxBackground* layer(eng::Vec3 at, eng::Vec2 multiplier) {
        eng::SceneObject* o = rt.create("Layer");
        o->setPosition(at);
        auto* p = o->add<ParallaxBackground>();
        p->parallaxEffectMultiplier = multiplier;
        rt.frame(1.f / 60);  // started: the camera's position so far is the reference
        return p;
    }
    void moveCamera(eng::Vec2 by) {
        camera->translate(by);
        rt.frame(1.f / 60);
    }
};

TEST_F(ParallaxTest, ALayerCopiesItsFractionOfTheCameraMovementPerAxis) {
    struct Case {
        eng::Vec2 multiplier, cameraMove, layerMove;
    } cases[] = {
        {{0.5f, 0}, {4, 2}, {2, 0}},
        {{1, 1}, {4, 2}, {4, 2}},  // stays in place on the screen
        {{0, 0}, {4, 2}, {0, 0}},  // moves with the world
    };
    for (const Case& c : cases) {
        ParallaxBackground* p = layer({1, 1, 3}, c.multiplier);
        // The camera is not moved back between cases, so the layer is compared with its own
        // position just before the move.
        eng::Vec2 before = p->object().position2();
        moveCamera(c.cameraMove);
        eng::Vec2 moved = p->object().position2() - before;
        EXPECT_NEAR(moved.x, c.layerMove.x, 1e-5f);
        EXPECT_NEAR(moved.y, c.layerMove.y, 1e-5f);
        rt.destroy(&p->object());
    }
}

TEST_F(ParallaxTest, AWrappingLayerJumpsAheadByTheRemainderAndComesToDepthZero) {
    ParallaxBackground* p = layer({0, 0, 3}, {0, 0});
    p->infiniteHorizontal = true;
    p->textureUnitSizeX = 20;
    moveCamera({25, 0});  // the layer is now 25 behind the camera
    eng::Vec3 at = p->object().position();
    // The camera stands at 25 and the layer was left at 0. 25 divided by the repeat size 20 leaves
    // 5, so the layer lands at 30, ahead of the camera by that remainder.
    EXPECT_FLOAT_EQ(at.x, 25 + 5);
    EXPECT_FLOAT_EQ(at.y, 0);
    EXPECT_FLOAT_EQ(at.z, 0);
}

TEST_F(ParallaxTest, WithoutARepeatSizeALayerNeverWraps) {
    ParallaxBackground* p = layer({0, 0, 0}, {0, 0});
    p->infiniteHorizontal = p->infiniteVertical = true;
    moveCamera({100, 100});
    EXPECT_EQ(p->object().position2(), (eng::Vec2{0, 0}));
}

}  // namespace
