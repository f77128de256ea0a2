/*
 * Registers the menu components with the engine, one call per type. RemotePicture has no entry
 * because it is a plain helper that ImageDownloader creates for the length of a download, not a
 * component. A new menu component needs its header and its call added here.
 */
#include "game/menus/MenuClasses.h"

#include "game/menus/ButtonMap.h"
#include "game/menus/DiaLog.h"
#include "game/menus/GUIMapScence.h"
#include "game/menus/ImageDownloader.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MyButton.h"
#include "game/menus/MyRanking.h"
#include "game/menus/MyYesNo.h"
#include "game/menus/PetController.h"
#include "game/menus/VideoAdsDialog.h"

namespace game {

void registerMenuClasses() {
    eng::registerComponent<ButtonMap>();
    eng::registerComponent<DiaLog>();
    eng::registerComponent<GUIMapScence>();
    eng::registerComponent<ImageDownloader>();
    eng::registerComponent<MainMenu>();
    eng::registerComponent<MyButton>();
    eng::registerComponent<MyRanking>();
    eng::registerComponent<MyYesNo>();
    eng::registerComponent<PetController>();
    eng::registerComponent<VideoAdsDialog>();
}

}  // namespace game
