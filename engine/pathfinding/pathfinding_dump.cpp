// The path-finding part of the simulator's state dump, next to the components' fields:
//   "pathFollower": {"destination": [12, 3] or null, "waypoint": 2, "searches": 7,
//                    "path": [[2, 3], [4.5, 6.5], [12, 3]]}
//   "pathSearch": {"searches": 7, "error": "no path leads to the destination" or null}
//   "pathGrid": {"origin": [0, 0], "cellSize": 1, "columns": 20, "rows": 8,
//                "cells": ["....##....", ...]}   top row first, '#' blocked (once scanned)

#include "engine/debug/state_dump.h"
#include "engine/pathfinding/path_follower.h"
#include "engine/pathfinding/path_grid.h"
#include "engine/pathfinding/path_search.h"
#include "engine/pathfinding/pathfinding_classes.h"

namespace eng {
namespace {

nlohmann::json point(Vec2 p) {
    return {p.x, p.y};
}

bool hookDump() {
    StateDump::addObjectExtension([](const SceneObject& o, nlohmann::json& j) {
        if (PathFollower* f = o.get<PathFollower>()) {
            nlohmann::json pts = nlohmann::json::array();
            for (Vec2 p : f->path()) pts.push_back(point(p));
            j["pathFollower"] = {
                {"destination", f->hasDestination() ? point(f->destination()) : nlohmann::json()},
                {"waypoint", f->currentWaypoint()},
                {"searches", f->searchCount()},
                {"path", std::move(pts)}};
        }
        if (PathSearch* s = o.get<PathSearch>()) {
            const PathResult& r = s->lastPath();
            j["pathSearch"] = {
                {"searches", s->searchCount()},
                {"error",
                 r.error && s->searchCount() > 0 ? nlohmann::json(r.errorText) : nlohmann::json()}};
        }
        if (PathGrid* g = o.get<PathGrid>(); g && g->built()) {
            const WalkGrid& w = g->cells();
            nlohmann::json rows = nlohmann::json::array();
            for (int y = w.rows - 1; y >= 0; --y) {
                std::string row;
                for (int x = 0; x < w.columns; ++x) row += w.isWalkable({x, y}) ? '.' : '#';
                rows.push_back(std::move(row));
            }
            j["pathGrid"] = {{"origin", point(g->origin())},
                             {"cellSize", g->cellSize},
                             {"columns", w.columns},
                             {"rows", w.rows},
                             {"cells", std::move(rows)}};
        }
    });
    return true;
}

}  // namespace

// Once per program, from the module's registration function.
void addPathfindingDump() {
    static const bool hooked = hookDump();
    (void)hooked;
}
}  // namespace eng
