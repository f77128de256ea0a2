/*
 * Turns the chosen level number into a map resource and builds it under this object as the object
 * is created. The outcome is kept for onStart, which runs later and starts the music unless the
 * level was missing.
 */
#include "game/level/LevelManager.h"

#include "engine/core/log.h"
#include "engine/levels/map_builder.h"
#include "game/sound/SoundEngine.h"

std::string LevelManager::levelResourceName(int level) {
    // Four levels make a world, both counted from 1: level 7 gives world 6 / 4 + 1 = 2 and place 6
    // % 4 + 1 = 3, so the name ends in "2_3".
    const int world = (level - 1) / 4 + 1;
    const int n = (level - 1) % 4 + 1;
    return kLevelResourcePrefix + std::to_string(world) + "_" + std::to_string(n);
}

void LevelManager::onCreate() {
    InitLevel(m_level);
}

void LevelManager::onStart() {
    if (missing_) return;  // on the way back to the map: no level music
    if (SoundEngine* sound = SoundEngine::getInstance()) sound->PlayLoop(sound->_soundBG2);
}

bool LevelManager::InitLevel(int level) {
    if (level == 0) return true;
    const std::string name = levelResourceName(level);
    const bool known = levelExists(level);
    // The existence check comes first, so a load is tried only for a known level.
    if (known && eng::MapBuilder::loadResource(name, &object())) {
        built_ = true;
        return true;
    }
    // loadResource logs why a level that exists could not be built.
    eng::log("LevelManager: level " + std::to_string(level) + " has no content (" + name +
             "); back to the level map");
    missing_ = true;
    eng::runtime().loadScene(kLevelMapScene);
    return false;
}

namespace {
std::function<bool(int)>& levelCheck() {
    // Built on first use, so it is ready however early a check is set.
    static std::function<bool(int)> check;
    return check;
}
}  // namespace

void LevelManager::setLevelExistsCheck(std::function<bool(int)> check) {
    levelCheck() = std::move(check);
}

bool LevelManager::levelExists(int level) {
    if (level < 1) return false;
    if (levelCheck()) return levelCheck()(level);
    return eng::MapBuilder::contentResources().exists(levelResourceName(level), ".tmj");
}
