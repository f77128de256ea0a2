/*
 * Starts the title screen: it binds the Play and privacy actions by name, loops the menu music and
 * starts the advertising service. Play leaves through the menus' shared fade, and the privacy
 * action opens the address set in the content.
 */
#include "game/menus/MainMenu.h"

#include "engine/platform/system_actions.h"
#include "engine/ui/ui_actions.h"
#include "game/ads/AdsService.h"
#include "game/menus/MenuScenes.h"
#include "game/sound/SoundEngine.h"

void MainMenu::onStart() {
    instance = this;
    eng::UiActions::bind(
        "MainMenu.CLickPlay", [this] { CLickPlay(); }, this);
    eng::UiActions::bind(
        "MainMenu.CLickPoliy", [this] { CLickPoliy(); }, this);
    if (SoundEngine* sound = SoundEngine::getInstance()) sound->PlayLoop(sound->_soundBG1);
    AdsService::initAds();
}

void MainMenu::CLickPlay() {
    menu_scenes::fadeTo(menu_scenes::kMapSelect);
}

void MainMenu::CLickPoliy() {
    eng::SystemActions::openUrl(privacyPolicyUrl);
}
