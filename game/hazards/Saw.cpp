/*
 * Copies the mover's points at start, draws the track through them and sets the saw's facing.
 */
#include "game/hazards/Saw.h"

#include "game/platforms/TrackLine.h"

void Saw::onStart() {
    path = get<eng::PathMover>();
    if (path) waypoints = path->points();
    if (isDrawPath && object().parent())
        lines = track_line::draw(waypoints, *object().parent(), dottedLine.get()).size();
    // Replaces the whole local scale, so a size set in the content does not survive.
    object().setLocalScale({isRotationLeft ? -1.f : 1.f, 1, 1});
}
