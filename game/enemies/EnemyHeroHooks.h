#pragma once
// The hero as the enemies' own attacks reach it. The hero's module sets the hooks.

#include <functional>

#include "engine/core/core.h"

namespace enemy_hero {

struct Hooks {
    // The hero controller on that object (or its parent): is it dead?
    std::function<bool(const eng::SceneObject& heroObject)> isDead;
    // The hit and the flash, as after a hurting contact.
    std::function<void(eng::SceneObject& heroObject)> hurt;
    std::function<bool()> levelFinished;
};
void setHooks(Hooks hooks);

// Hurts the hero on that object unless it is dead or the level is over; true when it did.
bool strikeHero(eng::SceneObject& heroObject);

}  // namespace enemy_hero
