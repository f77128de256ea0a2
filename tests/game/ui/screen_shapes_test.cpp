// The level's interface at every window shape a player may have, and with what a phone's
// system covers of it: the HUD's boxes, the pause button and the touch controls stay inside the
// game area's safe part and apart from each other.

#include <vector>

#include "engine/render/screen.h"
#include "tests/game/ui/ingame_fixture.h"

namespace {

struct Shape {
    int width, height;
    eng::SafeInsets insets{};
};
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.width << "x" << s.height << " insets " << s.insets.left << "," << s.insets.top << ","
        << s.insets.right << "," << s.insets.bottom;
}

bool overlap(const eng::ScreenRect& a, const eng::ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class ScreenShapes : public InGameTest, public ::testing::WithParamInterface<Shape> {
  protected:
    void TearDown() override {
        eng::Screen::setSafeInsets({});
        InGameTest::TearDown();
    }
};

TEST_P(ScreenShapes, TheHudAndTheControlsStayOnScreenAndApart) {
    eng::Screen::setSize(GetParam().width, GetParam().height);
    eng::Screen::setSafeInsets(GetParam().insets);
    const eng::SafeInsets safe = eng::Screen::safeInsets();
    const int right = eng::Screen::width() - safe.right;
    const int bottom = eng::Screen::height() - safe.bottom;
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
        EXPECT_TRUE(r->x >= safe.left && r->y >= safe.top && r->x + r->w <= right &&
                    r->y + r->h <= bottom)
            << p << " leaves the safe part of the screen";
        rects.push_back(*r);
    }
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(overlap(rects[i], rects[j])) << parts[i] << " overlaps " << parts[j];
}

INSTANTIATE_TEST_SUITE_P(Hud, ScreenShapes,
                         ::testing::Values(Shape{1280, 720}, Shape{2400, 1080}, Shape{1024, 768},
                                           Shape{1000, 1000}, Shape{720, 1280}, Shape{480, 480},
                                           // a notch on the left, a gesture bar below
                                           Shape{2400, 1080, {110, 0, 0, 60}},
                                           // the phone turned the other way
                                           Shape{2400, 1080, {0, 0, 110, 60}},
                                           // a status bar over a tablet's top
                                           Shape{1024, 768, {0, 48, 0, 0}}));

}  // namespace
