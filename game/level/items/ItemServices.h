#pragma once
// Where items and boxes reach the hero and the sound service. Each is one small function, so
// the item code reads the same whichever module serves it, and a missing one is skipped here.

#include <functional>
#include <string>

#include "engine/core/core.h"

namespace eng {
class PhysicsBody;
class Collider;
}  // namespace eng

namespace item_services {

// The hero is its controller, PlayerMovement (the one in `instance` takes the items). A link
// set here stands in for it (tests, tools).
struct HeroLink {
    std::function<void(int kind)> getItem;  // hands a taken item's kind to the hero
    std::function<bool()> isGrounded;
};
void setHeroLink(HeroLink link);

void heroGetItem(int kind);
// Whether the hero on that object stands on the ground (false without a controller).
bool heroIsGrounded(const eng::SceneObject& hero);

// The object a collider belongs to as a body (its rigid body's object), else its own.
eng::SceneObject& bodyObjectOf(eng::Collider& collider);
bool isHero(eng::Collider& collider);

// The sound service's clip by field name ("_soundAddCoin"), as enemies play theirs.
void playOneShot(const std::string& clipField);

}  // namespace item_services
