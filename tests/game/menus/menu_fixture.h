#pragma once
// A menu screen built from its real recipe on a fresh run (tests/game/screen_fixture.h), on a
// 1920x1080 screen.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/platform/system_actions.h"
#include "engine/render/ortho_camera.h"
#include "engine/render/screen.h"
#include "game/ads/AdsService.h"
#include "game/level/LevelManager.h"
#include "game/menus/MenuScenes.h"
#include "game/progress/score_control.h"
#include "game/sound/SoundEngine.h"
#include "tests/game/screen_fixture.h"

class MenuTest : public ScreenTest {
  protected:
    void SetUp() override {
        eng::SystemActions::reset();
        eng::Screen::setSize(1920, 1080);
        // Every level has content, so the unlock rule alone decides.
        LevelManager::setLevelExistsCheck([](int level) { return level <= 32; });
        LevelManager::m_level = 0;
        openRuntime({"GamePlay", "MapSelect", "MainMenu"});
    }
    void TearDown() override {
        rt.reset();
        LevelManager::setLevelExistsCheck({});
    }

    // Builds the recipe's screen (with the sound service the game makes at start-up) and runs
    // its first frame.
    eng::SceneObject& start(const std::string& recipe) {
        build(recipe);
        frame();
        return *screen;
    }
    // The screen before its first frame: fields can still be changed as content would.
    eng::SceneObject& build(const std::string& recipe) {
        SoundEngine::createFromContent();
        return buildScreen(recipe);
    }
    void frame() {
        eng::Input::get().beginFrame();
        rt->frame(kDt);
    }
    void runFor(double seconds) {
        const int frames = static_cast<int>(seconds / kDt + 0.5);
        for (int i = 0; i < frames; ++i) frame();
    }
    void pressBack() {
        eng::Input& in = eng::Input::get();
        in.setButton("Back", true, eng::InputSource::Keyboard);
        frame();
        in.setButton("Back", false, eng::InputSource::Keyboard);
        frame();
    }
    // The mouse goes down at `from`, moves in `steps` frames to `to`, and goes up there.
    void drag(eng::Vec2 from, eng::Vec2 to, int steps = 6) {
        eng::Input& in = eng::Input::get();
        in.touch(-1, eng::Touch::Phase::Began, from);
        frame();
        for (int i = 1; i <= steps; ++i) {
            in.touch(-1, eng::Touch::Phase::Moved, from + (to - from) * (float(i) / float(steps)));
            frame();
        }
        in.touch(-1, eng::Touch::Phase::Ended, to);
        frame();
        frame();
    }
    void tap(eng::Vec2 at) { drag(at, at, 0); }
};
