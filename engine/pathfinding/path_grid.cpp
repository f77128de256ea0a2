#include "engine/pathfinding/path_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/queries.h"

namespace eng {
namespace {

// Box2D counts shapes that merely touch (and pads polygons by a skin) as overlapping, so a
// cell beside a wall would read as blocked: the probe is a little smaller than the cell.
constexpr float kProbeInset = 0.05f;
// Shape bounds carry the same skin; the level's extent is taken without it.
constexpr float kBoundsSkin = 0.01f;

bool solidOnLayers(const Collider& c, LayerMask layers) {
    if (c.isTrigger || !layers.has(c.object().layer())) return false;
    PhysicsBody* body = c.attachedBody();
    return !body || body->bodyType == BodyType::Static;
}

int cellsAcross(float length, float cell) {
    return std::max(1, static_cast<int>(std::ceil(length / cell - 1e-4f)));
}

}  // namespace

void PathGrid::onStart() {
    cells();
}

const WalkGrid& PathGrid::cells() {
    if (!built_) scan();
    return grid_;
}

Vec2 PathGrid::origin() {
    cells();
    return origin_;
}

void PathGrid::scan() {
    built_ = true;
    // Shape bounds come from the physics world's fixtures: bring them up to date first.
    PhysicsWorld::get().sync();
    cell_ = cellSize > 0 ? cellSize : 1.f;
    Vec2 lo, hi;
    if (size.x > 0 && size.y > 0) {
        lo = object().position2() - size * 0.5f;
        hi = lo + size;
    } else {
        // The level's solid shapes and bounds, grown by the margin so movers can pass over
        // the top.
        bool any = false;
        for (Collider* c : Runtime::current().findComponents<Collider>()) {
            if (!c->isActiveAndEnabled()) continue;
            if (!solidOnLayers(*c, blockingLayers) && !boundsLayers.has(c->object().layer()))
                continue;
            Collider::Bounds b = c->bounds();
            b.min += Vec2{kBoundsSkin, kBoundsSkin};
            b.max -= Vec2{kBoundsSkin, kBoundsSkin};
            lo = any ? Vec2{std::min(lo.x, b.min.x), std::min(lo.y, b.min.y)} : b.min;
            hi = any ? Vec2{std::max(hi.x, b.max.x), std::max(hi.y, b.max.y)} : b.max;
            any = true;
        }
        if (!any) lo = hi = object().position2();
        Vec2 grow{cell_ * static_cast<float>(std::max(0, margin)),
                  cell_ * static_cast<float>(std::max(0, margin))};
        lo -= grow;
        hi += grow;
    }
    origin_ = lo;
    int cols = cellsAcross(hi.x - lo.x, cell_), rows = cellsAcross(hi.y - lo.y, cell_);
    if (static_cast<long>(cols) * rows > kMaxCells) {
        log("PathGrid '" + object().path() + "': " + std::to_string(cols) + " x " +
            std::to_string(rows) + " cells is too many; raise cellSize");
        grid_ = WalkGrid();
        return;
    }
    grid_ = WalkGrid(cols, rows);
    float probe = std::max(0.01f, cell_ - 2 * kProbeInset + 2 * std::max(0.f, clearance));
    // Only cells near a solid shape's bounds can be blocked: the exact test runs on those.
    std::vector<std::uint8_t> near(grid_.walkable.size(), 0);
    float reach = probe * 0.5f;
    for (Collider* c : Runtime::current().findComponents<Collider>()) {
        if (!c->isActiveAndEnabled() || !solidOnLayers(*c, blockingLayers)) continue;
        Collider::Bounds b = c->bounds();
        Vec2 lo = (b.min - Vec2{reach, reach} - origin_) / cell_;
        Vec2 hi = (b.max + Vec2{reach, reach} - origin_) / cell_;
        int x0 = std::max(0, static_cast<int>(std::floor(lo.x)));
        int y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
        int x1 = std::min(cols - 1, static_cast<int>(std::floor(hi.x)));
        int y1 = std::min(rows - 1, static_cast<int>(std::floor(hi.y)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) near[grid_.index({x, y})] = 1;
    }
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            if (near[grid_.index({x, y})] && cellBlocked(centerOf({x, y}), probe))
                grid_.set({x, y}, false);
}

bool PathGrid::cellBlocked(Vec2 center, float side) const {
    for (Collider* c : Physics::overlapBoxAll(center, {side, side}, 0, blockingLayers))
        if (solidOnLayers(*c, blockingLayers)) return true;
    return false;
}

Cell PathGrid::cellAt(Vec2 world) {
    Vec2 rel = (world - origin()) / cell_;
    return {static_cast<int>(std::floor(rel.x)), static_cast<int>(std::floor(rel.y))};
}

Vec2 PathGrid::centerOf(Cell c) {
    if (!built_) scan();
    return origin_ +
           Vec2{(static_cast<float>(c.x) + 0.5f) * cell_, (static_cast<float>(c.y) + 0.5f) * cell_};
}

bool PathGrid::contains(Vec2 world) {
    return cells().inside(cellAt(world));
}

PathResult PathGrid::findPath(Vec2 from, Vec2 to) {
    PathResult r;
    r.start = from;
    r.destination = to;
    const WalkGrid& g = cells();
    if (g.walkable.empty()) {
        r.errorText = "the grid has no cells";
        return r;
    }
    Cell start = cellAt(from);
    if (!g.inside(start)) {
        r.errorText = "the start lies outside the grid";
        return r;
    }
    // A destination beyond the edge (a hero jumping above the area) is sought at the edge.
    Cell wanted = cellAt(to);
    Cell goal{std::clamp(wanted.x, 0, g.columns - 1), std::clamp(wanted.y, 0, g.rows - 1)};
    Cell from0 = start, goal0 = goal;
    if (!nearestWalkable(g, from0, kNearestRing, &start)) {
        r.errorText = "the start is walled in";
        return r;
    }
    if (!nearestWalkable(g, goal0, kNearestRing, &goal)) {
        r.errorText = "the destination is walled in";
        return r;
    }
    std::vector<Cell> path = findCellPath(g, start, goal);
    if (path.empty()) {
        r.errorText = "no path leads to the destination";
        return r;
    }
    r.error = false;
    r.points.push_back(from);
    for (Cell c : cornerCells(path)) r.points.push_back(centerOf(c));
    std::vector<Vec2>& p = r.points;
    if (p.size() >= 3 && clearLine(p[0], p[2])) p.erase(p.begin() + 1);
    // The exact destination when it is in the cell the path ends in.
    if (goal == wanted) {
        if (p.size() >= 2 && clearLine(p[p.size() - 2], to))
            p.back() = to;
        else
            p.push_back(to);
    }
    if (p.size() >= 2 && p[0] == p[1]) p.erase(p.begin());
    return r;
}

bool PathGrid::clearLine(Vec2 a, Vec2 b) {
    const WalkGrid& g = cells();
    // Walks the cells the segment passes, in order (grid traversal in cell units).
    Vec2 A = (a - origin_) / cell_, B = (b - origin_) / cell_;
    Cell c{static_cast<int>(std::floor(A.x)), static_cast<int>(std::floor(A.y))};
    if (!g.isWalkable(c)) return false;
    const float inf = std::numeric_limits<float>::infinity();
    float dx = B.x - A.x, dy = B.y - A.y;
    int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
    float tx = dx == 0 ? inf : (sx > 0 ? c.x + 1 - A.x : A.x - c.x) / std::fabs(dx);
    float ty = dy == 0 ? inf : (sy > 0 ? c.y + 1 - A.y : A.y - c.y) / std::fabs(dy);
    float stepX = dx == 0 ? inf : 1 / std::fabs(dx), stepY = dy == 0 ? inf : 1 / std::fabs(dy);
    // Crossings at the very end of the segment do not count: an end on a cell's edge is in
    // the cell it comes from.
    constexpr float kEnd = 1 - 1e-5f;
    for (int guard = 0; std::min(tx, ty) < kEnd && guard < g.columns + g.rows + 2; ++guard) {
        if (std::fabs(tx - ty) < 1e-5f) {
            // Exactly through a corner: both cells beside it must be open.
            if (!g.isWalkable({c.x + sx, c.y}) || !g.isWalkable({c.x, c.y + sy})) return false;
            c = {c.x + sx, c.y + sy};
            tx += stepX;
            ty += stepY;
        } else if (tx < ty) {
            c.x += sx;
            tx += stepX;
        } else {
            c.y += sy;
            ty += stepY;
        }
        if (!g.isWalkable(c)) return false;
    }
    return true;
}

PathGrid* PathGrid::forPoint(Vec2 world) {
    for (PathGrid* g : Runtime::current().findComponents<PathGrid>())
        if (g->isActiveAndEnabled() && g->contains(world)) return g;
    return nullptr;
}

}  // namespace eng
