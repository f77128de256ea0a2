/*
 * Converts object geometry from Tiled's pixels to world units and looks up layers, objects and
 * tiles in a loaded map. Lookup by object id uses an index that indexObjects must build after the
 * layers are final; the other lookups scan in order and return the first match. Returned pointers
 * lead into the map's own vectors, so growing those can invalidate them.
 */
#include "engine/content/tiled_map.h"

namespace eng {

Vec2 TiledObject::worldCenter() const {
    Vec2 half;  // from the anchor to the centre, pixels, y down
    switch (shape) {
        case ObjectShape::Rectangle:
        case ObjectShape::Ellipse:
        case ObjectShape::Text:
            half = {width / 2, height / 2};
            break;
        case ObjectShape::Tile:
            // A 16 by 32 picture anchored at its bottom-left (0, 1) gives (8, -16): right and up
            // to the centre.
            half = {width * (0.5f - tileAnchor.x), height * (0.5f - tileAnchor.y)};
            break;
        default:
            break;
    }
    // With y down, the usual rotation formula turns clockwise on screen, as Tiled does.
    Vec2 turned = half.rotated(rotation);
    return {world.x + turned.x / kPixelsPerUnit, world.y - turned.y / kPixelsPerUnit};
}

std::vector<Vec2> TiledObject::worldPoints() const {
    std::vector<Vec2> out;
    out.reserve(points.size());
    // These are offsets, so only the sign of y flips; the map's height plays no part.
    for (Vec2 p : points) out.push_back({p.x / kPixelsPerUnit, -p.y / kPixelsPerUnit});
    return out;
}

const TileInfo* TiledTileset::tile(int localId) const {
    for (const auto& t : tiles)
        if (t.id == localId) return &t;
    return nullptr;
}

const TiledLayer* TiledMap::findLayer(std::string_view name) const {
    for (const auto& l : layers)
        if (l.name == name) return &l;
    return nullptr;
}

const TiledObject* TiledMap::findObject(int id) const {
    auto it = objectsById_.find(id);
    if (it == objectsById_.end()) return nullptr;
    return &layers[it->second.layer].objects[it->second.object];
}

const TiledObject* TiledMap::findObject(std::string_view name) const {
    for (const auto& l : layers)
        for (const auto& o : l.objects)
            if (o.name == name) return &o;
    return nullptr;
}

const TiledTileset* TiledMap::findTileset(std::uint32_t gid, int* localId) const {
    for (const auto& ts : tilesets)
        if (ts.contains(gid)) {
            if (localId) *localId = static_cast<int>(gid - ts.firstgid);
            return &ts;
        }
    return nullptr;
}

const TileInfo* TiledMap::findTile(std::uint32_t gid) const {
    int local = 0;
    const TiledTileset* ts = findTileset(gid, &local);
    return ts ? ts->tile(local) : nullptr;
}

void TiledMap::indexObjects() {
    objectsById_.clear();
    // emplace keeps the first object when an id repeats. Slots hold indices rather than pointers,
    // so the index stays right in a copy of the map.
    for (std::uint32_t l = 0; l < layers.size(); ++l)
        for (std::uint32_t o = 0; o < layers[l].objects.size(); ++o)
            objectsById_.emplace(layers[l].objects[o].id, Slot{l, o});
}

}  // namespace eng
