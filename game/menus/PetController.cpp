/*
 * Shows the chosen pet with the atlas and frame names held by the map screen, and plays its
 * animation. setTile stores the number first, so enabling the object again can reapply the same
 * pet.
 */
#include "game/menus/PetController.h"

#include "game/menus/GUIMapScence.h"

void PetController::onEnable() {
    // The first enabling comes before the map screen has started; start() covers it.
    if (GUIMapScence::instance) setTile(m_Type);
}

void PetController::setTile(int Type) {
    m_Type = Type;
    eng::Sprite* picture = imagePet.get();
    if (Type > 0) {
        GUIMapScence* map = GUIMapScence::instance.get();
        if (picture && map && Type <= int(map->m_PetImageList.size())) {
            picture->setFrame(map->m_PetAtlas, map->m_PetImageList[size_t(Type - 1)]);
            picture->color = eng::Color::white();
        }
        if (eng::SpriteAnimator* anim = m_Anim.get()) anim->play("PET_" + std::to_string(Type));
    } else if (picture) {
        // With no pet the picture is made fully transparent as well as losing its frame; choosing
        // one turns it white again.
        picture->color = eng::Color{0, 0, 0, 0};
        picture->setFrame(picture->atlas, "");
    }
}
