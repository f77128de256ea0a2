/*
 * Enters three item classes as components and one as a state behaviour; the two kinds go through
 * different registration calls, so a new class needs the matching one.
 */
#include "game/items/ItemClasses.h"

#include "game/items/BoxBehaviour.h"
#include "game/items/BoxBumpBehaviour.h"
#include "game/items/GemBehaviour.h"
#include "game/items/ItemSpriteCollection.h"

namespace game {

void registerItemClasses() {
    eng::registerComponent<BoxBehaviour>();
    eng::registerStateBehaviour<BoxBumpBehaviour>();
    eng::registerComponent<GemBehaviour>();
    eng::registerComponent<ItemSpriteCollection>();
}

}  // namespace game
