#pragma once
// Collision boxes for tile layers. A tile layer whose string property "collision" names a
// physics layer ("Ground") becomes a few axis-aligned boxes covering exactly its non-empty
// tiles. Merging is greedy: each row is cut into horizontal runs, then a run grows downward
// while the next row has a run with the same ends, so a flat floor is one box and seams do
// not catch sliding bodies. A tileset tile with the bool property collision=false (grass,
// decoration) is left out. A tile of class "plank" (a thin wooden board) is no solid cell: each
// row's run of planks becomes one box as thick as the board is drawn, the top half of its
// cells, which the map builder makes one-way (jumped through from below, stood on from above).

#include <string>
#include <vector>

#include "engine/content/tiled_map.h"

namespace eng {

// A box in tile cells: column, row (0 = top row), size in cells.
struct CellRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const CellRect&) const = default;
};

// World box: bottom-left corner and size in world units.
struct WorldBox {
    Vec2 min;
    Vec2 size;
};

inline constexpr const char* kPlankTileClass = "plank";
inline constexpr float kPlankThickness = 0.5f;  // of a tile, from its top

struct TileCollision {
    std::string layerName;     // the tile layer
    std::string physicsLayer;  // its "collision" property
    std::vector<WorldBox> boxes;
    std::vector<WorldBox> planks;  // one-way
};

// The greedy merge on a row-major grid of width * height cells (true = solid). Pure.
std::vector<CellRect> mergeSolidCells(const std::vector<bool>& solid, int width, int height);

// Which cells of a tile layer collide: non-empty tiles whose tileset tile does not say
// collision=false and is no plank.
std::vector<bool> solidCells(const TiledMap& map, const TiledLayer& layer);

// Boxes of one tile layer in world units (layer offset included).
std::vector<WorldBox> collisionBoxes(const TiledMap& map, const TiledLayer& layer);

// Plank boards of one tile layer in world units: one box per run of planks in a row.
std::vector<WorldBox> plankBoxes(const TiledMap& map, const TiledLayer& layer);

// Every tile layer of the map with a "collision" property, in layer order.
std::vector<TileCollision> buildTileCollision(const TiledMap& map);

}  // namespace eng
