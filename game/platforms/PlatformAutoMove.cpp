/*
 * Joins a path follower to the hero-carrying code. onStart copies the path's points and draws the
 * track from them, and the contact callbacks pass on to hero_carry with this object as the
 * carrier.
 */
#include "game/platforms/PlatformAutoMove.h"

#include "game/platforms/HeroCarry.h"
#include "game/platforms/TrackLine.h"

void PlatformAutoMove::onStart() {
    path = get<eng::PathMover>();
    if (!path) {
        eng::log("PlatformAutoMove " + object().path() + ": no PathMover to travel by");
        return;
    }
    waypoints = path->points();
    path->onWaypoint = [](int) {};  // heard, nothing to do at a corner
    // A platform without a parent gets no track, and lines stays 0.
    if (isDrawPath && object().parent())
        lines = track_line::draw(waypoints, *object().parent(), dottedLine.get()).size();
}

void PlatformAutoMove::onContactBegin(const eng::Contact& contact) {
    hero_carry::onBegin(object(), contact);
}

void PlatformAutoMove::onContactStay(const eng::Contact& contact) {
    hero_carry::onStay(object(), contact);
}

void PlatformAutoMove::onContactEnd(const eng::Contact& contact) {
    hero_carry::onEnd(object(), contact);
}
