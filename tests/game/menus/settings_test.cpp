// The settings panel from the main menu: every choice is kept for the next launch and takes
// effect at once, and Back closes the panel without reaching the menu below it.

#include "engine/platform/system_actions.h"
#include "game/progress/GameSettings.h"
#include "game/ui/SettingsPanel.h"
#include "tests/game/menus/menu_fixture.h"

namespace {

// Works the panel through its buttons and reads results back from its texts and toggles, so a test
// sees what the player sees. The sound switches are static and survive the runtime, which is why
// both TearDown and relaunch set them by hand.
class SettingsTest : public MenuTest {
  protected:
    void TearDown() override {
        SoundEngine::m_isSoundMusic = SoundEngine::m_isSoundSFX = true;
        MenuTest::TearDown();
    }
    // A failed ASSERT here leaves this helper but not the calling test, which goes on to its next
    // line.
    void open() {
        ASSERT_TRUE(eng::ui::clickByName("ButtonSettings"));
        frame();
        ASSERT_TRUE(active("MenuCanvas/SettingsPanel/Panel"));
    }
    std::string shown(const char* name) {
        return text("MenuCanvas/SettingsPanel/Panel/" + std::string(name));
    }
    bool on(const char* name) {
        return find("MenuCanvas/SettingsPanel/Panel/" + std::string(name))
            ->get<eng::UiToggle>()
            ->isOn;
    }
    // A new launch: the class-wide switches start as a fresh process has them, and the
    // start-up reads them from the store.
    void relaunch() {
        // The order matters: the old runtime goes first, then the switches return to true, so a
        // false seen afterwards can come from the store and not from memory. They are loaded
        // before the new menu starts.
        rt.reset();
        SoundEngine::m_isSoundMusic = SoundEngine::m_isSoundSFX = true;
        eng::SystemActions::reset();
        SoundEngine::loadSwitches();
        rt = std::make_unique<eng::Runtime>();
        start("MainMenuScreen");
    }
};

TEST_F(SettingsTest, EveryChoiceIsKeptForTheNextLaunch) {
    start("MainMenuScreen");
    open();
    EXPECT_EQ(shown("TextTouchSize"), "100%");
    // Two presses take the touch size from 100% to 120%, and one press brings the opacity to 40%.
    for (const char* b : {"ToggleMusic", "ToggleSound", "ToggleFullscreen", "ToggleLeftHanded",
                          "ButtonTouchSizeUp", "ButtonTouchSizeUp", "ButtonTouchOpacityDown"})
        ASSERT_TRUE(eng::ui::clickByName(b)) << b;
    EXPECT_FALSE(SoundEngine::m_isSoundMusic);
    EXPECT_FALSE(SoundEngine::m_isSoundSFX);
    EXPECT_TRUE(eng::SystemActions::fullscreen());
    EXPECT_EQ(shown("TextTouchSize"), "120%");
    EXPECT_EQ(shown("TextTouchOpacity"), "40%");

    relaunch();
    EXPECT_FALSE(SoundEngine::m_isSoundMusic);
    EXPECT_FALSE(SoundEngine::m_isSoundSFX);
    open();
    // The toggles belong to a newly built panel, so their state shows that it was filled from the
    // kept choices.
    EXPECT_FALSE(on("ToggleMusic"));
    EXPECT_TRUE(on("ToggleFullscreen"));
    EXPECT_TRUE(on("ToggleLeftHanded"));
    EXPECT_EQ(shown("TextTouchSize"), "120%");
    EXPECT_EQ(shown("TextTouchOpacity"), "40%");
    EXPECT_NE(shown("TextKeys").find("Jump: Space"), std::string::npos) << shown("TextKeys");
}

TEST_F(SettingsTest, StepsStopAtTheirLimitsAndOddStoredValuesAreClamped) {
    // Both values are stored before the menu starts, so the panel meets them when it first reads
    // its settings: 0 is shown as 60% and 1000 as 100%.
    eng::Prefs::current().setInt(std::string(GameSettings::kTouchSizeKey), 0);
    eng::Prefs::current().setInt(std::string(GameSettings::kTouchOpacityKey), 1000);
    start("MainMenuScreen");
    open();
    EXPECT_EQ(shown("TextTouchSize"), "60%");
    EXPECT_EQ(shown("TextTouchOpacity"), "100%");
    // Both values already stand at a limit, so a further step in the same direction must leave the
    // texts unchanged.
    ASSERT_TRUE(eng::ui::clickByName("ButtonTouchSizeDown"));
    ASSERT_TRUE(eng::ui::clickByName("ButtonTouchOpacityUp"));
    EXPECT_EQ(shown("TextTouchSize"), "60%");
    EXPECT_EQ(shown("TextTouchOpacity"), "100%");
}

TEST_F(SettingsTest, BackClosesTheSettingsOnlyThenAsksBeforeQuitting) {
    start("MainMenuScreen");
    open();
    pressBack();
    EXPECT_FALSE(active("MenuCanvas/SettingsPanel/Panel"));
    EXPECT_FALSE(active("MenuCanvas/QuitPanel"));
    // pressBack also releases the key and runs a frame, so this is a new press; with the panel
    // closed it now reaches the menu.
    pressBack();
    EXPECT_TRUE(active("MenuCanvas/QuitPanel"));
}

}  // namespace
