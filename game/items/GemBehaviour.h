#pragma once
// A collectable item: coin, mushroom, gun or star. The hero takes it by touching its trigger
// area; anything else it falls onto stops it, centred on a one-unit grid row. Boxes and the
// fire-and-hammer boss make items from the level's item template and give them their kind
// with setType(kind, true), which also pops them up.
//
// Content: a rigid body, a trigger area, an animator with the booleans "IsFruitApple" (the
// coin), "IsMushRoom", "IsGun" and "IsStar", a picture object and a collected effect.

#include <optional>

#include "engine/animator/animator.h"
#include "engine/core/core.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "game/roles/ItemType.h"
#include "game/sound/GameClips.h"

class GemBehaviour : public eng::Component {
    LP_COMPONENT(GemBehaviour, eng::Component)
  public:
    using ITEM_TYPE = ::ITEM_TYPE;
    using enum ::ITEM_TYPE;

    // A taken item's trigger stays off this long after it gets its kind, so an item cannot be
    // taken in the instant it pops out of its box.
    static constexpr double kTriggerDelaySeconds = 0.32;
    static constexpr float kJumpGravityScale = 1.5f;
    static constexpr eng::Vec2 kJumpVelocity{0, 7};
    // One turn of the coin's clip (4 frames at 8 fps). A placed coin waits a share of it
    // before it starts to spin, taken from where it stands, so a row of coins ripples rather
    // than flashing in step.
    static constexpr float kCoinSpinSeconds = 0.5f;

    LP_FIELD(eng::Ref<eng::SceneObject>, spriteRenderrer);  // the picture object
    LP_FIELD(eng::Ref<eng::SceneObject>, collectedParticleSystem);
    LP_FIELD(eng::Ref<eng::Collider>, m_Trigger);  // the trigger area
    LP_FIELD(ITEM_TYPE, m_GemType, = COIN);
    LP_FIELD(eng::Ref<eng::SpriteAnimator>, m_Anim);

    void onCreate() override;  // the item wakes
    void onTriggerEnter(eng::Collider& other) override;

    void setType(ITEM_TYPE type, bool isJump);
    bool collected() const { return isCollected; }

    // The sound a kind plays when taken; none for NONE.
    static std::optional<GameClip> soundOf(ITEM_TYPE type);
    // How long a coin placed at `where` waits before its spin starts: [0, kCoinSpinSeconds).
    static float spinDelay(eng::Vec2 where);

  private:
    eng::PhysicsBody* body() const;
    void showKind(ITEM_TYPE type);  // the animator's booleans for a kind
    void startSpinLate();
    void collect();
    void settle();

    LP_FIELD(float, durationOfCollectedParticleSystem, = 0);
    LP_FIELD(bool, isCollected, = false);  // one hero may touch it with several colliders
};
