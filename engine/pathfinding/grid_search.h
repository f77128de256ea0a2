#pragma once
// A* over a grid of walkable cells, with no objects involved (the grid component feeds it).
//
// Moves go to the 8 neighbours. A diagonal step is allowed only when both cells it passes
// between are walkable too, so a path never cuts the corner of a blocked cell. Costs are
// whole numbers (10 straight, 14 diagonal) with the octile distance as the estimate, and ties
// are broken by the lower estimate and then the lower cell index, so the same grid and ends
// always give the same path.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

struct Cell {
    int x = 0, y = 0;
    constexpr bool operator==(const Cell&) const = default;
};

struct WalkGrid {
    int columns = 0, rows = 0;
    std::vector<std::uint8_t> walkable;  // row-major, row 0 at the bottom; 1 = walkable

    WalkGrid() = default;
    WalkGrid(int c, int r, bool open = true)
        : columns(c),
          rows(r),
          walkable(static_cast<std::size_t>(c) * static_cast<std::size_t>(r), open ? 1 : 0) {}
    bool inside(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < columns && c.y < rows; }
    int index(Cell c) const { return c.y * columns + c.x; }
    Cell cellOf(int index) const { return {index % columns, index / columns}; }
    bool isWalkable(Cell c) const { return inside(c) && walkable[index(c)] != 0; }
    void set(Cell c, bool open) {
        if (inside(c)) walkable[index(c)] = open ? 1 : 0;
    }
};

// The cells from start to goal, both included; empty when either is not walkable or no path
// joins them.
std::vector<Cell> findCellPath(const WalkGrid& grid, Cell start, Cell goal);

// The walkable cell nearest to `c` (by straight distance, then the lowest index), searching up
// to `maxRing` cells away; `c` itself when walkable. False when none is found.
bool nearestWalkable(const WalkGrid& grid, Cell c, int maxRing, Cell* out);

// Keeps the first and last cells and every cell where the direction of travel changes.
std::vector<Cell> cornerCells(const std::vector<Cell>& path);

}  // namespace eng
