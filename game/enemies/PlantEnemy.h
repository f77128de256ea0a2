#pragma once
// The plant: stands still and spits a pea at the hero ahead of it. It looks, winds up, spits
// and rests; its graph leads the rest back to the look, so it fires once per pass for as long
// as the hero stays on its ray.
//
//   "IsFindEnemy"     PlantFindPlayerBehaviour     look along the ray
//   "IsWaitingAttack" PlantWaitingAttackBehaviour  wind-up
//   "IsAttack"        PlantAttackBehavior          spit a pea the way it faces
//   "IsIDE"           PlantIDEBehaviour            rest     "IsHit"  PlantHitBehaviour

#include "engine/animator/state_behaviour.h"
#include "game/enemies/Entity.h"

class PlantEnemy : public Entity {
    LP_COMPONENT(PlantEnemy, Entity)
  public:
    LP_FIELD(eng::Prototype, bullet);  // a PlantBulletEnemy template

    void onStart() override;
};

// The behaviours of a shooter keep their enemy, taken when the state is entered.
class ShooterStateBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(ShooterStateBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;

  protected:
    eng::Ref<Entity> enemy;
};

class PlantFindPlayerBehaviour : public ShooterStateBehaviour {
    LP_STATE_BEHAVIOUR(PlantFindPlayerBehaviour, ShooterStateBehaviour)
  public:
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

class PlantWaitingAttackBehaviour : public ShooterStateBehaviour {
    LP_STATE_BEHAVIOUR(PlantWaitingAttackBehaviour, ShooterStateBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
};

class PlantAttackBehavior : public ShooterStateBehaviour {
    LP_STATE_BEHAVIOUR(PlantAttackBehavior, ShooterStateBehaviour)
  public:
    void onStateEnter(eng::SpriteAnimator& animator) override;
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

class PlantIDEBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(PlantIDEBehaviour)
};

class PlantHitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(PlantHitBehaviour)
};

namespace shooter_steps {
// Copies `bullet` at the shooter's mouth (its hero-ray origin, where it saw the hero) and sends
// it the way the shooter faces: bulletSpeed <- |bulletSpeed| x -facing, for templates that
// carry RIGHT. Returns the copy's object, or null without a template.
eng::SceneObject* shoot(Entity& shooter, const eng::Prototype& bullet);
}  // namespace shooter_steps
