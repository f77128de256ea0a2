/*
 * Finds routes over a grid and thins them to their turns. The search works on flat cell indices,
 * in arrays as long as the grid, and expands the most promising open cell until the goal is
 * closed; parent links then give the route backwards. A separate lookup finds a usable cell near a
 * blocked one. Nothing here changes the grid or keeps state between calls.
 */
#include "engine/pathfinding/grid_search.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <queue>
#include <tuple>

namespace eng {
namespace {

constexpr int kStraight = 10, kDiagonal = 14;

// Cost of the shortest route with nothing blocked, each diagonal replacing two straight steps: dx
// 5 and dy 2 give 70 - 6 * 2 = 58, or two diagonals and three straights. One step never lowers it
// by more than that step costs, so the cost of a closed cell is final.
int estimate(Cell a, Cell b) {
    int dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
    return kStraight * (dx + dy) + (kDiagonal - 2 * kStraight) * std::min(dx, dy);
}

// Neighbour order is fixed so that equal paths are always found the same way.
constexpr Cell kSteps[8] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

}  // namespace

std::vector<Cell> findCellPath(const WalkGrid& grid, Cell start, Cell goal) {
    if (!grid.isWalkable(start) || !grid.isWalkable(goal)) return {};
    const size_t n = grid.walkable.size();
    std::vector<int> cost(n, INT_MAX), from(n, -1);
    std::vector<std::uint8_t> done(n, 0);
    // (total, estimate, index): the smallest first.
    using Entry = std::tuple<int, int, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    const int s = grid.index(start), g = grid.index(goal);
    cost[s] = 0;
    open.emplace(estimate(start, goal), estimate(start, goal), s);
    while (!open.empty()) {
        auto [total, h, i] = open.top();
        open.pop();
        // A cell is queued again whenever a cheaper way to it turns up; the older, dearer entries
        // are dropped here.
        if (done[i]) continue;
        done[i] = 1;
        // Stops when the goal is taken out, not when it is first queued, since a cheaper way may
        // still turn up while it waits.
        if (i == g) break;
        Cell c = grid.cellOf(i);
        for (int k = 0; k < 8; ++k) {
            Cell d = kSteps[k];
            Cell next{c.x + d.x, c.y + d.y};
            if (!grid.isWalkable(next)) continue;
            bool diagonal = d.x != 0 && d.y != 0;
            if (diagonal &&
                (!grid.isWalkable({c.x + d.x, c.y}) || !grid.isWalkable({c.x, c.y + d.y})))
                continue;
            int j = grid.index(next);
            if (done[j]) continue;
            int through = cost[i] + (diagonal ? kDiagonal : kStraight);
            if (through >= cost[j]) continue;
            cost[j] = through;
            from[j] = i;
            int hj = estimate(next, goal);
            open.emplace(through + hj, hj, j);
        }
        (void)total;
        (void)h;
    }
    if (!done[g]) return {};
    std::vector<Cell> path;
    // The start is closed before any neighbour could set its link, so that link stays -1 and ends
    // the walk.
    for (int i = g; i != -1; i = from[i]) path.push_back(grid.cellOf(i));
    std::reverse(path.begin(), path.end());
    return path;
}

bool nearestWalkable(const WalkGrid& grid, Cell c, int maxRing, Cell* out) {
    if (grid.isWalkable(c)) {
        *out = c;
        return true;
    }
    // The first ring holding a walkable cell bounds the search: a cell of a later ring can
    // still be nearer in straight distance, up to r * sqrt(2) rings out.
    int found = -1;
    for (int r = 1; r <= maxRing && found < 0; ++r)
        for (int y = c.y - r; y <= c.y + r && found < 0; ++y)
            for (int x = c.x - r; x <= c.x + r; ++x)
                if ((std::abs(x - c.x) == r || std::abs(y - c.y) == r) && grid.isWalkable({x, y})) {
                    found = r;
                    break;
                }
    if (found < 0) return false;
    // With the first hit on ring 3, reach is ceil(4.24) = 5: an offset of (3, 3) has squared
    // distance 18, while (4, 0) has 16 and wins. maxRing still caps it.
    int reach = std::min(maxRing, static_cast<int>(std::ceil(found * 1.41422f)));
    long best = LONG_MAX;
    int bestIndex = INT_MAX;
    for (int y = c.y - reach; y <= c.y + reach; ++y)
        for (int x = c.x - reach; x <= c.x + reach; ++x) {
            if (!grid.isWalkable({x, y})) continue;
            long d =
                static_cast<long>(x - c.x) * (x - c.x) + static_cast<long>(y - c.y) * (y - c.y);
            int idx = grid.index({x, y});
            if (d < best || (d == best && idx < bestIndex)) {
                best = d;
                bestIndex = idx;
            }
        }
    *out = grid.cellOf(bestIndex);
    return true;
}

std::vector<Cell> cornerCells(const std::vector<Cell>& path) {
    if (path.size() <= 2) return path;
    std::vector<Cell> out{path.front()};
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        // Path cells are one step apart, so equal differences mean the same direction: (0,0),
        // (1,0), (2,0), (3,1) loses only (1,0).
        Cell in{path[i].x - path[i - 1].x, path[i].y - path[i - 1].y};
        Cell on{path[i + 1].x - path[i].x, path[i + 1].y - path[i].y};
        if (!(in == on)) out.push_back(path[i]);
    }
    out.push_back(path.back());
    return out;
}

}  // namespace eng
