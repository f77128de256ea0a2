// What the canvas draws: where aligned text lands and how controls that cannot be pressed look.
// A made-up font of 4-pixel glyphs advancing 5 keeps the arithmetic visible.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/core.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/ui/ui.h"

namespace {

class UiDraw : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Screen::setSize(1920, 1080);  // the reference size: one pixel per pixel
        eng::BitmapFont font;
        font.name = kFont;
        font.lineHeight = 8;
        // Letters are 4 wide and advance 5, which leaves a gap of one pixel: two letters cover 5 +
        // 4 = 9 pixels.
        for (char32_t c : std::u32string(U"ACDELMOPTWv0123456789-"))
            font.glyphs[c] = eng::Glyph{0, 0, 4, 8, 5};
        // A space moves the pen by 5 but has no size, so it shifts its neighbours without adding
        // ink.
        font.glyphs[U' '] = eng::Glyph{0, 0, 0, 0, 5};
        eng::Fonts::add(kFont, font);
        canvas = rt.create("Canvas");
        canvas->add<eng::UiCanvas>();
    }
    // The font table is reached through static calls and not owned by the fixture, so it is
    // emptied here to keep the test font from later tests.
    void TearDown() override { eng::Fonts::clear(); }

    // A text of size 8 (one screen pixel per font pixel) in a 200-pixel-wide rect.
    eng::UiText& text(const std::string& value, eng::UiTextAlign align) {
        eng::SceneObject* o = canvas->addChild("Text");
        o->add<eng::UiRect>()->size = {200, 40};
        auto* t = o->add<eng::UiText>();
        t->text = value;
        t->font = kFont;
        t->size = 8;
        t->align = align;
        // The reference is valid until the text's object is destroyed.
        return *t;
    }
    // Collects what the canvas draws right now into a new list, without running a frame, so a test
    // sees changes made just before the call.
    eng::DrawList draw() {
        eng::DrawList list;
        canvas->get<eng::UiCanvas>()->draw(list);
        return list;
    }
    // Left and right edges of the glyphs drawn on the line whose top is nearest `y`.
    static std::pair<float, float> inkOfRow(const eng::DrawList& list, float y) {
        // The limits start inverted, so a row without glyphs returns 1e9 and -1e9, which fails the
        // edge checks.
        float lo = 1e9f, hi = -1e9f;
        for (const eng::DrawItem& i : list.items()) {
            // Glyphs within two pixels of the given height count as the same row.
            if (std::abs(i.center.y - y) > 2) continue;
            lo = std::min(lo, i.center.x - i.size.x / 2);
            hi = std::max(hi, i.center.x + i.size.x / 2);
        }
        return {lo, hi};
    }

    static constexpr const char* kFont = "test_font";
    eng::Runtime rt;
    eng::SceneObject* canvas = nullptr;
};

TEST_F(UiDraw, CentredAndRightAlignedTextPlacesItsVisibleGlyphs) {
    // The rect spans x 860 ... 1060 (centred on the screen's 960).
    struct Case {
        std::string value;
        eng::UiTextAlign align;
        float left, right;  // the ink expected on the first line
    };
    // The ink of "CO" is 9 wide. Centred, it reaches 4.5 to either side of 960; right-aligned, it
    // starts at 1060 - 9 = 1051; on the left, two leading spaces move it from 860 to 870. Spaces
    // at the outer ends do not shift centred or right-aligned ink.
    const Case cases[] = {
        {"CO", eng::UiTextAlign::Center, 955.5f, 964.5f},
        {"CO ", eng::UiTextAlign::Center, 955.5f, 964.5f},
        {"  CO  ", eng::UiTextAlign::Center, 955.5f, 964.5f},
        {"CO   ", eng::UiTextAlign::Right, 1051, 1060},
        {"  CO", eng::UiTextAlign::Left, 870, 879},  // left: leading spaces indent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.value + "\"");
        eng::UiText& t = text(c.value, c.align);
        const eng::DrawList list = draw();
        // The text is removed and a frame of zero length run before the next case, so that its
        // canvas holds one text. The list was filled earlier and is still read below, but t must
        // not be used after this.
        rt.destroy(&t.object());
        rt.frame(0);
        ASSERT_FALSE(list.items().empty());
        const float y = list.items().front().center.y;
        auto [lo, hi] = inkOfRow(list, y);
        EXPECT_FLOAT_EQ(lo, c.left);
        EXPECT_FLOAT_EQ(hi, c.right);
    }
}

TEST_F(UiDraw, EachCentredLineSitsOnTheMiddleByItsOwnGlyphs) {
    // The first line ends in a space. Counting its advance of 5 would push the visible letters 2.5
    // pixels left of the middle.
    text("COMPLETED \nLEvEL 1-1", eng::UiTextAlign::Center);
    const eng::DrawList list = draw();
    const float firstRow = list.items().front().center.y;
    const float secondRow = list.items().back().center.y;
    // The rows must be more than 4 apart, twice the tolerance of inkOfRow, or one row's glyphs
    // could be counted in the other.
    ASSERT_GT(secondRow - firstRow, 4);
    for (float row : {firstRow, secondRow}) {
        auto [lo, hi] = inkOfRow(list, row);
        EXPECT_FLOAT_EQ((lo + hi) / 2, 960) << "row at " << row;
    }
}

TEST_F(UiDraw, AControlThatCannotBePressedLooksSoWithEverythingOnIt) {
    eng::SceneObject* button = canvas->addChild("Button");
    button->add<eng::UiRect>();
    auto* look = button->add<eng::UiImage>();
    look->color = {1, 1, 1, 1};
    auto* press = button->add<eng::UiButton>();
    press->disabledColor = {0.5f, 0.5f, 0.5f, 0.4f};
    eng::SceneObject* caption = button->addChild("Caption");
    caption->add<eng::UiRect>();
    auto* t = caption->add<eng::UiText>();
    t->text = "WATCH";
    t->font = kFont;
    // Pure red tells multiplying from replacing: a replaced colour would show 0.5 in green and
    // blue, a multiplied one keeps them at 0.
    t->color = {1, 0, 0, 1};

    for (bool interactable : {true, false}) {
        SCOPED_TRACE(interactable);
        press->interactable = interactable;
        const eng::DrawList list = draw();
        ASSERT_GE(list.items().size(), 2u);
        // This relies on draw order: the button's image comes first and the caption, its child,
        // puts its glyphs last.
        const eng::Color image = list.items().front().tint;
        const eng::Color glyph = list.items().back().tint;
        if (interactable) {
            EXPECT_EQ(image, (eng::Color{1, 1, 1, 1}));
            EXPECT_EQ(glyph, (eng::Color{1, 0, 0, 1}));
        } else {
            EXPECT_EQ(image, (eng::Color{0.5f, 0.5f, 0.5f, 0.4f}));
            EXPECT_EQ(glyph, (eng::Color{0.5f, 0, 0, 0.4f})) << "the caption is dimmed too";
        }
    }
}

}  // namespace
