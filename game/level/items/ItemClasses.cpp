/*
 * Makes the item components and the box-bump behaviour known to the engine; the bump goes through
 * the state-behaviour call, the others through the component call.
 */
#include "game/level/items/ItemClasses.h"

#include "game/level/items/BoxBehaviour.h"
#include "game/level/items/BoxBumpBehaviour.h"
#include "game/level/items/GemBehaviour.h"
#include "game/level/items/ItemSpriteCollection.h"

namespace game {

void registerItemClasses() {
    eng::registerComponent<BoxBehaviour>();
    eng::registerStateBehaviour<BoxBumpBehaviour>();
    eng::registerComponent<GemBehaviour>();
    eng::registerComponent<ItemSpriteCollection>();
}

}  // namespace game
