#pragma once
// A trigger area of the level: whatever body enters it makes its box the level camera's
// bounds. Which bodies can enter is the area's physics layer, set in the content. Without a
// box of its own, the area's own box serves.

#include "engine/core/core.h"
#include "engine/physics/collider.h"

class CameraBoundConfig : public eng::Component {
    LP_COMPONENT(CameraBoundConfig, eng::Component)
  public:
    LP_FIELD(eng::Ref<eng::BoxCollision>, box);

    void onTriggerEnter(eng::Collider& other) override;
    eng::BoxCollision* boundsBox() const;
};
