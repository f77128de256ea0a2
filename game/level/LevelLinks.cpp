/*
 * Reaches the hero through the component class tables and the camera through a stored callback, so
 * neither one's header is needed here.
 */
#include "game/level/LevelLinks.h"

namespace level_links {

namespace {

std::function<void()> s_cameraSnap;

float floatField(const eng::Component& c, const char* name) {
    const eng::FieldInfo* f = c.componentClass().findField(name);
    if (!f) return 0.f;
    // The field is read through its written JSON form; an absent or non-numeric field counts as 0,
    // so the steer speed becomes 0 too.
    nlohmann::json v = f->write(c);
    return v.is_number() ? v.get<float>() : 0.f;
}

}  // namespace

eng::Component* heroControllerOn(const eng::SceneObject& object) {
    const eng::ComponentClass* hero = eng::ComponentClass::find(kHeroClass);
    if (!hero) return nullptr;
    for (const auto& c : object.components())
        if (!c->lifecycle().destroyed && c->componentClass().isA(*hero)) return c.get();
    return nullptr;
}

float heroSteerSpeed(const eng::Component& hero) {
    return floatField(hero, "moveInput") * floatField(hero, "speed");
}

eng::PhysicsBody* heroBody(const eng::Component& hero) {
    return hero.object().getInParent<eng::PhysicsBody>();
}

void snapCameraToHero() {
    if (s_cameraSnap) s_cameraSnap();
}

void setCameraSnap(std::function<void()> snap) {
    s_cameraSnap = std::move(snap);
}

}  // namespace level_links
