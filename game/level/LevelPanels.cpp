/*
 * Finds the level's interface through one lookup object shared by calls.
 */
#include "game/level/LevelPanels.h"

#include "engine/core/scene_lookup.h"

LevelPanels* LevelPanels::find() {
    static eng::SceneLookup<LevelPanels> lookup;
    return lookup.find();
}
