/*
 * Finds the level's item store and reads box pictures from it by index.
 */
#include "game/items/ItemSpriteCollection.h"

ItemSpriteCollection* ItemSpriteCollection::find() {
    if (instance) return instance.get();
    // Without a runtime there is no scene to search.
    if (!eng::Runtime::exists()) return nullptr;
    eng::SceneObject* o = eng::runtime().find(kObjectName);
    return o ? o->get<ItemSpriteCollection>() : nullptr;
}

std::string ItemSpriteCollection::boxPicture(size_t i) const {
    // With two pictures listed, index 2 gives an empty name.
    return i < m_spriteBox.size() ? m_spriteBox[i] : std::string();
}
