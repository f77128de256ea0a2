// Window shapes: the game area a window of any shape gets, the bars around it, and the safe
// insets the interface keeps clear of.

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/sdl_window.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"

namespace {

// A window size, then the game area expected in it: its size and the offset of its top left
// corner, all in pixels. A window narrower than 4:3 keeps its width, so 1000x1000 gives a height
// of 750 and an offset of 125. One wider than 21:9 keeps its height, so 3840x1080 gives a width of
// 1080 * 21 / 9 = 2520 and an offset of 660.
struct Shape {
    int windowW, windowH;
    int areaW, areaH, areaX, areaY;
};
// GoogleTest finds this through the argument's namespace, so it has to stay beside Shape. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.windowW << "x" << s.windowH;
}

class GameArea : public ::testing::TestWithParam<Shape> {
  protected:
    // Screen is shared by the whole process. Putting it back here, not at the end of a test, also
    // covers a test that stops at a failed assertion.
    void TearDown() override {
        eng::Screen::setSize(1280, 720);
        eng::Screen::setSafeInsets({});
    }
};

TEST_P(GameArea, KeepsBetweenFourByThreeAndTwentyOneByNineCentred) {
    const Shape& s = GetParam();
    eng::Screen::setSize(s.windowW, s.windowH);
    EXPECT_EQ(eng::Screen::windowWidth(), s.windowW);
    EXPECT_EQ(eng::Screen::windowHeight(), s.windowH);
    EXPECT_EQ(eng::Screen::width(), s.areaW);
    EXPECT_EQ(eng::Screen::height(), s.areaH);
    EXPECT_EQ(eng::Screen::areaX(), s.areaX);
    EXPECT_EQ(eng::Screen::areaY(), s.areaY);
}

// The 1x1 window is the lower limit: three quarters of a pixel must come out as 1, not as an empty
// area.
INSTANTIATE_TEST_SUITE_P(
    Shapes, GameArea,
    ::testing::Values(Shape{1280, 720, 1280, 720, 0, 0},      // desktop: no bars
                      Shape{2400, 1080, 2400, 1080, 0, 0},    // a 20:9 phone
                      Shape{1024, 768, 1024, 768, 0, 0},      // exactly 4:3
                      Shape{2520, 1080, 2520, 1080, 0, 0},    // exactly 21:9
                      Shape{1000, 1000, 1000, 750, 0, 125},   // square: bars above and below
                      Shape{720, 1280, 720, 540, 0, 370},     // portrait phone
                      Shape{3840, 1080, 2520, 1080, 660, 0},  // 32:9 monitor: bars at the sides
                      Shape{1, 1, 1, 1, 0, 0}));

// Runs once, outside the list of shapes, and borrows the fixture only for its TearDown; there is
// no parameter, so GetParam must not be called here.
TEST_F(GameArea, BarsAreBlackAndNothingIsDrawnOnThem) {
    eng::CameraView view;
    // The view has the size of the game area, while the picture below is asked for at the window's
    // 1000x1000. The difference of 250 rows makes two bars of 125.
    view.screenWidth = 1000;
    view.screenHeight = 750;
    // Blue behind, red in front and black bars: the colour of a wrong pixel tells which of them
    // ended up there.
    view.background = {0, 0, 1, 1};
    eng::DrawList list;
    eng::DrawItem big;  // a red quad far larger than the view
    big.space = eng::DrawSpace::Screen;
    big.center = {500, 375};
    big.size = {4000, 4000};
    big.tint = {1, 0, 0, 1};
    list.add(big);
    SDL_Surface* shot = eng::renderToSurface(list, view, 1000, 1000);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->w, 1000);
    ASSERT_EQ(shot->h, 1000);
    auto pixel = [&](int x, int y) {
        // The pitch is in bytes and a pixel takes four, so a quarter of it is the step from row to
        // row, which may be more than the width. The mask drops the top byte and leaves the
        // colour.
        return static_cast<const Uint32*>(shot->pixels)[y * (shot->pitch / 4) + x] & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(500, 10), 0x000000u) << "top bar";
    EXPECT_EQ(pixel(500, 124), 0x000000u) << "top bar's last row";
    EXPECT_EQ(pixel(500, 125), 0xFF0000u) << "the game area's first row";
    // The area covers rows 125 to 125 + 750 - 1 = 874, so checking both sides of each border
    // catches a shift by one row.
    EXPECT_EQ(pixel(500, 874), 0xFF0000u) << "the game area's last row";
    EXPECT_EQ(pixel(500, 875), 0x000000u) << "bottom bar";
    SDL_FreeSurface(shot);
}

