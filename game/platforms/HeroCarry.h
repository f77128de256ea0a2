#pragma once
// How a moving body (a platform, a crusher head) carries the hero standing on it: while his
// feet rest on a surface tagged "PlatformAutoMovement" and he gives no input, he is a child of
// the carrier and moves with it; steering, dying or standing on anything else lets him go, and
// he goes home (the parent he had in the level) when the contact ends. Passing up through a
// one-way platform is no contact, so it never attaches him.

#include "engine/core/core.h"

class PlayerMovement;

namespace hero_carry {

constexpr const char* kSurfaceTag = "PlatformAutoMovement";
constexpr float kFeetRadius = 0.1f;

struct Rules {
    bool letDeadHeroGo = true;  // a spike head keeps a dead hero standing still on it
};

// The hero controller of a contact's other side, when it is the hero.
PlayerMovement* heroOf(const eng::Contact& contact);

void onBegin(eng::SceneObject& carrier, const eng::Contact& contact);
void onStay(eng::SceneObject& carrier, const eng::Contact& contact, Rules rules = {});
void onEnd(eng::SceneObject& carrier, const eng::Contact& contact);

}  // namespace hero_carry
