/*
 * Registers the interface's component classes with the engine in a single call.
 */
#include "game/ui/InterfaceClasses.h"

#include "game/ui/GUIInGame.h"
#include "game/ui/HearthBar.h"
#include "game/ui/ReloadNotice.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/StoreNotice.h"
#include "game/ui/TipBanner.h"
#include "game/ui/TipSign.h"
#include "game/ui/TouchControlsLayout.h"

namespace game {

// Each class registered here has its own header included above, so adding or removing a class
// changes both lists.
void registerInterfaceClasses() {
    eng::registerComponent<GUIInGame>();
    eng::registerComponent<HearthBar>();
    eng::registerComponent<ReloadNotice>();
    eng::registerComponent<SettingsPanel>();
    eng::registerComponent<StoreNotice>();
    eng::registerComponent<TipBanner>();
    eng::registerComponent<TipSign>();
    eng::registerComponent<TouchControlsLayout>();
}

}  // namespace game
