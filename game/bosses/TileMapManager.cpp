/*
 * Publishes the level's tile map holder through a shared instance at start.
 */
#include "game/bosses/TileMapManager.h"

void TileMapManager::onStart() {
    eng::Layers::ignore(kSelfIgnoringLayer, kSelfIgnoringLayer);
    instance = this;
}
