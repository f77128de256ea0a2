#include "engine/pathfinding/grid_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using namespace eng;

namespace {

// Rows drawn top row first: '#' blocked, anything else walkable; 'S' and 'G' mark the ends.
struct Drawn {
    WalkGrid grid;
    Cell start, goal;
};

Drawn draw(const std::vector<std::string>& rows) {
    Drawn d;
    int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    d.grid = WalkGrid(w, h);
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) {
            Cell c{x, h - 1 - r};
            char ch = rows[r][x];
            d.grid.set(c, ch != '#');
            if (ch == 'S') d.start = c;
            if (ch == 'G') d.goal = c;
        }
    return d;
}

// Every step goes to a walkable neighbour and never squeezes between two blocked cells.
void expectSoundSteps(const WalkGrid& g, const std::vector<Cell>& path) {
    for (size_t i = 0; i < path.size(); ++i) {
        ASSERT_TRUE(g.isWalkable(path[i])) << "step " << i;
        if (i == 0) continue;
        int dx = path[i].x - path[i - 1].x, dy = path[i].y - path[i - 1].y;
        ASSERT_LE(std::abs(dx), 1);
        ASSERT_LE(std::abs(dy), 1);
        ASSERT_FALSE(dx == 0 && dy == 0);
        if (dx != 0 && dy != 0) {
            EXPECT_TRUE(g.isWalkable({path[i - 1].x + dx, path[i - 1].y}))
                << "corner cut at step " << i;
            EXPECT_TRUE(g.isWalkable({path[i - 1].x, path[i - 1].y + dy}))
                << "corner cut at step " << i;
        }
    }
}

float pathCost(const std::vector<Cell>& path) {
    float c = 0;
    for (size_t i = 1; i < path.size(); ++i)
        c += (path[i].x != path[i - 1].x && path[i].y != path[i - 1].y) ? 1.4f : 1.f;
    return c;
}

}  // namespace

struct SearchCase {
    const char* name;
    std::vector<std::string> rows;
    float cost;  // of the shortest path (straight 1, diagonal 1.4); < 0: no path
};

void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.name;
}

class GridSearchCases : public ::testing::TestWithParam<SearchCase> {};

TEST_P(GridSearchCases, FindsTheShortestSoundPathOrNone) {
    const SearchCase& c = GetParam();
    Drawn d = draw(c.rows);
    std::vector<Cell> path = findCellPath(d.grid, d.start, d.goal);
    if (c.cost < 0) {
        EXPECT_TRUE(path.empty());
        return;
    }
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), d.start);
    EXPECT_EQ(path.back(), d.goal);
    expectSoundSteps(d.grid, path);
    EXPECT_NEAR(pathCost(path), c.cost, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, GridSearchCases,
    ::testing::Values(
        SearchCase{"OpenDiagonal", {"...G", "....", "....", "S..."}, 3 * 1.4f},
        // A wall from the floor up: over its top and down again.
        SearchCase{"AroundAWall", {"......", "..#...", "..#...", "S.#..G"}, 4 * 1.4f + 3.6f},
        // Two blocked cells touching at a corner: the diagonal between them is closed.
        SearchCase{"NoSqueezeBetweenCorners", {"#G", "S#"}, -1},
        // One blocked cell beside the diagonal closes it too: two straight steps instead.
        SearchCase{"NoCornerCut", {".G", "S#"}, 2},
        SearchCase{"WalledIn", {"..#..", ".S#.G", "..#.."}, -1},
        SearchCase{"StartBlocked", {"#.G"}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridSearch, SameGridAndEndsGiveTheSamePath) {
    // Many equally short paths: the tie-breaking picks one, always the same.
    Drawn d = draw({"......G", ".......", ".......", "S......"});
    std::vector<Cell> first = findCellPath(d.grid, d.start, d.goal);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(findCellPath(d.grid, d.start, d.goal), first);
    ASSERT_FALSE(first.empty());
    EXPECT_NEAR(pathCost(first), 3 + 3 * 1.4f, 1e-4f);
    EXPECT_EQ(findCellPath(d.grid, {2, 2}, {2, 2}), (std::vector<Cell>{{2, 2}}));
}

TEST(GridSearch, CornersKeepTheEndsAndEveryTurn) {
    std::vector<Cell> path{{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}, {4, 3}, {4, 4}};
    EXPECT_EQ(cornerCells(path), (std::vector<Cell>{{0, 0}, {2, 0}, {4, 2}, {4, 4}}));
    EXPECT_EQ(cornerCells({{1, 1}}), (std::vector<Cell>{{1, 1}}));
}

TEST(GridSearch, NearestWalkableCellIsTheClosestByStraightDistance) {
    Drawn d = draw({"......", "######", "######", "######", "#####.", "######"});
    Cell out;
    // From (0, 3) the open cell (5, 1) lies 5 across and 2 down (ring 5); the top row (0, 5)
    // lies 2 up: the top row wins.
    ASSERT_TRUE(nearestWalkable(d.grid, {0, 3}, 6, &out));
    EXPECT_EQ(out, (Cell{0, 5}));
    // (4, 1): (5, 1) is one away.
    ASSERT_TRUE(nearestWalkable(d.grid, {4, 1}, 6, &out));
    EXPECT_EQ(out, (Cell{5, 1}));
    // Too far within the ring limit: none.
    EXPECT_FALSE(nearestWalkable(d.grid, {0, 0}, 2, &out));
}
