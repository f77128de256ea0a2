/*
 * Connects the in-level interface to the level manager, the referee and the scene fader, so its
 * code needs none of them directly. The level number is LevelManager's own static value, not a
 * copy.
 */
#include "game/ui/InGameLinks.h"

#include <sstream>

#include "engine/effects/scene_fader.h"
#include "game/level/LevelManager.h"
#include "game/level/MyGameManager.h"

namespace ingame_links {

int currentLevel() {
    return LevelManager::m_level;
}
void setCurrentLevel(int level) {
    LevelManager::m_level = level;
}

std::string levelLabel(int level) {
    // Levels count from 1, so one is taken off before dividing and added back after. Level 4 gives
    // "1-4", level 5 "2-1" and level 6 "2-2".
    int world = (level - 1) / 4 + 1;
    int n = (level - 1) % 4 + 1;
    return std::to_string(world) + "-" + std::to_string(n);
}

std::string countdownText() {
    // The referee may start after the interface in the same frame: then it is found directly.
    MyGameManager* referee = MyGameManager::instance.get();
    if (!referee && eng::Runtime::exists()) referee = eng::runtime().findComponent<MyGameManager>();
    if (!referee) return {};
    std::ostringstream s;
    s << referee->m_timerCountDown;
    return s.str();
}

bool sceneChanging() {
    return eng::SceneFader::isFading();
}

void fadeToScene(const std::string& scene) {
    eng::SceneFader::fade(scene, eng::Color::black(), 1);
}

}  // namespace ingame_links