struct Insets {
    const char* what;
    int windowW, windowH;
    eng::SafeInsets window;  // what the system covers, in window pixels
    eng::SafeInsets area;    // what is left of it inside the game area
};
void PrintTo(const Insets& c, std::ostream* os) {
    *os << c.what;
}

class SafeArea : public ::testing::TestWithParam<Insets> {
  protected:
    void TearDown() override {
        eng::Screen::setSize(1280, 720);
        eng::Screen::setSafeInsets({});
    }
};

TEST_P(SafeArea, InsetsCountFromTheGameAreaAndNeverCoverIt) {
    const Insets& c = GetParam();
    eng::Screen::setSize(c.windowW, c.windowH);
    // Insets come in window pixels and a bar uses them up first: with 125 pixels of bar above, a
    // status bar of 150 leaves 25, and one of 60 leaves none.
    eng::Screen::setSafeInsets(c.window);
    const eng::SafeInsets got = eng::Screen::safeInsets();
    EXPECT_EQ(got.left, c.area.left);
    EXPECT_EQ(got.top, c.area.top);
    EXPECT_EQ(got.right, c.area.right);
    EXPECT_EQ(got.bottom, c.area.bottom);
    // Strictly less, so some of the area is left even when insets meet: 700 from each side of a
    // 1280 wide window is held to 639 each, which leaves 2 pixels.
    EXPECT_LT(got.left + got.right, eng::Screen::width());
    EXPECT_LT(got.top + got.bottom, eng::Screen::height());
}

INSTANTIATE_TEST_SUITE_P(
    Phones, SafeArea,
    ::testing::Values(Insets{"none", 2400, 1080, {}, {}},
                      Insets{"notch on the left", 2400, 1080, {90, 0, 0, 0}, {90, 0, 0, 0}},
                      Insets{"gesture bar below", 2400, 1080, {0, 0, 0, 48}, {0, 0, 0, 48}},
                      Insets{"negative is none", 2400, 1080, {-5, -5, 0, 0}, {}},
                      // The bars of a square window already keep 125 pixels clear above.
                      Insets{"status bar over a bar", 1000, 1000, {0, 60, 0, 0}, {}},
                      Insets{"status bar past a bar", 1000, 1000, {0, 150, 0, 0}, {0, 25, 0, 0}},
                      Insets{"meeting insets", 1280, 720, {700, 0, 700, 0}, {639, 0, 639, 0}}));

TEST(SafeAreaFromDisplay, IsWhatLiesOutsideTheUsableBoundsInPixels) {
    // The rectangles are in points and the result in pixels. A usable width of 760 in a window of
    // 800 leaves 40 points on the right, which at 3 pixels per point is 120.
    struct Case {
        SDL_Rect window, usable;
        float pixelsPerPoint;
        eng::SafeInsets want;
    };
    const Case cases[] = {
        {{0, 0, 800, 400}, {0, 0, 800, 400}, 1, {}},
        {{0, 0, 800, 400}, {0, 24, 800, 376}, 1, {0, 24, 0, 0}},    // status bar
        {{0, 0, 800, 400}, {0, 0, 760, 400}, 3, {0, 0, 120, 0}},    // navigation bar, 3x
        {{0, 0, 800, 400}, {40, 0, 720, 380}, 2, {80, 0, 80, 40}},  // both sides and below
        {{100, 0, 400, 400}, {0, 0, 800, 400}, 1, {}},  // a window inside the usable part
    };
    // In the last case the usable part reaches 100 points past the window on the left and 300 on
    // the right. Such a surplus must count as 0, not as a negative inset.
    for (const Case& c : cases) {
        const eng::SafeInsets got =
            eng::SdlWindow::insetsOutside(c.window, c.usable, c.pixelsPerPoint);
        EXPECT_EQ(got, c.want) << "usable " << c.usable.x << "," << c.usable.y << " " << c.usable.w
                               << "x" << c.usable.h;
    }
}

}  // namespace
