#pragma once
// The older walker, built without the Entity base: it patrols left and right along its own x
// axis, turns at walls (and at ledges when IS_AVOID_HOLE is set), and dies on traps. Seven kinds
// share the walk; the animator tells them apart through its integer "ENEMY_TYPE" (the fast one
// runs at 6, the strong one takes two hits, the worm pile never moves).
//
// Contacts: these walkers predate the hero's contact check and have no rule in it, so touching
// one neither hurts the hero nor counts as a stomp; the hero's shots hurt only Entity enemies
// and bosses, so they pass these by too. getAttack is their own damage call, which nothing in a
// level makes; a trap is what ends them.
//
// Facing: LEFT walks toward -x with a positive horizontal scale, RIGHT toward +x with a negative
// one (the art faces left). The object's position is the centre of the sprite: the probes are
// measured from it in half sizes.

#include "engine/animator/animator.h"
#include "engine/core/core.h"
#include "engine/physics/body.h"
#include "engine/render/sprite.h"
#include "game/enemies/EnemyType.h"

enum class ENUM_DIRECTION { STAND = 0, LEFT = 1, RIGHT = 2 };
LP_ENUM_NAMES(ENUM_DIRECTION, "STAND", "LEFT", "RIGHT");

class Enemy : public eng::Component {
    LP_COMPONENT(Enemy, eng::Component)
  public:
    static constexpr float kFastSpeed = 6;
    static constexpr int kStrongHealth = 2;
    static constexpr float kDeathRemovalSeconds = 2;
    static constexpr float kDeathGravityScale = 3;
    static constexpr float kDeadSpinDegreesPerSecond = 450;
    static constexpr int kPileDeathSortingOrder = 13;
    static constexpr float kPileSquashScaleY = 0.6f;
    static constexpr float kPileSquashSeconds = 0.5f;

    LP_FIELD(ENUM_DIRECTION, MY_DIRECTION, = ENUM_DIRECTION::LEFT);
    LP_FIELD(eng::LayerMask, enemyMask);  // what counts as wall or ground for the probes
    eng::Ref<eng::PhysicsBody> myBody;
    LP_FIELD(bool, isActive, = false);  // seen on screen once; sleeps until then
    eng::Ref<eng::Sprite> m_renderer;
    LP_FIELD(bool, IS_AVOID_HOLE, = false);
    LP_FIELD(bool, isDie, = false);
    LP_FIELD(float, myWidth, = 0);   // half the sprite's width
    LP_FIELD(float, myHeight, = 0);  // half the sprite's height
    eng::Ref<eng::SpriteAnimator> anim;
    LP_FIELD(int, heath, = 1);
    LP_FIELD(ENUM_ENEMY_TYPE, m_type, = ENUM_ENEMY_TYPE::ENEMY_NORMAL);
    LP_FIELD(float, maxSpeed, = 2);
    LP_FIELD(eng::Vec2, move);  // kept for the content; the walk does not read it
    LP_FIELD(bool, iShockByAttack, = false);

    ENUM_ENEMY_TYPE TYPEB() const { return m_type; }
    void TYPEB(ENUM_ENEMY_TYPE type) { m_type = type; }

    void onStart() override { Init(); }
    void onFrame() override;
    // A solid contact with anything on the "Trap" layer kills the walker.
    void onContactBegin(const eng::Contact& contact) override;

    void Init();
    void ChangeDirection();
    void UpdateDirectionSprite();
    void getAttack(int dame);
    void Die();
    // Whether no ground lies in the cell at the walker's position plus (x, y); cells are one
    // unit, ground is what enemyMask holds there.
    bool IsNextCellEmpty(float x, float y) const;

  private:
    void EnemyMove();
    bool walksLeft() const { return MY_DIRECTION == ENUM_DIRECTION::LEFT; }
    // Half sizes from the sprite's bounds, or from the box collider without a drawable frame.
    void measure();
};
