/*
 * Loads the game's "VirtualControls" recipe, places it on a 2400x1080 screen and plays two thumbs
 * on it. It checks the names and places that the recipe sets, then sends touches through Input and
 * reads back the axis and the button, the way game code would.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/virtual_controls/virtual_controls.h"
#include "engine/input/virtual_controls/virtual_controls_classes.h"
#include "engine/levels/recipe.h"
#include "engine/render/render_classes.h"
#include "engine/render/screen.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_classes.h"

using namespace eng;

// The game's own placement, on a phone-shaped screen: both thumbs reach their controls, and the
// controls never overlap. (Firing is the interface's attack button, shown only with shots.)
TEST(VirtualControlsContent, ThePlacedControlsSteerAndJumpTogether) {
    // The recipe names its components by class, so the classes are registered before it is loaded.
    registerRenderClasses();
    registerUiClasses();
    registerVirtualControlClasses();
    // Input is one instance shared by the whole process; it is reset here and at the end so that
    // no touch or axis passes between tests.
    Input::get().reset();
    Screen::setSize(2400, 1080);
    Runtime rt;
    std::string error;
    SceneObject* proto = Recipes::prototype("VirtualControls", &error);
    ASSERT_NE(proto, nullptr) << error;
    SceneObject* root = rt.instantiate(*proto);
    auto* stick = root->find("Joystick")->get<VirtualJoystick>();
    auto* jump = root->find("ButtonJump")->get<VirtualButton>();
    ASSERT_TRUE(stick && jump);
    EXPECT_EQ(stick->horizontalAxis, "Horizontal");
    EXPECT_EQ(jump->buttonName, "Jump");
    ASSERT_TRUE(stick->knob);

    ScreenRect s = *stick->hitRect(), j = *jump->hitRect();
    auto overlap = [](ScreenRect a, ScreenRect b) {
        // Strict comparisons: areas that only share an edge do not count as overlapping.
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    EXPECT_FALSE(overlap(s, j));
    EXPECT_LT(s.center().x, 2400 / 2);
    EXPECT_GT(j.center().x, 2400 / 2);

    Input& in = Input::get();
    in.beginFrame();
    rt.frame(1.f / 60);
    // Ten pixels inside the right edge, so the touch still hits the stick while lying far enough
    // out for full tilt.
    in.touch(1, Touch::Phase::Began, s.center() + Vec2{s.w / 2 - 10, 0});
    in.touch(2, Touch::Phase::Began, j.center());
    in.beginFrame();
    rt.frame(1.f / 60);
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 1);
    EXPECT_TRUE(in.pressed("Jump"));
    Input::get().reset();
}
