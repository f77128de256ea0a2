/*
 * Feeds hand-made SDL events, binding files and gamepad mapping files to SdlInput and checks what
 * the game then reads from Input: axes, actions, keys and touches. An event goes through
 * SdlInput::handle into the shared Input object, beginFrame starts a new frame, and the test asks
 * for the result by name or finger id. Input and the key bindings belong to the whole process, so
 * SetUp resets both before a test. Screen size is shared too, and the touch test puts it back
 * itself.
 */
#include "engine/platform/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"

namespace {

class SdlInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        in.reset();
        eng::SdlInput::init();
        eng::SdlInput::resetBindings();
    }
    // Handles one event and starts a frame, so every call stands for a frame of its own. The
    // fields not set here stay zero; the key is told by its keysym alone.
    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        eng::SdlInput::handle(e, in);
        in.beginFrame();
    }
    std::string writeFile(const std::string& text) {
        // One file per test: CTest runs the tests of this binary in parallel processes.
        std::string path = ::testing::TempDir() +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                           "_bindings.json";
        // The unnamed stream is closed at the end of this statement, so the text is in the file
        // before a loader opens it.
        std::ofstream(path) << text;
        return path;
    }
    eng::Input& in = eng::Input::get();
};

TEST_F(SdlInputTest, KeysSteerAndOpposedKeysCancel) {
    key(SDLK_LEFT, true);
    EXPECT_EQ(in.axis("Horizontal"), -1.f);
    // Left and D steer in opposite directions and sum to 0. Both stay held, so letting go of Left
    // afterwards leaves D's +1.
    key(SDLK_d, true);
    EXPECT_EQ(in.axis("Horizontal"), 0.f);
    key(SDLK_LEFT, false);
    EXPECT_EQ(in.axis("Horizontal"), 1.f);
    key(SDLK_SPACE, true);
    EXPECT_TRUE(in.pressed("Jump"));
    EXPECT_TRUE(in.keyHeld("Space"));
}

TEST_F(SdlInputTest, BindingsFromASettingsFileReplaceOnlyTheActionsTheyName) {
    ASSERT_TRUE(eng::SdlInput::loadBindings(writeFile(R"({"Jump": ["Z", "Return"]})")));
    // Space jumps by default. The file's list takes the place of the default keys instead of
    // adding to them.
    key(SDLK_SPACE, true);
    EXPECT_FALSE(in.held("Jump"));
    key(SDLK_z, true);
    EXPECT_TRUE(in.held("Jump"));
    key(SDLK_LEFT, true);  // steering kept its keys
    EXPECT_EQ(in.axis("Horizontal"), -1.f);
}

TEST_F(SdlInputTest, ABadBindingsFileChangesNothing) {
    // Well-formed JSON nested 100000 levels deep, on which a loader that calls itself for each
    // level could run out of stack.
    const std::string deep =
        R"({"Jump": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The entry with Fire1 is the telling one: its Jump part is fine by itself, but the unknown
    // key name must make the whole file fail. Had Jump been moved to Z first, Space would no
    // longer work below.
    const std::string texts[] = {"not json",
                                 R"({"Jump": "Z"})",
                                 R"({"Dance": ["Z"]})",
                                 R"({"Jump": ["Z"], "Fire1": ["NoSuchKey"]})",
                                 R"({"Jump": [["Z"]]})",
                                 deep};
    for (const std::string& text : texts) {
        // The deep text is about 200000 characters long, so only its start goes into a failure
        // message.
        SCOPED_TRACE(text.substr(0, 60));
        EXPECT_FALSE(eng::SdlInput::loadBindings(writeFile(text)));
        key(SDLK_SPACE, true);
        EXPECT_TRUE(in.held("Jump"));
        // Without the release Jump would still be held in the next round, and the check there
        // would pass whatever the bindings were.
        key(SDLK_SPACE, false);
    }
    // A folder by the file's name (the game reads it at every start).
    std::string folder = ::testing::TempDir() + "folder_bindings.json";
    // Does not fail if the folder is still there from an earlier run.
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(eng::SdlInput::loadBindings(folder));
    EXPECT_TRUE(eng::Log::contains("Key bindings: cannot read " + folder));
}

