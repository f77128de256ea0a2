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

// The hero's controller registers these when it starts (it is not linked from here).
struct HeroLink {
    std::function<void(int kind)> getItem;  // hands a taken item's kind to the hero
    std::function<bool()> isGrounded;
};
void setHeroLink(HeroLink link);

void heroGetItem(int kind);
// The link's answer; without one, the hero controller's own "isGrounded" field on `hero`.
bool heroIsGrounded(const eng::SceneObject& hero);

// The object a collider belongs to as a body (its rigid body's object), else its own.
eng::SceneObject& bodyObjectOf(eng::Collider& collider);
bool isHero(eng::Collider& collider);

// The sound service's clip by field name ("_soundAddCoin"); skipped without the service.
void playOneShot(const std::string& clipField);

}  // namespace item_services
