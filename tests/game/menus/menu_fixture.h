#pragma once
// A menu screen built from its real recipe in a fresh runtime, on a 1920x1080 screen, with an
// in-memory preferences store and fresh progress. Scene changes are recorded, not built.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/levels/recipe.h"
#include "engine/platform/system_actions.h"
#include "engine/prefs/prefs.h"
#include "engine/render/ortho_camera.h"
#include "engine/render/screen.h"
#include "engine/ui/ui.h"
#include "game/ads/AdsService.h"
#include "game/level/LevelManager.h"
#include "game/menus/MenuScenes.h"
#include "game/progress/score_control.h"
#include "game/sound/SoundEngine.h"

class MenuTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        eng::Log::setEcho(false);
        eng::Log::clear();
        eng::Prefs::openInMemory();
        ScoreControl::forget();
        AdsService::reset();
        eng::UiActions::clear();
        eng::SystemActions::reset();
        eng::Input::get().reset();
        eng::Audio::clearRecord();
        eng::Screen::setSize(1920, 1080);
        // Every level has content, so the unlock rule alone decides.
        LevelManager::setLevelExistsCheck([](int level) { return level <= 32; });
        LevelManager::m_level = 0;
        loaded.clear();
        rt = std::make_unique<eng::Runtime>();
        for (const char* scene : {"GamePlay", "MapSelect", "MainMenu"})
            rt->registerScene(scene, [this, scene](eng::Runtime&) { loaded.push_back(scene); });
    }
    void TearDown() override {
        rt.reset();
        LevelManager::setLevelExistsCheck({});
        eng::UiActions::clear();
        AdsService::reset();
        ScoreControl::forget();
        eng::Input::get().reset();
        eng::Prefs::close();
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
        std::string error;
        eng::SceneObject* proto = eng::Recipes::prototype(recipe, &error);
        EXPECT_TRUE(proto) << error;
        screen = rt->instantiate(*proto);
        return *screen;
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

    eng::SceneObject* find(const std::string& path) const { return screen->find(path); }
    bool active(const std::string& path) const {
        eng::SceneObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) const {
        eng::SceneObject* o = find(path);
        eng::UiText* t = o ? o->get<eng::UiText>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    bool clickable(const std::string& path) const {
        eng::SceneObject* o = find(path);
        return o && o->get<eng::UiPressable>() && o->get<eng::UiPressable>()->interactable;
    }
    // Where an interface object's centre is on screen now.
    eng::Vec2 centerOf(const std::string& path) const {
        eng::SceneObject* o = find(path);
        eng::UiRect* r = o ? o->get<eng::UiRect>() : nullptr;
        auto rect = r ? r->screenRect() : std::nullopt;
        EXPECT_TRUE(rect) << path;
        return rect ? rect->center() : eng::Vec2{};
    }

    std::unique_ptr<eng::Runtime> rt;
    eng::SceneObject* screen = nullptr;
    std::vector<std::string> loaded;
};
