/*
 * Turns the tile layers of a map into collision boxes in world units. buildTileCollision picks the
 * layers that ask for collision and takes two sets of boxes from each. Solid boxes come from
 * solidCells, whose grid mergeSolidCells joins into rectangles, while plankBoxes scans the same
 * cells for boards. solidCells leaves planks out, so a cell never counts for both sets.
 */
#include "engine/content/tile_collision.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.h"

namespace eng {
namespace {

constexpr const char* kCollisionProperty = "collision";

struct Run {
    int begin, end;  // columns [begin, end)
};

// Packs both ends into one map key, begin in the high half and end in the low. The unsigned cast
// keeps a sign from spreading into the high half.
std::int64_t runKey(int begin, int end) {
    return (static_cast<std::int64_t>(begin) << 32) | static_cast<std::uint32_t>(end);
}

}  // namespace

// A grid smaller than width * height gives no boxes. With rows 110, 110, 111 the run [0, 2) opens
// a box that grows to height 2; the third row's run [0, 3) has other ends, so it starts a new box
// at y = 2.
std::vector<CellRect> mergeSolidCells(const std::vector<bool>& solid, int width, int height) {
    std::vector<CellRect> rects;
    if (width <= 0 || height <= 0 ||
        solid.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
        return rects;
    // Boxes still growing downward, by the run of columns they span.
    std::unordered_map<std::int64_t, size_t> open, next;
    for (int y = 0; y < height; ++y) {
        next.clear();
        const size_t row = static_cast<size_t>(y) * width;
        for (int x = 0; x < width;) {
            if (!solid[row + x]) {
                ++x;
                continue;
            }
            Run run{x, x};
            while (run.end < width && solid[row + run.end]) ++run.end;
            x = run.end;
            std::int64_t key = runKey(run.begin, run.end);
            if (auto it = open.find(key); it != open.end()) {
                ++rects[it->second].height;
                next.emplace(key, it->second);
            } else {
                // The maps hold indices into rects, not pointers, because push_back may move the
                // elements.
                rects.push_back({run.begin, y, run.end - run.begin, 1});
                next.emplace(key, rects.size() - 1);
            }
        }
        // Only runs seen in this row stay open. A box whose run is absent here is finished, so the
        // same columns solid again further down start a new box.
        open.swap(next);
    }
    return rects;
}

namespace {
// Global ids of the tiles of a class, gathered once per map rather than looked up per cell.
std::unordered_set<std::uint32_t> tilesOfClass(const TiledMap& map, const std::string& cls) {
    // A tile's global id is its tileset's firstgid plus its local id: 101 and 4 give 105.
    std::unordered_set<std::uint32_t> out;
    for (const auto& ts : map.tilesets)
        for (const auto& tile : ts.tiles)
            if (tile.className == cls)
                out.insert(ts.firstgid + static_cast<std::uint32_t>(tile.id));
    return out;
}
}  // namespace

std::vector<bool> solidCells(const TiledMap& map, const TiledLayer& layer) {
    // Tiles that opt out, gathered once per tileset rather than looked up per cell.
    std::unordered_set<std::uint32_t> passable = tilesOfClass(map, kPlankTileClass);
    // Only a real bool counts: a string property "false" leaves the tile solid.
    for (const auto& ts : map.tilesets)
        for (const auto& tile : ts.tiles)
            if (const Property* p = tile.properties.find(kCollisionProperty);
                p && p->type == PropertyType::Bool && p->integer == 0)
                passable.insert(ts.firstgid + static_cast<std::uint32_t>(tile.id));
    std::vector<bool> solid(layer.tiles.size());
    for (size_t i = 0; i < layer.tiles.size(); ++i) {
        // Gid 0 marks an empty cell.
        std::uint32_t gid = layer.tiles[i].gid;
        solid[i] = gid != 0 && !passable.count(gid);
    }
    return solid;
}

std::vector<WorldBox> collisionBoxes(const TiledMap& map, const TiledLayer& layer) {
    std::vector<WorldBox> boxes;
    if (layer.kind != LayerKind::Tiles) return boxes;
    const float tw = static_cast<float>(map.tilewidth), th = static_cast<float>(map.tileheight);
    for (const CellRect& r : mergeSolidCells(solidCells(map, layer), layer.width, layer.height)) {
        // The box's bottom-left corner in pixels (y down) is its left column and its last row's
        // lower edge.
        Vec2 bottomLeft{r.x * tw + layer.offset.x, (r.y + r.height) * th + layer.offset.y};
        // With 16 px tiles on a map 160 px high and no offset, the cells {2, 8, 3, 2} have their
        // corner at pixel (32, 160), which is world (2, 0), and a size of 3 by 2 units.
        boxes.push_back({map.toWorld(bottomLeft),
                         {r.width * tw / kPixelsPerUnit, r.height * th / kPixelsPerUnit}});
    }
    return boxes;
}

// Runs are not merged downward as solid cells are: a board fills only the top of its cell, so
// boards in neighbouring rows have a gap between them.
std::vector<WorldBox> plankBoxes(const TiledMap& map, const TiledLayer& layer) {
    std::vector<WorldBox> boxes;
    if (layer.kind != LayerKind::Tiles) return boxes;
    const std::unordered_set<std::uint32_t> planks = tilesOfClass(map, kPlankTileClass);
    if (planks.empty()) return boxes;
    const float tw = static_cast<float>(map.tilewidth), th = static_cast<float>(map.tileheight);
    auto isPlank = [&](int x, int y) {
        // The layer's sizes are not checked against its cell list here, so a cell past the end
        // counts as no plank.
        size_t i = static_cast<size_t>(y) * layer.width + x;
        return i < layer.tiles.size() && planks.count(layer.tiles[i].gid);
    };
    for (int y = 0; y < layer.height; ++y) {
        for (int x = 0; x < layer.width;) {
            if (!isPlank(x, y)) {
                ++x;
                continue;
            }
            int begin = x;
            while (x < layer.width && isPlank(x, y)) ++x;
            // The board's lower edge, in pixels (y down): the top of the row plus its thickness.
            Vec2 bottomLeft{begin * tw + layer.offset.x,
                            (y + kPlankThickness) * th + layer.offset.y};
            // For row 4 with 16 px tiles the cell spans pixels 64 to 80 and the board's lower edge
            // is (4 + 0.5) * 16 = 72, so the box is half a unit high.
            boxes.push_back(
                {map.toWorld(bottomLeft),
                 {(x - begin) * tw / kPixelsPerUnit, kPlankThickness * th / kPixelsPerUnit}});
        }
    }
    return boxes;
}

std::vector<TileCollision> buildTileCollision(const TiledMap& map) {
    std::vector<TileCollision> out;
    for (const auto& layer : map.layers) {
        const Property* p = layer.properties.find(kCollisionProperty);
        if (layer.kind != LayerKind::Tiles || !p) continue;
        // A bad property costs only this layer its collision; the loop goes on with the others.
        if (p->type != PropertyType::String || p->text.empty()) {
            log(map.file + ": layer '" + layer.name +
                "': property collision: expected the name of a physics layer");
            continue;
        }
        out.push_back({layer.name, p->text, collisionBoxes(map, layer), plankBoxes(map, layer)});
    }
    return out;
}

}  // namespace eng
