#pragma once
// The hero's power-up state: big after a mushroom, the star-power timer and the gun's shots.
// It applies every item the hero takes (PlayerMovement::getItem passes the kind on) and counts
// coins into the progress record, in memory; the hero's death writes them.

#include "engine/core/core.h"
#include "engine/render/particle_effect.h"
#include "game/roles/ItemType.h"

class PlayerEffect : public eng::Component {
    LP_COMPONENT(PlayerEffect, eng::Component)
  public:
    // Item kinds as the item boxes hand them over (GemBehaviour.ITEM_TYPE).
    static constexpr ITEM_TYPE kNone = ITEM_TYPE::NONE, kCoin = ITEM_TYPE::COIN,
                               kMushroom = ITEM_TYPE::MUSHROOM, kGun = ITEM_TYPE::GUN,
                               kStar = ITEM_TYPE::STAR;
    static constexpr float kStarSeconds = 6.f;
    static constexpr int kShotsPerGun = 3;
    static constexpr float kBigScale = 1.2f;

    static inline eng::Ref<PlayerEffect> instance;

    LP_FIELD(bool, m_isHaveBigEffect, = false);
    LP_FIELD(float, m_TimeCountStar, = 0.f);  // star power runs while above 0
    LP_FIELD(int, m_CountGun, = 0);
    LP_FIELD(int, m_MaxGun, = 10);
    LP_FIELD(eng::Ref<eng::ParticleEffect>, m_GetItemparticle);  // burst for every item taken
    LP_FIELD(eng::Ref<eng::ParticleEffect>, m_Starparticle);     // glow while star power runs

    void onStart() override;
    void onFrame() override;

    void getItem(ITEM_TYPE ItemType);
    bool starPowerRuns() const { return m_TimeCountStar > 0; }
};