// A recording or a device may report any number; the game sees an axis within -1..1.
TEST_F(SdlInputTest, GamepadMappingsForThisSystemAreAddedAndABadFileIsOneLine) {
    struct Case {
        const char* what;
        std::string text;  // empty: no file at all
        int added;
        int logLines;
    };
    // The first text is built with SDL_GetPlatform so that exactly one of its two pads matches
    // wherever the test runs. A missing file is normal and stays silent, while a file without a
    // usable mapping gets one log line.
    const Case cases[] = {
        {"one pad for here, one for elsewhere",
         "# a comment\n"
         "03000000a0b10000c0d1000000000000,Test Pad,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,"
         "platform:" +
             std::string(SDL_GetPlatform()) +
             ",\n"
             "03000000a0b10000c0d2000000000000,Other Pad,a:b0,platform:Nowhere OS,\n",
         1, 1},
        {"no file", "", 0, 0},
        {"not a mappings file", "{\"Jump\": [\"Space\"]}\n\x01\x02 junk", 0, 1},
    };
    for (const Case& c : cases) {
        const std::string path = c.text.empty()
                                     ? ::testing::TempDir() + "no_such_gamecontrollerdb.txt"
                                     : writeFile(c.text);
        eng::Log::clear();
        EXPECT_EQ(eng::SdlInput::loadGamepadMappings(path), c.added) << c.what;
        int lines = 0;
        // Searching backwards from position 0 can match only at the very start, so this adds 1 for
        // each line with that prefix.
        for (const std::string& l : eng::Log::lines()) lines += l.rfind("Gamepad: ", 0) == 0;
        EXPECT_EQ(lines, c.logLines) << c.what;
    }
    // Asks SDL itself whether the mapping arrived, not just what the loader returned. The string
    // belongs to the caller and has to be freed.
    char* mapping = SDL_GameControllerMappingForGUID(
        SDL_JoystickGetGUIDFromString("03000000a0b10000c0d1000000000000"));
    EXPECT_NE(mapping, nullptr);
    SDL_free(mapping);
}

TEST_F(SdlInputTest, AxesFromAnySourceStayWithinOne) {
    // Values out of range go to the nearer end, infinity included. NaN has no nearer end and
    // compares false with everything, so it needs its own answer, 0.
    const struct {
        float given, seen;
    } cases[] = {{3.8e37f, 1}, {-5, -1}, {NAN, 0}, {-INFINITY, -1}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        in.setAxis("Horizontal", c.given, eng::InputSource::Script);
        EXPECT_EQ(in.axis("Horizontal"), c.seen) << c.given;
    }
}

TEST_F(SdlInputTest, StickHasADeadZoneAndFullRange) {
    struct Case {
        int16_t raw;
        float expect;
    } cases[] = {{3000, 0.f}, {32767, 1.f}, {-32768, -1.f}, {int16_t(0.6f * 32767), 0.5f}};
    // 3000 is about 0.09 of full travel and lies in the dead zone. What remains is stretched over
    // 0 to 1: 0.6 of the travel reading 0.5 fits a dead zone of 0.2, as (0.6 - 0.2) / (1 - 0.2) =
    // 0.5. The raw range reaches one further on the negative side, yet must still read -1.
    for (auto c : cases) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
        e.caxis.value = c.raw;
        eng::SdlInput::handle(e, in);
        in.beginFrame();
        EXPECT_NEAR(in.axis("Horizontal"), c.expect, 1e-3) << c.raw;
    }
}

// Down comes from the keys, the d-pad and the stick alike, as the axis "Vertical" (upward), and
// leaves the steering alone.
TEST_F(SdlInputTest, DownFromKeysPadAndStick) {
    key(SDLK_s, true);
    EXPECT_EQ(in.axis("Vertical"), -1.f);
    EXPECT_EQ(in.axis("Horizontal"), 0.f);
    key(SDLK_s, false);
    EXPECT_EQ(in.axis("Vertical"), 0.f);

    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    eng::SdlInput::handle(e, in);
    in.beginFrame();
    EXPECT_EQ(in.axis("Vertical"), -1.f);
    // The same event is sent again with a new type; its button field still says d-pad down.
    e.type = SDL_CONTROLLERBUTTONUP;
    eng::SdlInput::handle(e, in);
    in.beginFrame();
    EXPECT_EQ(in.axis("Vertical"), 0.f);

    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    stick.caxis.value = 32767;  // pushed toward the player: down
    eng::SdlInput::handle(stick, in);
    in.beginFrame();
    // SDL's vertical stick axis grows downward and "Vertical" grows upward, so the sign turns
    // over.
    EXPECT_NEAR(in.axis("Vertical"), -1.f, 1e-3);
    EXPECT_EQ(in.axis("Horizontal"), 0.f);
}

TEST_F(SdlInputTest, FingersArePlacedOnTheScreenInPixels) {
    eng::Screen::setSize(1000, 500);
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    // SDL gives finger positions as fractions of the window: 0.25 of 1000 and 0.5 of 500 both make
    // 250. At 2:1 the window has no bars, so nothing is subtracted yet.
    e.tfinger.fingerId = 3;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.5f;
    eng::SdlInput::handle(e, in);
    in.beginFrame();
    const eng::Touch* t = in.findTouch(3);
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->position.x, 250);
    EXPECT_FLOAT_EQ(t->position.y, 250);

    // A square window has bars above and below: touches count from the game area's corner.
    eng::Screen::setSize(1000, 1000);
    e.type = SDL_FINGERMOTION;
    e.tfinger.y = 0.1f;  // on the top bar
    eng::SdlInput::handle(e, in);
    in.beginFrame();
    EXPECT_FLOAT_EQ(in.findTouch(3)->position.x, 250);
    // 0.1 of 1000 is 100 pixels down the window, and the area starts at (1000 - 750) / 2 = 125. A
    // touch on a bar thus gets a negative position and is not pulled to the area's edge.
    EXPECT_FLOAT_EQ(in.findTouch(3)->position.y, 100 - 125);
    eng::Screen::setSize(1280, 720);
}

}  // namespace
