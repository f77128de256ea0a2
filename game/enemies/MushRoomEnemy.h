#pragma once
// The mushroom: a plain walker with the entity's own damage rules. It patrols once it has been
// on screen, turning at walls, traps and (unless its record lets it fall) ledges.
//
//   "IsRun"  MushRoomRunBehaviour   "IsIDE"  MushRoomIDEBehaviour   "IsHit"  MushRoomHitBehaviour

#include "engine/animator/state_behaviour.h"
#include "game/enemies/Entity.h"

class MushRoomEnemy : public Entity {
    LP_COMPONENT(MushRoomEnemy, Entity)
  public:
    void onStart() override;
};

class MushRoomRunBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(MushRoomRunBehaviour)
  public:
    void onStateUpdate(eng::SpriteAnimator& animator) override;
};

class MushRoomIDEBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(MushRoomIDEBehaviour)
};

class MushRoomHitBehaviour : public eng::StateBehaviour {
    LP_STATE_BEHAVIOUR(MushRoomHitBehaviour)
};
