// Every button of every menu screen and dialog can be reached with the arrows from where the
// focus starts: a player with a keyboard or a gamepad is never stuck behind one.

#include <algorithm>
#include <set>

#include "engine/ui/ui_focus.h"
#include "tests/game/menus/menu_fixture.h"

namespace {

// The names of the controls the focus may reach now, and of those the arrows lead to.
std::pair<std::set<std::string>, std::set<std::string>> reach() {
    const eng::FocusTargets t = eng::focusTargets();
    std::set<std::string> all, reached;
    for (eng::UiPressable* c : t.controls) all.insert(c->object().name());
    if (auto start =
            eng::focusStart(t.rects, {eng::Screen::width() / 2.f, eng::Screen::height() / 2.f}))
        for (size_t i : eng::focusReach(t.rects, *start))
            reached.insert(t.controls[i]->object().name());
    return {all, reached};
}

struct Screen {
    const char* recipe;
    const char* open;  // a button clicked first, or "Back": the dialog it opens
    std::set<std::string> expected;
};
void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.recipe << " " << s.open;
}

class KeyboardReach : public MenuTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(KeyboardReach, EveryButtonIsReachedWithTheArrows) {
    eng::Prefs::current().setInt("UNBLOCK_LEVEL_", 32);
    eng::Prefs::current().setInt("Coin_", 700);
    start(GetParam().recipe);
    runFor(1.5);  // past the screens' entrances
    if (std::string open = GetParam().open; open == "Back") {
        pressBack();
    } else if (!open.empty()) {
        ASSERT_TRUE(eng::ui::clickByName(open));
        frame();
    }
    const auto [all, reached] = reach();
    EXPECT_EQ(all, GetParam().expected);
    EXPECT_EQ(reached, all);
}

std::set<std::string> levelButtonsAnd(std::set<std::string> more) {
    for (int level = 1; level <= 32; ++level) more.insert("ButtonLevel" + std::to_string(level));
    return more;
}

INSTANTIATE_TEST_SUITE_P(
    Menus, KeyboardReach,
    ::testing::Values(
        Screen{"MainMenuScreen", "", {"ButtonPlay", "ButtonPrivacy", "ButtonSettings"}},
        Screen{"MainMenuScreen",
               "ButtonSettings",
               {"ToggleMusic", "ToggleSound", "ToggleFullscreen", "ToggleLeftHanded",
                "ButtonTouchSizeDown", "ButtonTouchSizeUp", "ButtonTouchOpacityDown",
                "ButtonTouchOpacityUp", "ButtonCloseSettings"}},
        Screen{"MainMenuScreen", "Back", {"ButtonYes", "ButtonNo"}},
        Screen{"MapScreen", "", levelButtonsAnd({"ButtonBack", "ButtonShop", "ButtonNewest"})},
        Screen{"MapScreen",
               "ButtonShop",
               {"ButtonExitShop", "ButtonBuy1", "ButtonBuy2", "ButtonBuy3", "ButtonBuy4"}}));

}  // namespace

namespace {

// Walking the level buttons with the arrows brings each one's island into view.
TEST_F(MenuTest, TheMapFollowsTheFocusAcrossTheWorlds) {
    eng::Prefs::current().setInt("UNBLOCK_LEVEL_", 32);
    start("MapScreen");
    runFor(1.5);
    eng::Input& in = eng::Input::get();
    const float startX = find("Main Camera")->position().x;
    float furthest = startX;  // the map opens over the newest world, the last
    for (int i = 0; i < 60; ++i) {
        in.setButton("NavLeft", true, eng::InputSource::Keyboard);
        frame();
        in.setButton("NavLeft", false, eng::InputSource::Keyboard);
        frame();
        furthest = std::min(furthest, find("Main Camera")->position().x);
    }
    eng::UiPressable* focused = eng::UiInput::ensure().focused();
    ASSERT_TRUE(focused);
    EXPECT_LT(furthest, startX - 32) << "the camera stayed over the last worlds";
    const eng::ScreenRect r = *focused->object().get<eng::UiRect>()->screenRect();
    EXPECT_TRUE(r.x >= 0 && r.x + r.w <= eng::Screen::width()) << focused->object().name();
}

}  // namespace
