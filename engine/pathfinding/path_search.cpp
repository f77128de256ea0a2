/*
 * Picks a grid, runs the search on it at once, keeps the result and hands it to both callbacks.
 */
#include "engine/pathfinding/path_search.h"

namespace eng {

const PathResult& PathSearch::startPath(Vec2 destination, const Callback& done) {
    return startPath(object().position2(), destination, done);
}

const PathResult& PathSearch::startPath(Vec2 from, Vec2 destination, const Callback& done) {
    ++searches_;
    PathGrid* g = grid ? grid.get() : PathGrid::forPoint(from);
    if (g) {
        last_ = g->findPath(from, destination);
    } else {
        last_ = PathResult();
        last_.start = from;
        last_.destination = destination;
        last_.errorText = "no path grid holds the start";
    }
    // Copies: a callback may start another search and replace last_.
    PathResult result = last_;
    if (done) done(result);
    if (onPathComplete) onPathComplete(result);
    // If a callback started another search, this is that newer result, not the one the callbacks
    // were given.
    return last_;
}

}  // namespace eng
