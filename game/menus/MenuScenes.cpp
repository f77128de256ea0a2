#include "game/menus/MenuScenes.h"

#include "engine/effects/scene_fader.h"
#include "engine/levels/map_builder.h"
#include "game/level/LevelManager.h"

namespace menu_scenes {

void fadeTo(const std::string& scene) {
    if (eng::SceneFader::isFading()) return;
    eng::SceneFader::fade(scene, eng::Color::black(), 1);
}

namespace {
std::function<bool(int)>& levelCheck() {
    static std::function<bool(int)> check;
    return check;
}
}  // namespace

void setLevelExistsCheck(std::function<bool(int)> check) {
    levelCheck() = std::move(check);
}

bool levelExists(int level) {
    if (level < 1) return false;
    if (levelCheck()) return levelCheck()(level);
    return eng::MapBuilder::contentResources().exists(LevelManager::levelResourceName(level),
                                                      ".tmj");
}

}  // namespace menu_scenes
