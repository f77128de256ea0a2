// Every level's first view at every window shape a player may have: the hero stands clear of
// every on-screen control (the stick, the buttons, the pause button), so the player sees him
// before touching anything, and the backdrop's sky spans the whole view. The game area keeps
// between 4:3 and 21:9; portrait and square windows get bars around a 4:3 area.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/input/virtual_controls/virtual_control.h"
#include "engine/prefs/prefs.h"
#include "engine/render/ortho_camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui.h"
#include "game/app/game_boot.h"
#include "game/progress/GameSettings.h"
#include "game/progress/score_control.h"
#include "game/roles/GameNames.h"
#include "game/ui/GUIInGame.h"
#include "tests/support/fresh_engine.h"

namespace {

struct Shape {
    int width, height;
    eng::SafeInsets insets{};
    bool leftHanded = false;
};
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.width << "x" << s.height << " insets " << s.insets.left << "," << s.insets.top << ","
        << s.insets.right << "," << s.insets.bottom << (s.leftHanded ? " left-handed" : "");
}

bool overlap(const eng::ScreenRect& a, const eng::ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class LevelStartView : public FreshEngine, public ::testing::WithParamInterface<Shape> {
  protected:
    void TearDown() override { eng::Screen::setSafeInsets({}); }

    // The hero's picture on screen, after the level's first half second (the camera has taken
    // its first bounds and snapped).
    std::optional<eng::ScreenRect> heroOnScreen() const {
        eng::SceneObject* hero = eng::runtime().findWithTag(game_names::kHeroTag);
        return onScreen(hero ? hero->find("Sprite") : nullptr);
    }
    static std::optional<eng::ScreenRect> onScreen(eng::SceneObject* picture) {
        eng::Sprite* sprite = picture ? picture->get<eng::Sprite>() : nullptr;
        eng::OrthoCamera* camera = eng::OrthoCamera::main();
        eng::DrawItem item;
        eng::WorldRect bounds;
        if (!sprite || !camera || !sprite->makeItem(item, bounds)) return std::nullopt;
        const eng::Vec2 a = camera->worldToScreen(eng::Vec2{bounds.min.x, bounds.max.y});
        const eng::Vec2 b = camera->worldToScreen(eng::Vec2{bounds.max.x, bounds.min.y});
        return eng::ScreenRect{a.x, a.y, b.x - a.x, b.y - a.y};
    }
};

TEST_P(LevelStartView, TheHeroStandsClearOfEveryControl) {
    const Shape shape = GetParam();
    for (int level = 1; level <= ScoreControl::MAX_LEVEL; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        startFreshRun();
        eng::Log::setEcho(false);
        eng::Screen::setSize(shape.width, shape.height);
        eng::Screen::setSafeInsets(shape.insets);
        eng::Runtime rt;
        game::BootOptions boot;
        boot.prefsPath = ":memory:";
        game::bootGame(rt, boot);
        eng::Prefs::current().setInt(GameSettings::kLeftHandedKey, shape.leftHanded);
        game::chooseLevel(level);
        ASSERT_TRUE(rt.loadSceneNow(game::kPlayScene));
        rt.run(30, 1.f / 60);

        const std::optional<eng::ScreenRect> hero = heroOnScreen();
        ASSERT_TRUE(hero);
        ASSERT_TRUE(GUIInGame::instance);
        // Every control shown now: the stick and the buttons, and whatever the player can press.
        int controls = 0;
        for (eng::UiRect* r : GUIInGame::instance->object().getAllInChildren<eng::UiRect>()) {
            eng::SceneObject& o = r->object();
            if (!o.get<eng::VirtualControl>() && !o.get<eng::UiPressable>()) continue;
            const auto rect = r->screenRect();
            if (!rect) continue;
            ++controls;
            EXPECT_FALSE(overlap(*hero, *rect))
                << "the hero (" << hero->x << ", " << hero->y << ", " << hero->w << " x " << hero->h
                << ") starts behind " << o.name() << " (" << rect->x << ", " << rect->y << ", "
                << rect->w << " x " << rect->h << ")";
        }
        EXPECT_GE(controls, 3) << "the stick, the jump and the pause button at least";

        // A backdrop placed far from the start left the camera's clear colour showing beside
        // its sky.
        eng::SceneObject* backdrop = rt.find("Backdrop");
        const auto sky = onScreen(backdrop ? backdrop->findDescendant("Sky0") : nullptr);
        ASSERT_TRUE(sky) << "the level's backdrop has a sky";
        const eng::CameraView view = eng::OrthoCamera::main()->view();
        const float viewLeft =
            view.worldToScreen(view.center - eng::Vec2{view.halfHeight * view.aspect(), 0}).x;
        const float viewRight =
            view.worldToScreen(view.center + eng::Vec2{view.halfHeight * view.aspect(), 0}).x;
        EXPECT_LE(sky->x, viewLeft) << "sky starts inside the view";
        EXPECT_GE(sky->x + sky->w, viewRight) << "sky ends inside the view";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LevelStartView,
                         ::testing::Values(Shape{1024, 768}, Shape{1280, 720}, Shape{2160, 1080},
                                           Shape{2400, 1080}, Shape{2520, 1080}, Shape{1000, 1000},
                                           Shape{720, 1280},
                                           // a phone's cutout on the left, a gesture bar below
                                           Shape{2400, 1080, {110, 0, 0, 60}},
                                           // the stick on the right, the buttons on the left
                                           Shape{2400, 1080, {}, true}));

}  // namespace
