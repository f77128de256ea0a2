/*
 * Turns the path mover's waypoint callbacks into stops. onStart copies the points and hooks up
 * waypointReached, which filters out repeats and starts the hit routine; that routine pauses the
 * mover, shows the struck side and resumes the travel. point1 holds the last stop and point2 the
 * new one. Contacts go straight on to hero_carry.
 */
#include "game/hazards/RockHead.h"

#include <cmath>

#include "game/platforms/HeroCarry.h"

void RockHead::onStart() {
    anim = get<eng::SpriteAnimator>();
    path = get<eng::PathMover>();
    if (path) {
        eng::Ref<RockHead> self(this);
        path->onWaypoint = [self](int i) {
            if (RockHead* h = self.get()) h->waypointReached(i);
        };
        waypoints = path->points();
    } else {
        eng::log("RockHead " + object().path() + ": no PathMover to travel by");
    }
    if (!waypoints.empty()) point1 = waypoints.front();
    MysetParamAnim("IsRun");
}

void RockHead::MysetParamAnim(const std::string& namstace) {
    if (!anim) return;
    // Cleared first, so that no boolean of an earlier state stays on beside the new one.
    for (const char* p : kAnimParams) anim->setBool(p, false);
    anim->setBool(namstace, true);
}

void RockHead::setActiveParrent(eng::SceneObject* player) {
    if (player) player->setParent(&object(), /*keepWorldPose=*/true);
}

const char* RockHead::hitSide(eng::Vec2 from, eng::Vec2 to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    // A leg from (0, 0) to (3, 1) gives "IsHitRight"; an even diagonal to (2, 2) counts as
    // vertical and gives "IsHitTop".
    if (std::fabs(dx) > std::fabs(dy)) return dx > 0 ? "IsHitRight" : "IsHitLeft";
    return dy > 0 ? "IsHitTop" : "IsHitBottom";
}

void RockHead::waypointReached(int i) {
    if (i < 0 || i >= int(waypoints.size())) return;
    const eng::Vec2 p = waypoints[size_t(i)];
    if (p.x == point1.x && p.y == point1.y) return;
    point2 = p;
    startRoutine(hit());
}

eng::Routine RockHead::hit() {
    if (path) path->pause();
    MysetParamAnim(hitSide(point1, point2));
    // Must follow hitSide, which needs the old stop; from here on this corner is the start of the
    // next leg.
    point1 = point2;
    co_await eng::waitSeconds(kHitSeconds);
    MysetParamAnim("IsIDE");
    co_await eng::waitSeconds(kRestSeconds);
    if (path) path->resume();
}

void RockHead::onContactBegin(const eng::Contact& contact) {
    hero_carry::onBegin(object(), contact);
}

void RockHead::onContactStay(const eng::Contact& contact) {
    hero_carry::onStay(object(), contact, {letsDeadHeroGo()});
}

void RockHead::onContactEnd(const eng::Contact& contact) {
    hero_carry::onEnd(object(), contact);
}
