#pragma once
// An interface screen (a menu, the in-level canvas) built from its real recipe on a fresh run
// with an in-memory preferences store: fresh progress, no advertising video. Scene changes are
// recorded, not built.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/levels/recipe.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui.h"
#include "tests/support/fresh_engine.h"

class ScreenTest : public FreshEngine {
  protected:
    static constexpr float kDt = 1.f / 60.f;

    // A new run and runtime whose scene changes to these names are recorded in `loaded`.
    void openRuntime(std::initializer_list<const char*> scenes) {
        rt.reset();
        startFreshRun();
        eng::Prefs::openInMemory();
        loaded.clear();
        screen = nullptr;
        rt = std::make_unique<eng::Runtime>();
        for (const char* scene : scenes)
            rt->registerScene(scene, [this, scene](eng::Runtime&) { loaded.push_back(scene); });
    }
    // The recipe's screen, before its first frame.
    eng::SceneObject& buildScreen(const std::string& recipe) {
        std::string error;
        eng::SceneObject* proto = eng::Recipes::prototype(recipe, &error);
        EXPECT_TRUE(proto) << error;
        screen = rt->instantiate(*proto);
        return *screen;
    }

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
    // Frames of real time for `seconds` (the game clock follows the time scale).
    void runFor(double seconds) {
        const int frames = static_cast<int>(seconds / kDt + 0.5);
        for (int i = 0; i < frames; ++i) rt->frame(kDt);
    }
    // The text of the object at `path` while it is shown, else empty.
    std::string shownText(const std::string& path) const { return active(path) ? text(path) : ""; }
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
