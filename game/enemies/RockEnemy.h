#pragma once
// The rock: a walker that splits when stomped or shot. It keeps its size in currentHealth
// (1 big, 2 medium, 3 small); each hit makes it one size smaller and faster (Speed = size + 1)
// and leaves a copy of the same size beside it walking the other way, so a big rock takes
// seven hits to clear (1 + 2 + 4). A small rock dies of its next hit.
//
//   "IsRun"  RockRunBehaviour  patrol (after the visibility wait)
//   "IsIDE"  RockIDEBehaviour  the short pause after a split; asks to walk again
//   "IsHit"  RockHitBehaviour  the split
// The graph picks the big, medium or small art by its integer "Type" (the size), which the
// rock's own MysetParamAnim(name, type) sets; the inherited one-argument form (hits, death)
// leaves it alone.
//
// Two rules keep a split clean: a dying rock does not split (star power, traps, boxes and
// shells kill through the hit state), and both halves shrug off contacts and shots for a
// moment after a split, so one landing is one stomp even when the new half appears under the
// hero's feet. The halves are set apart sideways so they never start inside each other.

#include <string>

#include "engine/animator/state_behaviour.h"
#include "game/enemies/Entity.h"

class RockEnemy : public Entity {
    LP_COMPONENT(RockEnemy, Entity)
  public:
    static constexpr int kBig = 1, kMedium = 2, kSmall = 3;
    static constexpr double kSplitGraceSeconds = 0.3;

    void onStart() override;
    void getAttack(int dame) override;
    int getAndSetAttack(int dame, bool isCollitionTop, bool isCollitionLeft,
                        bool isStarEffet) override;

    // The rock's own family switch; also sets the integer "Type" to `type`.
    void MysetParamAnim(const std::string& namstace, int type);
    using Entity::MysetParamAnim;
    // Sizes the box collider for the rock's size level (the content gives the big rock's).
    void mySetColliderSize();

    // The size level: currentHealth truncated.
    int level() const { return int(currentHealth); }
    // The split, run when the hit state is entered: one size down and a copy beside it.
    void split();
    // Contacts and shots are ignored for a moment after a split.
    bool inSplitGrace() const;

  private:
    // Moves the rock `distance` along x, less if a wall is nearer.
    void shiftApart(float distance);

    int colliderLevel_ = kBig;  // the size level the collider is sized for now
    double graceUntil_ = -1;
};

class RockRunBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(RockRunBehaviour)
  public:
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

class RockIDEBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(RockIDEBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
};

class RockHitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(RockHitBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
};
