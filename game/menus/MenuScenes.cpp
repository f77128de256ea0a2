/*
 * Passes scene changes to the engine's fader, dropping those made during a fade, and level checks
 * to LevelManager.
 */
#include "game/menus/MenuScenes.h"

#include "engine/effects/scene_fader.h"
#include "game/level/LevelManager.h"

namespace menu_scenes {

void fadeTo(const std::string& scene) {
    if (eng::SceneFader::isFading()) return;
    eng::SceneFader::fade(scene, eng::Color::black(), 1);
}

bool levelExists(int level) {
    return LevelManager::levelExists(level);
}

}  // namespace menu_scenes
