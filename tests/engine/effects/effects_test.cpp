/*
 * Runs the scene fader, the camera shake and the dotted line in a bare Runtime and compares their
 * output with values worked out by hand. The time-based effects advance in fixed steps, and the
 * game clock's scale is set to 0 to tell real time from game time: the fader goes on, the shake
 * waits. Drawing is checked through the entries written to a DrawList, so no window is needed.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/effects/camera_shake.h"
#include "engine/effects/dotted_line.h"
#include "engine/effects/scene_fader.h"
#include "engine/render/ortho_camera.h"

using namespace eng;

namespace {
// A tenth of a second per frame, so frame counts in these tests read as tenths of a second.
constexpr float kDt = 0.1f;

void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}
}  // namespace

TEST(SceneFader, FadesOutLoadsTheSceneOnceAndFadesBackIn) {
    Runtime rt;
    int builtMap = 0;
    rt.registerScene("MainMenu", [](Runtime& r) { r.create("Menu"); });
    rt.registerScene("MapSelect", [&](Runtime& r) {
        ++builtMap;
        r.create("Map");
    });
    rt.loadSceneNow("MainMenu");
    rt.clock().setTimeScale(0);  // real time: a paused game still fades

    EXPECT_TRUE(SceneFader::fade("MapSelect", Color::black(), 2));  // half a second each way
    EXPECT_FALSE(SceneFader::fade("MapSelect")) << "a second press is ignored";
    // Four frames make 0.4 s; at speed 2 the opacity is 0.8, not yet opaque, so the old scene must
    // still be there.
    rt.run(4, kDt);
    SceneFader* f = SceneFader::active();
    ASSERT_TRUE(f);
    EXPECT_NEAR(f->opacity(), 0.8f, 1e-5f);
    EXPECT_EQ(rt.sceneName(), "MainMenu");
    rt.frame(kDt);  // opaque: the scene changes at the end of this frame
    EXPECT_EQ(rt.sceneName(), "MapSelect");
    EXPECT_EQ(builtMap, 1);
    EXPECT_FALSE(rt.find("Menu"));
    ASSERT_EQ(SceneFader::active(), f) << "the fader survives the change";

    DrawList list;
    f->draw(list);
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(list.items()[0].space, DrawSpace::Screen);
    EXPECT_FLOAT_EQ(list.items()[0].tint.a, 1);

    EXPECT_FALSE(SceneFader::fade("MainMenu")) << "not while fading back in";
    // Fading back takes 0.5 s, or five frames; two more leave time for the fader to remove itself.
    rt.run(7, kDt);
    EXPECT_FALSE(SceneFader::isFading());
    EXPECT_FALSE(rt.find("SceneFader"));
    EXPECT_EQ(builtMap, 1);
    EXPECT_EQ(rt.sceneName(), "MapSelect");

    // Once done, the next scene change fades again.
    EXPECT_TRUE(SceneFader::fade("MainMenu"));
    rt.run(12, kDt);
    EXPECT_EQ(rt.sceneName(), "MainMenu");
}

TEST(CameraShake, ShakesTheViewNotTheCameraAndSettlesBack) {
    Runtime rt;
    SceneObject* camObj = rt.create("Camera");
    camObj->setPosition(Vec2{1, 2});
    auto* cam = camObj->add<OrthoCamera>();
    rt.frame(kDt);
    // The shake lasts 0.5 s and moves the view by up to 0.3 on each axis.
    ASSERT_TRUE(CameraShake::shakeMain(0.5f, 0.3f));
    bool moved = false;
    for (int i = 0; i < 4; ++i) {
        rt.frame(kDt);
        Vec2 off = cam->view().center - Vec2{1, 2};
        EXPECT_LE(std::fabs(off.x), 0.3f);
        EXPECT_LE(std::fabs(off.y), 0.3f);
        // Gathered over all four frames, since a single random offset could happen to be zero.
        moved = moved || off.x != 0 || off.y != 0;
        expectNear(camObj->position2(), {1, 2});
    }
    EXPECT_TRUE(moved);
    rt.clock().setTimeScale(0);  // paused: the shake waits
    // 0.4 s of the shake are used up, leaving 0.1 s. Ten paused frames must not consume it; the
    // two frames after the pause do.
    rt.run(10, kDt);
    EXPECT_TRUE(camObj->get<CameraShake>()->isShaking());
    rt.clock().setTimeScale(1);
    rt.run(2, kDt);
    EXPECT_FALSE(camObj->get<CameraShake>()->isShaking());
    // Compared exactly, because the offset must return to zero and not just come close; a leftover
    // would shift the view for good.
    EXPECT_EQ(cam->view().center, (Vec2{1, 2}));
    EXPECT_EQ(cam->viewOffset, (Vec2{}));
}

TEST(DottedLine, DotsFollowThePolylineAcrossCorners) {
    Runtime rt;
    SceneObject* parent = rt.create("Swing");
    parent->setPosition(Vec2{10, 0});
    auto* line = parent->add<DottedLine>();
    line->points = {{0, 0}, {1, 0}, {1, 1.5f}};  // local: moves with the object
    line->spacing = 0.4f;
    // The polyline is 1 + 1.5 = 2.5 long, so dots fall at 0, 0.4, 0.8 and so on up to 2.4, seven
    // in all. The one at 1.2 lies 0.2 past the corner, and the parent adds 10 to each x.
    std::vector<Vec2> dots = line->dotPositions();
    std::vector<Vec2> want = {{10, 0},    {10.4f, 0}, {10.8f, 0}, {11, 0.2f},
                              {11, 0.6f}, {11, 1.0f}, {11, 1.4f}};
    ASSERT_EQ(dots.size(), want.size());
    for (size_t i = 0; i < dots.size(); ++i) expectNear(dots[i], want[i]);

    DrawList list;
    line->draw(list);
    EXPECT_EQ(list.items().size(), want.size());
    // With a dash length set, the output goes to lines instead of items. The third dash starts at
    // 0.8 and ends at 1.1: 0.2 to the corner, then 0.1 up, which takes three points.
    line->dashLength = 0.3f;  // the third dash turns the corner
    list.clear();
    line->draw(list);
    ASSERT_EQ(list.lines().size(), want.size());
    ASSERT_EQ(list.lines()[2].points.size(), 3u);
    expectNear(list.lines()[2].points[1], {11, 0});
    expectNear(list.lines()[2].points[2], {11, 0.1f});

    // Between two world points, on a child of the given parent.
    DottedLine* b = DottedLine::between(*parent, {0, 0}, {0, 1});
    EXPECT_EQ(b->object().parent(), parent);
    EXPECT_EQ(b->dotPositions().size(), 5u);  // spacing 0.25: 0, .25, .5, .75, 1
    line->spacing = 0;
    EXPECT_TRUE(line->dotPositions().empty()) << "a zero spacing draws nothing, never hangs";
}
