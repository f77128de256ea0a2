#pragma once
// Plain data read from Tiled files (.tmj maps, .tsj tilesets, .tj templates), independent of
// any object model.
//
// Units. Pixel values are kept as Tiled wrote them: x right, y down, origin at the map's
// top-left corner. World values use 16 px = 1 unit, y up, origin at the map's bottom-left:
//     world.x = px.x / 16
//     world.y = (mapPixelHeight - px.y) / 16,   mapPixelHeight = height * tileheight
// An object's (x, y) is its Tiled anchor: the top-left corner of rectangles and ellipses, the
// point itself for points, polygons and polylines (their points are offsets from it), and for
// tile objects the point of the picture their tileset's "objectalignment" names: the BOTTOM-left
// corner unless set, the centre for the "objects" tileset. Tiled rotates objects clockwise
// about that anchor.
//
// Group layers are flattened: each contained layer appears in order with its name prefixed by
// the group names ("Background/Far"), its offset added to the groups' offsets, its opacity
// multiplied and its visibility and-ed with theirs, and the group's properties as defaults
// under its own.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/gid.h"
#include "engine/content/properties.h"
#include "engine/core/math.h"

namespace eng {

constexpr float kPixelsPerUnit = 16.f;

enum class ObjectShape { Rectangle, Point, Ellipse, Polygon, Polyline, Tile, Text };

struct TiledObject {
    int id = 0;
    std::string name;
    std::string className;        // Tiled's "type" (1.8, 1.10+) or "class" (1.9)
    Vec2 pixel;                   // x, y as written
    Vec2 world;                   // the anchor in world units
    float width = 0, height = 0;  // pixels
    float rotation = 0;           // degrees, clockwise as Tiled shows it
    bool visible = true;
    ObjectShape shape = ObjectShape::Rectangle;
    std::vector<Vec2> points;  // polygon / polyline: pixel offsets from (x, y), y down
    std::uint32_t gid = 0;     // tile objects: the stored gid, flip bits included
    TileRef tile;              // the same, decoded
    Vec2 tileAnchor{0, 1};     // tile objects: where (x, y) lies on the picture, 0..1 from top-left
    Properties properties;     // template properties merged under the object's own
    std::string templateName;  // resource name of the template ("Templates/Door"), or empty

    Vec2 worldSize() const { return {width / kPixelsPerUnit, height / kPixelsPerUnit}; }
    float worldRotation() const { return -rotation; }  // counter-clockwise, as the engine's
    // The centre of the object's box in world units, rotation included (the anchor itself for
    // points, polygons and polylines).
    Vec2 worldCenter() const;
    // Polygon / polyline points as world offsets from `world` (y up, rotation not applied).
    std::vector<Vec2> worldPoints() const;
};

struct TileInfo {
    int id = 0;  // local id inside its tileset
    std::string className;
    Properties properties;
    std::string image;  // image-collection tilesets only
};

struct TiledTileset {
    std::uint32_t firstgid = 1;
    std::string name;
    std::string source;  // resource name of the .tsj ("tilesets/world1"), empty when embedded
    int tilewidth = 0, tileheight = 0;
    int tilecount = 0, columns = 0;
    int margin = 0, spacing = 0;
    std::string image;                // as written, relative to the file that holds it
    std::filesystem::path imagePath;  // resolved
    int imagewidth = 0, imageheight = 0;
    Vec2 objectAnchor{0, 1};      // "objectalignment" as TiledObject::tileAnchor
    std::vector<TileInfo> tiles;  // only tiles with data of their own

    const TileInfo* tile(int localId) const;
    bool contains(std::uint32_t gid) const {
        return gid >= firstgid && gid - firstgid < static_cast<std::uint32_t>(tilecount);
    }
};

enum class LayerKind { Tiles, Objects, Image };

struct TiledLayer {
    LayerKind kind = LayerKind::Tiles;
    int id = 0;
    std::string name;  // group names as a prefix: "Group/Layer"
    Properties properties;
    bool visible = true;
    float opacity = 1;
    Vec2 offset;  // pixels, y down
    // Tile layers: width * height cells, row by row from the top-left.
    int width = 0, height = 0;
    std::vector<TileRef> tiles;
    // Object layers.
    std::vector<TiledObject> objects;
    // Image layers.
    std::string image;

    const TileRef& tileAt(int x, int y) const {
        return tiles[static_cast<size_t>(y) * static_cast<size_t>(width) + x];
    }
};

struct TiledMap {
    std::string file;  // as errors name it
    std::string orientation;
    int width = 0, height = 0;          // tiles
    int tilewidth = 0, tileheight = 0;  // pixels
    Properties properties;
    std::vector<TiledTileset> tilesets;  // by firstgid
    std::vector<TiledLayer> layers;      // in drawing order, groups flattened

    float pixelHeight() const { return static_cast<float>(height) * tileheight; }
    Vec2 toWorld(Vec2 pixel) const {
        return {pixel.x / kPixelsPerUnit, (pixelHeight() - pixel.y) / kPixelsPerUnit};
    }

    const TiledLayer* findLayer(std::string_view name) const;
    const TiledObject* findObject(int id) const;                 // over every object layer
    const TiledObject* findObject(std::string_view name) const;  // the first of that name
    // The tileset holding a gid (flags removed) and the tile's local id; null when none.
    const TiledTileset* findTileset(std::uint32_t gid, int* localId = nullptr) const;
    // Per-tile data of a gid, or null.
    const TileInfo* findTile(std::uint32_t gid) const;

    // Rebuilt by the reader once the layers are final.
    void indexObjects();

  private:
    struct Slot {
        std::uint32_t layer, object;
    };
    std::unordered_map<int, Slot> objectsById_;
};

}  // namespace eng
