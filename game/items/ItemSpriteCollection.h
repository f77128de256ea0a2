#pragma once
// The level's shared store for items and boxes: the item template every released item is
// copied from, and the box pictures. One per level, on the object named
// "ItemSpriteCollection".

#include <string>
#include <vector>

#include "engine/core/core.h"

class ItemSpriteCollection : public eng::Component {
    LP_COMPONENT(ItemSpriteCollection, eng::Component)
  public:
    static constexpr const char* kObjectName = "ItemSpriteCollection";
    // m_spriteBox entries the boxes use once spent.
    static constexpr size_t kSpentBrick = 2;  // also the revealed hidden block
    static constexpr size_t kSpentQuestion = 3;

    static inline eng::Ref<ItemSpriteCollection> instance;

    LP_FIELD(eng::Prototype, m_ItemTemplate);  // an object with GemBehaviour
    // Frame names in the boxes' own atlas: live brick, live question box, spent brick (and
    // revealed hidden block), spent question box.
    LP_FIELD(std::vector<std::string>, m_spriteBox);

    void onStart() override { instance = this; }

    // `instance`, or before it starts the collection found by its object's name.
    static ItemSpriteCollection* find();
    // Entry i of m_spriteBox, or empty when the content has none.
    std::string boxPicture(size_t i) const;
};
