// The level's on-screen controls as the player set them: size, opacity and side, at the
// start of a level and again as soon as the settings panel changes them.

#include "engine/input/virtual_controls/virtual_control.h"
#include "game/progress/GameSettings.h"
#include "game/ui/SettingsPanel.h"
#include "tests/game/ui/ingame_fixture.h"

namespace {

struct Placed {
    eng::Vec2 anchor, size, offset;
    float opacity;
};

class TouchLayoutTest : public InGameTest {
  protected:
    Placed placed(const std::string& path) {
        eng::SceneObject* o = find(path);
        EXPECT_TRUE(o) << path;
        if (!o) return {};
        const eng::UiRect* r = o->get<eng::UiRect>();
        return {r->anchorMin, r->size, r->offset, o->get<eng::VirtualControl>()->opacity};
    }
};

TEST_F(TouchLayoutTest, ALevelStartsWithTheKeptLayoutAndFollowsChanges) {
    GameSettings s;
    s.touchSize = 150;
    s.touchOpacity = 80;
    s.leftHanded = true;
    s.save();
    start();
    // The content puts the stick bottom-left at 320 px, 270 px in; the jump button bottom-right.
    const Placed stick = placed("PanelUI/VirtualControls/Joystick");
    EXPECT_EQ(stick.anchor.x, 1.f);
    EXPECT_EQ(stick.size.x, 480.f);
    EXPECT_EQ(stick.offset.x, -405.f);
    EXPECT_FLOAT_EQ(stick.opacity, 0.8f);
    EXPECT_EQ(placed("PanelUI/VirtualControls/ButtonJump").anchor.x, 0.f);
    EXPECT_EQ(placed("PanelUI/BTN_ATTACK").anchor.x, 0.f);

    // Changed from the pause panel: laid out again at once, from the content's places.
    SettingsPanel* panel = SettingsPanel::instance.get();
    ASSERT_TRUE(panel);
    panel->Open();
    ASSERT_TRUE(eng::ui::clickByName("ToggleLeftHanded"));
    panel->ChangeTouchSize(-5);
    const Placed back = placed("PanelUI/VirtualControls/Joystick");
    EXPECT_EQ(back.anchor.x, 0.f);
    EXPECT_EQ(back.size.x, 320.f);
    EXPECT_EQ(back.offset.x, 270.f);
}

}  // namespace
