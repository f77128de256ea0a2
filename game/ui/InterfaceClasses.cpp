#include "game/ui/InterfaceClasses.h"

#include "game/ui/GUIInGame.h"
#include "game/ui/HearthBar.h"
#include "game/ui/StoreNotice.h"

namespace game {

void registerInterfaceClasses() {
    eng::registerComponent<GUIInGame>();
    eng::registerComponent<HearthBar>();
    eng::registerComponent<StoreNotice>();
}

}  // namespace game
