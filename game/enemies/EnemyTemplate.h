#pragma once
// The bare base of the older enemies: it keeps a facing and dies when a boss's thrown hammer
// hits it. The hero's contact check has no rule for it and the hero's shots pass it by (they
// damage entity enemies and bosses only), so on its own it neither hurts nor can be hurt.
//
// Facing: LEFT shows the sprite with a positive horizontal scale, RIGHT with a negative one;
// STAND leaves the scale alone.

#include "engine/animator/animator.h"
#include "engine/core/core.h"
#include "engine/core/enum_names.h"
#include "engine/physics/body.h"
#include "engine/render/sprite.h"
#include "game/enemies/EnemyType.h"
#include "game/roles/Direction.h"

class EnemyTemplate : public eng::Component {
    LP_COMPONENT(EnemyTemplate, eng::Component)
  public:
    static constexpr double kRemoveAfterDeath = 2.0;
    static constexpr float kDeathHop = 4.f;

    LP_FIELD(Direction, MY_DIRECTION, = Direction::LEFT);
    LP_FIELD(eng::LayerMask, enemyMask);
    LP_FIELD(eng::Ref<eng::PhysicsBody>, myBody);
    LP_FIELD(bool, isActive, = false);
    LP_FIELD(eng::Ref<eng::Sprite>, m_renderer);
    LP_FIELD(bool, IS_AVOID_HOLE, = false);
    LP_FIELD(bool, isDie, = false);
    LP_FIELD(float, myWidth, = 0.f);
    LP_FIELD(float, myHeight, = 0.f);
    LP_FIELD(eng::Ref<eng::SpriteAnimator>, anim);
    LP_FIELD(int, heath, = 1);
    LP_FIELD(ENUM_ENEMY_TYPE, m_type, = ENUM_ENEMY_TYPE::ENEMY_NORMAL);

    // Nothing at start: content that wants the look-ups calls Init() (nothing in the game does).
    void Init();
    void onFrame() override;
    void ChangeDirection();
    void UpdateDirectionSprite();

    // Killed by a boss's hammer: box off, a hop, gone 2 s later.
    virtual void Die();
    // Takes no damage.
    virtual void getAttack(int dame) { (void)dame; }
};
