// The keyboard and gamepad focus: which control an arrow leads to, what a panel shuts out,
// Enter pressing, and a tap taking the focus away.

#include "engine/ui/ui_focus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/ui.h"
#include "tests/support/fresh_engine.h"

namespace {

using eng::NavDirection;
using eng::ScreenRect;

TEST(FocusNeighbour, FollowsRowsAndColumnsBeforeDiagonals) {
    // 0 1 2      row of three, 3 under 0, 4 under 2 but lower, 5 far right and a bit up
    // 3   4 5    (3 → right is 4: nearer, though lower)
    const std::vector<ScreenRect> r = {{0, 0, 10, 10},   {100, 0, 10, 10},   {200, 0, 10, 10},
                                       {0, 100, 10, 10}, {200, 140, 10, 10}, {400, 90, 10, 10}};
    struct Case {
        size_t from;
        NavDirection dir;
        std::optional<size_t> to;
    } cases[] = {
        {0, NavDirection::Right, 1}, {1, NavDirection::Right, 2}, {2, NavDirection::Right, 5},
        {0, NavDirection::Down, 3},  {1, NavDirection::Down, 3},  {2, NavDirection::Down, 4},
        {3, NavDirection::Up, 0},    {3, NavDirection::Right, 4}, {4, NavDirection::Left, 3},
        {0, NavDirection::Left, {}}, {0, NavDirection::Up, {}},   {5, NavDirection::Right, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::focusNeighbour(r, c.from, c.dir), c.to)
            << "from " << c.from << " dir " << int(c.dir);
    EXPECT_EQ(eng::focusStart(r, {190, 20}), 2u);
    EXPECT_EQ(eng::focusStart({}, {0, 0}), std::nullopt);
}

class UiFocus : public FreshEngine {
  protected:
    void SetUp() override {
        eng::Screen::setSize(1920, 1080);
        canvas = rt.create("Canvas");
        canvas->add<eng::UiCanvas>();
    }
    eng::UiButton& button(eng::SceneObject* parent, const std::string& name, eng::Vec2 offset) {
        eng::SceneObject* o = parent->addChild(name);
        auto* r = o->add<eng::UiRect>();
        r->size = {100, 60};
        r->offset = offset;
        o->add<eng::UiImage>();
        auto* b = o->add<eng::UiButton>();
        b->onClick = name;
        eng::UiActions::bind(name, [this, name] { clicks.push_back(name); });
        return *b;
    }
    void press(const char* button) {
        eng::Input& in = eng::Input::get();
        in.setButton(button, true, eng::InputSource::Keyboard);
        frame();
        in.setButton(button, false, eng::InputSource::Keyboard);
        frame();
    }
    void frame() {
        eng::Input::get().beginFrame();
        rt.frame(1.f / 60);
    }
    std::string focused() {
        eng::UiPressable* f = eng::UiInput::ensure().focused();
        return f ? f->object().name() : "";
    }

    eng::Runtime rt;
    eng::SceneObject* canvas = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(UiFocus, ArrowsMoveEnterPressesAndAPanelShutsOutWhatItCovers) {
    button(canvas, "Left", {-300, 0});
    button(canvas, "Middle", {0, 0});
    button(canvas, "Right", {300, 0});
    button(canvas, "PlayOnly", {0, 300}).focusable = false;
    frame();
    EXPECT_EQ(focused(), "");
    press("Submit");  // nothing focused yet: nothing pressed
    EXPECT_TRUE(clicks.empty());
    press("NavRight");  // the first arrow only shows the focus, nearest the centre
    EXPECT_EQ(focused(), "Middle");
    EXPECT_TRUE(canvas->find("Middle")->get<eng::UiButton>()->isFocused());
    press("NavRight");
    EXPECT_EQ(focused(), "Right");
    EXPECT_FALSE(canvas->find("Middle")->get<eng::UiButton>()->isFocused());
    press("NavDown");  // only the unfocusable button lies below
    EXPECT_EQ(focused(), "Right");
    press("Submit");
    EXPECT_EQ(clicks, std::vector<std::string>{"Right"});

    // A dialog over the right half: its button is all the focus reaches on that side.
    eng::SceneObject* panel = canvas->addChild("Panel");
    auto* pr = panel->add<eng::UiRect>();
    pr->size = {500, 400};
    pr->offset = {300, 0};
    panel->add<eng::UiImage>();
    button(panel, "Ok", {0, 100});
    frame();
    EXPECT_EQ(focused(), "");  // the focused control is covered now
    press("NavLeft");          // shows the focus again, nearest the centre
    EXPECT_EQ(focused(), "Middle");
    press("NavLeft");
    EXPECT_EQ(focused(), "Left");
    press("NavRight");
    press("NavRight");  // past Middle, the covered button is skipped for the dialog's
    EXPECT_EQ(focused(), "Ok");

    // A tap takes the focus away.
    eng::Input::get().touch(-1, eng::Touch::Phase::Began, {10, 10});
    frame();
    EXPECT_EQ(focused(), "");
}

}  // namespace
