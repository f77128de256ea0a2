#include "game/ui/InGameLinks.h"

#include "engine/core/runtime.h"

namespace ingame_links {

namespace {
// Stands in for LevelManager.m_level until the level manager exists.
int s_level = 1;
}  // namespace

int currentLevel() { return s_level; }
void setCurrentLevel(int level) { s_level = level; }

std::string levelLabel(int level) {
    int world = (level - 1) / 4 + 1;
    int n = (level - 1) % 4 + 1;
    return std::to_string(world) + "-" + std::to_string(n);
}

std::string countdownText() { return {}; }

int heroGunCount() { return 0; }

void reviveHero() {
    // HERO-LINK: PlayerMovement::instance->Revise() once the hero module builds.
}

void fadeToScene(const std::string& scene) {
    if (eng::Runtime::exists()) eng::runtime().loadScene(scene);
}

}  // namespace ingame_links
