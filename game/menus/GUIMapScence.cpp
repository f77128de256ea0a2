/*
 * Runs the level map's screen: it binds the shop and back buttons by name, shows the coin count
 * and handles the pet shop. The four buy buttons all end in ButtonIndex, which changes the stored
 * coins, owned pets and chosen pet, then redraws labels, pet display and counts from those values.
 * Nothing of the shop's state is kept here; ScoreControl's values are the single source.
 */
#include "game/menus/GUIMapScence.h"

#include "engine/input/input.h"
#include "engine/input/input_names.h"
#include "engine/ui/ui_actions.h"
#include "game/menus/DiaLog.h"
#include "game/menus/MenuScenes.h"
#include "game/menus/PetController.h"
#include "game/progress/score_control.h"
#include "game/sound/SoundEngine.h"

namespace {

void setText(const eng::Ref<eng::UiText>& text, const std::string& value) {
    if (eng::UiText* t = text.get()) t->text = value;
}

}  // namespace

void GUIMapScence::onCreate() {
    // Before anything of the map starts: levels won since the last visit show as unlocked.
    ScoreControl::loadGame();
}

void GUIMapScence::onStart() {
    instance = this;
    const auto bind = [this](const char* name, auto fn) {
        // The name given here is joined to "GUIMapScence.", so a button in the content must use
        // the full form, such as "GUIMapScence.ButtonShop".
        eng::UiActions::bind(std::string("GUIMapScence.") + name, eng::UiActions::Action(fn), this);
    };
    bind("ButtonShop", [this] { ButtonShop(); });
    bind("ButtonExitShop", [this] { ButtonExitShop(); });
    bind("ButtonBack", [this] { ButtonBack(); });
    bind("ButtonBuy1Press", [this] { ButtonBuy1Press(); });
    bind("ButtonBuy2Press", [this] { ButtonBuy2Press(); });
    bind("ButtonBuy3Press", [this] { ButtonBuy3Press(); });
    bind("ButtonBuy4Press", [this] { ButtonBuy4Press(); });
    if (SoundEngine* sound = SoundEngine::getInstance()) sound->PlayLoop(sound->_soundBG1);
    // The map's own count shows the stored coins from the start, not the content's text.
    showCoins();
}

void GUIMapScence::onFrame() {
    // The back key closes the shop while it is open and leaves for the main menu otherwise, so one
    // press never does both.
    if (!eng::Input::get().pressed(eng::input_names::kBack)) return;
    eng::SceneObject* shop = m_ShopPanel.get();
    if (shop && shop->activeSelf())
        ButtonExitShop();
    else
        ButtonBack();
}

void GUIMapScence::showCoins() {
    const std::string coins = std::to_string(ScoreControl::values().m_Coin.Get());
    setText(m_CoinMap, coins);
    setText(m_CoinShop, coins);
}

// Rewrites the labels of all pets, because choosing one pet also changes the label of the pet
// chosen before.
void GUIMapScence::applyPetLabels() {
    ScoreControl& score = ScoreControl::values();
    for (int i = 1; i <= ScoreControl::kPetCount; ++i) {
        // Pets are numbered from 1 and the lists from 0: pet 3 uses entry 2. A list shorter than
        // the pet count is tolerated, as each index is checked against its size first.
        const size_t k = size_t(i - 1);
        const bool owned = score.m_BuyPetAray.Get(int(k)) == 1;
        eng::Ref<eng::UiText> label = k < m_textBuy.size() ? m_textBuy[k] : eng::Ref<eng::UiText>{};
        if (owned) {
            if (k < m_textPrice.size()) setText(m_textPrice[k], "");
            // The label names what a press will do: the pet in use offers "DONT USE", another
            // owned pet offers "USE".
            setText(label, score.m_CurentPet.Get() == i ? kDontUse : kUse);
        } else {
            setText(label, kDontUse);
        }
    }
}

void GUIMapScence::ButtonShop() {
    if (eng::SceneObject* shop = m_ShopPanel.get()) shop->setActive(true);
    showCoins();
    applyPetLabels();
    const int pet = ScoreControl::values().m_CurentPet.Get();
    PetController* display = m_PetControler.get();
    // Pet 0 means none is chosen, so the picture is left alone; the upper check keeps pet - 1
    // inside the image list.
    if (pet > 0 && display && pet <= int(m_PetImageList.size()))
        if (eng::Sprite* picture = display->imagePet.get())
            picture->setFrame(m_PetAtlas, m_PetImageList[size_t(pet - 1)]);
}

void GUIMapScence::ButtonExitShop() {
    if (eng::SceneObject* shop = m_ShopPanel.get()) shop->setActive(false);
}

void GUIMapScence::ButtonBack() {
    menu_scenes::fadeTo(menu_scenes::kMainMenu);
}

// One press has three outcomes: an owned pet is switched on or off, an affordable one is bought
// and chosen, and otherwise the no-coin message appears. Numbers outside 1 to kPetCount are
// ignored.
void GUIMapScence::ButtonIndex(int i) {
    if (i < 1 || i > ScoreControl::kPetCount) return;
    ScoreControl& score = ScoreControl::values();
    const bool owned = score.m_BuyPetAray.Get(i - 1) == 1;
    if (owned) {
        // Pressing the pet in use stores 0, which means no pet. With pet 2 in use, pressing 2
        // stores 0 and pressing 3 stores 3.
        score.m_CurentPet.SetAndSave(score.m_CurentPet.Get() == i ? 0 : i);
    } else if (score.m_Coin.Get() >= kPetPrice) {
        // Exactly 500 coins is enough and leaves 0.
        score.m_Coin.SetAndSave(score.m_Coin.Get() - kPetPrice);
        score.m_BuyPetAray.SetAndSave(i - 1, 1);
        score.m_CurentPet.SetAndSave(i);
    } else if (DiaLog* dialog = DiaLog::instance.get()) {
        dialog->SetAcTiveDiaLog(true, dialog->m_textDoNotEnoughCoin, kNoCoinMessageSeconds);
    }
    applyPetLabels();
    // Runs after each of the outcomes; a stored 0 makes setTile blank the display.
    if (PetController* display = m_PetControler.get()) display->setTile(score.m_CurentPet.Get());
    showCoins();
}
