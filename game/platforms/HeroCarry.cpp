/*
 * Makes the hero a child of a moving carrier so that he travels with it. The carrier forwards its
 * contact callbacks: begin may attach him, stay decides afresh at each call, and end detaches him.
 * A shared table remembers the parent he had before his first ride, and detach puts him back under
 * it.
 */
#include "game/platforms/HeroCarry.h"

#include <unordered_map>

#include "engine/physics/queries.h"
#include "game/player/PlayerMovement.h"
#include "game/roles/GameNames.h"

namespace hero_carry {
namespace {

// Where each carried hero lived before his first ride, so letting go puts him back there.
std::unordered_map<const eng::SceneObject*, eng::Ref<eng::SceneObject>>& homes() {
    static std::unordered_map<const eng::SceneObject*, eng::Ref<eng::SceneObject>> h;
    return h;
}

// The body under the hero's feet: null when nothing, else whether it is a carrying surface.
const eng::SceneObject* underFeet(const PlayerMovement& hero) {
    const eng::Vec2 feet = hero.feetPos ? hero.feetPos->position2() : hero.object().position2();
    eng::Collider* c = eng::Physics::overlapCircle(feet, kFeetRadius, hero.whatIsLayerCanJump);
    return c ? c->bodyObject() : nullptr;
}

void attach(PlayerMovement& hero, eng::SceneObject& carrier) {
    eng::SceneObject& o = hero.object();
    if (o.parent() == &carrier) return;
    // Recorded once: a hero who steps straight from carrier A to carrier B already has an entry,
    // so A is not mistaken for his home.
    if (!homes().count(&o)) homes()[&o] = o.parent();
    o.setParent(&carrier, /*keepWorldPose=*/true);
}

void detach(PlayerMovement& hero, eng::SceneObject& carrier) {
    eng::SceneObject& o = hero.object();
    // A late call from the old carrier must not pull him off a new one that has already taken him.
    if (o.parent() != &carrier) return;
    auto it = homes().find(&o);
    // A null home, as for a hero who began as a root, leaves him without a parent.
    eng::SceneObject* home = it != homes().end() ? it->second.get() : nullptr;
    o.setParent(home, /*keepWorldPose=*/true);
}

}  // namespace

PlayerMovement* heroOf(const eng::Contact& contact) {
    if (!contact.other) return nullptr;
    eng::SceneObject* o = contact.other->bodyObject();
    return o ? o->get<PlayerMovement>() : nullptr;
}

void onBegin(eng::SceneObject& carrier, const eng::Contact& contact) {
    PlayerMovement* hero = heroOf(contact);
    if (!hero || hero->object().tag() != game_names::kHeroTag) return;
    const eng::SceneObject* under = underFeet(*hero);
    if (under && under->tag() == kSurfaceTag) attach(*hero, carrier);
}

void onStay(eng::SceneObject& carrier, const eng::Contact& contact, Rules rules) {
    PlayerMovement* hero = heroOf(contact);
    if (!hero || hero->object().tag() != game_names::kHeroTag) return;
    const eng::SceneObject* under = underFeet(*hero);
    if (!under) return;  // in the air for a moment: nothing changes
    // Steering frees him while he is still on the surface; once the input is back to 0, a later
    // stay attaches him again.
    if (under->tag() != kSurfaceTag || hero->moveInput != 0 || (rules.letDeadHeroGo && hero->isDie))
        detach(*hero, carrier);
    else
        attach(*hero, carrier);
}

void onEnd(eng::SceneObject& carrier, const eng::Contact& contact) {
    PlayerMovement* hero = heroOf(contact);
    // There is no feet test here: whatever he stands on now, the ended contact ends the ride.
    if (!hero) return;
    const int player = eng::Layers::index(game_names::kPlayerLayer);
    if (hero->object().layer() == player) detach(*hero, carrier);
}

}  // namespace hero_carry
