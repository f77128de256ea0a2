// The level's interface at every window shape a player may have: the HUD's boxes, the pause
// button and the touch controls stay on the screen and apart from each other.

#include <vector>

#include "engine/render/screen.h"
#include "tests/game/ui/ingame_fixture.h"

namespace {

struct Shape {
    int width, height;
};
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

bool overlap(const eng::ScreenRect& a, const eng::ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class ScreenShapes : public InGameTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(ScreenShapes, TheHudAndTheControlsStayOnScreenAndApart) {
    eng::Screen::setSize(GetParam().width, GetParam().height);
    GUIInGame& gui = start();
    gui.SetGun(3);  // the attack button shows
    rt->frame(kDt);
    const std::vector<std::string> parts = {"PanelUI/CoinInfo",
                                            "PanelUI/GunInfo",
                                            "PanelUI/LevelInfo",
                                            "PanelUI/TimeInfo",
                                            "PanelUI/ButtonPause",
                                            "PanelUI/VirtualControls/Joystick",
                                            "PanelUI/VirtualControls/ButtonJump",
                                            "PanelUI/BTN_ATTACK"};
    std::vector<eng::ScreenRect> rects;
    for (const std::string& p : parts) {
        eng::SceneObject* o = find(p);
        ASSERT_TRUE(o && o->activeInHierarchy()) << p;
        auto r = o->get<eng::UiRect>()->screenRect();
        ASSERT_TRUE(r) << p;
        EXPECT_TRUE(r->x >= 0 && r->y >= 0 && r->x + r->w <= GetParam().width &&
                    r->y + r->h <= GetParam().height)
            << p << " leaves the screen";
        rects.push_back(*r);
    }
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(overlap(rects[i], rects[j])) << parts[i] << " overlaps " << parts[j];
}

INSTANTIATE_TEST_SUITE_P(Hud, ScreenShapes,
                         ::testing::Values(Shape{1280, 720}, Shape{2400, 1080}, Shape{1024, 768},
                                           Shape{1000, 1000}, Shape{720, 1280}, Shape{480, 480}));

}  // namespace
