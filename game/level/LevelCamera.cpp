/*
 * Finds the level's camera through one lookup object shared by calls.
 */
#include "game/level/LevelCamera.h"

#include "engine/core/scene_lookup.h"

LevelCamera* LevelCamera::find() {
    static eng::SceneLookup<LevelCamera> lookup;
    return lookup.find();
}
