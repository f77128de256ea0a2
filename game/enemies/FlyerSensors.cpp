/*
 * Answers whether a flier has the hero's layers beneath it with a single ray; an enemy without a
 * playerCheck reports no hero.
 */
#include "game/enemies/FlyerSensors.h"

#include "engine/physics/queries.h"
#include "game/enemies/Entity.h"

namespace enemy_steps {

bool heroBelow(const Entity& enemy, float length) {
    if (!enemy.playerCheck) return false;
    eng::Vec2 down = enemy.object().up() * -1.f;
    return eng::Physics::raycast(enemy.playerCheck->position2(), down, length,
                                 enemy.data().whatIsPlayer)
        .has_value();
}

}  // namespace enemy_steps
