#pragma once
// The chosen pet on the level map: its picture and its "PET_<n>" animation; nothing when no pet
// is chosen. The pictures come from the map screen (GUIMapScence.m_PetImageList), so a display
// belongs in the map scene.

#include "engine/animator/animator.h"
#include "engine/core/core.h"
#include "engine/render/sprite.h"

class PetController : public eng::Component {
    LP_COMPONENT(PetController, eng::Component)
  public:
    LP_FIELD(eng::Ref<eng::SpriteAnimator>, m_Anim);
    LP_FIELD(eng::Ref<eng::Sprite>, imagePet);
    LP_FIELD(int, m_Type, = 0);

    void onStart() override { setTile(m_Type); }
    void onEnable() override;
    void setTile(int Type);
};
