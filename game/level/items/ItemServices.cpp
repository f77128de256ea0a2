#include "game/level/items/ItemServices.h"

#include "engine/physics/collider.h"
#include "game/enemies/EnemyServices.h"

namespace item_services {

namespace {
HeroLink& link() {
    static HeroLink l;
    return l;
}
constexpr const char* kHeroTag = "Player";
constexpr const char* kHeroController = "PlayerMovement";
}  // namespace

void setHeroLink(HeroLink l) {
    link() = std::move(l);
}

void heroGetItem(int kind) {
    if (link().getItem)
        link().getItem(kind);
    else
        eng::log("items: no hero to take item kind " + std::to_string(kind));
}

bool heroIsGrounded(const eng::SceneObject& hero) {
    if (link().isGrounded) return link().isGrounded();
    for (auto& c : hero.components()) {
        if (c->className() != kHeroController) continue;
        if (const eng::FieldInfo* f = c->componentClass().findField("isGrounded")) {
            nlohmann::json v = f->write(*c);
            return v.is_boolean() && v.get<bool>();
        }
    }
    return false;
}

eng::SceneObject& bodyObjectOf(eng::Collider& collider) {
    eng::SceneObject* o = collider.bodyObject();
    return o ? *o : collider.object();
}

bool isHero(eng::Collider& collider) {
    return bodyObjectOf(collider).compareTag(kHeroTag);
}

void playOneShot(const std::string& clipField) {
    enemy_services::playOneShot(clipField);
}

}  // namespace item_services
