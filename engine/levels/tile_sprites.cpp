/*
 * Turns the tiles of a map into sprites. Both ways in, by layer and by object, look up the tileset
 * of a tile's gid, ask for that tileset's atlas by name and point a Sprite at the frame of the
 * local id. Atlases already made are remembered in the current engine context and checked against
 * the generation of Atlases before reuse. A tile without a tileset or an atlas gets no sprite.
 */
#include "engine/levels/tile_sprites.h"

#include <map>

#include "engine/core/engine_context.h"
#include "engine/render/atlas.h"
#include "engine/render/sprite.h"

namespace eng {
namespace {

constexpr int kFirstTileOrder = -100;

struct Made {
    const Atlas* atlas = nullptr;
    int generation = -1;
};
struct TileSpriteCache {
    std::map<std::string, Made> byTileset;
};
std::map<std::string, Made>& made() {
    return EngineContext::current().state<TileSpriteCache>().byTileset;
}

}  // namespace

std::string tilesetAtlas(const TiledTileset& ts) {
    if (ts.imagePath.empty() || ts.tilewidth <= 0 || ts.tileheight <= 0) return {};
    std::string name = "tileset:" + ts.imagePath.generic_string();
    Made& m = made()[name];
    // Atlases::put and clear bump the generation; when it moved, the atlas may be gone: put it
    // again (cheap, and only while a map is built).
    if (m.atlas && m.generation == Atlases::generation()) return name;
    auto atlas = std::make_unique<Atlas>();
    atlas->name = name;
    atlas->pixelsPerUnit = kPixelsPerUnit;
    // Without a stated count, columns come from the image width. The last column has no gap after
    // it, so one spacing is added back: width 72, margin 1, spacing 2 and tile width 16 give (72 -
    // 2 + 2) / 18 = 4.
    int columns = ts.columns > 0 ? ts.columns
                                 : std::max(1, (ts.imagewidth - 2 * ts.margin + ts.spacing) /
                                                   (ts.tilewidth + ts.spacing));
    for (int id = 0; id < ts.tilecount; ++id) {
        AtlasFrame f;
        f.rect = {ts.margin + (id % columns) * (ts.tilewidth + ts.spacing),
                  ts.margin + (id / columns) * (ts.tileheight + ts.spacing), ts.tilewidth,
                  ts.tileheight};
        f.pivot = {0.5f, 0.5f};
        atlas->frames.emplace("t/" + std::to_string(id), f);
    }
    // Only the texture of the parsed result is used, so the frame list here can stay empty. If the
    // load fails, the atlas is still put, without a texture.
    std::string json = R"({"image":")" + ts.imagePath.filename().generic_string() +
                       R"(","pixelsPerUnit":16,"frames":{}})";
    // Parse gives the texture through the same path every atlas image takes.
    if (auto loaded = Atlases::parse(name, json, ts.imagePath.parent_path().string()))
        atlas->texture = loaded->texture;
    m.atlas = Atlases::put(std::move(atlas));
    // Read after put, which moves the generation itself; a value taken earlier would make this
    // entry look stale at the next call.
    m.generation = Atlases::generation();
    return name;
}

void addTileSprites(const TiledMap& map, const TiledLayer& layer, int layerIndex,
                    SceneObject& layerObject) {
    int order =
        static_cast<int>(layer.properties.getInt("sortingOrder", kFirstTileOrder + layerIndex));
    // Under a child of their own: hiding the pictures leaves the layer's collision alone.
    SceneObject& tiles = *layerObject.addChild("Tiles");
    if (!layer.visible) tiles.setActive(false);
    float cellW = map.tilewidth / kPixelsPerUnit, cellH = map.tileheight / kPixelsPerUnit;
    Vec2 offset{layer.offset.x / kPixelsPerUnit, -layer.offset.y / kPixelsPerUnit};
    // Asks once per tileset and layer. Each atlas put moves the generation, so with two tilesets
    // mixed in a layer, asking per tile would build them again and again.
    std::map<const TiledTileset*, std::string> atlases;
    for (int y = 0; y < layer.height; ++y) {
        for (int x = 0; x < layer.width; ++x) {
            const TileRef& t = layer.tileAt(x, y);
            if (t.empty()) continue;
            int local = 0;
            const TiledTileset* ts = map.findTileset(t.gid, &local);
            if (!ts) continue;
            auto it = atlases.find(ts);
            if (it == atlases.end()) it = atlases.emplace(ts, tilesetAtlas(*ts)).first;
            if (it->second.empty()) continue;
            SceneObject* cell = tiles.addChild("Tile");
            // A tile's picture sits on the bottom-left of its cell when taller than the grid.
            float w = ts->tilewidth / kPixelsPerUnit, h = ts->tileheight / kPixelsPerUnit;
            // Map rows count from the top while world y goes up, so the row is flipped. With
            // 1-unit cells in a map 10 high, a tile 1 wide and 2 tall at (3, 9) is centred on
            // (3.5, 1), before the layer's offset.
            Vec2 at{x * cellW + w * 0.5f, (map.height - 1 - y) * cellH + h * 0.5f};
            cell->setLocalPosition(at + offset);
            auto* s = cell->add<Sprite>();
            s->atlas = it->second;
            s->frame = "t/" + std::to_string(local);
            s->flipX = t.flipHorizontal;
            s->flipY = t.flipVertical;
            s->sortingLayer = SortingLayer::Level;
            s->sortingOrder = order;
            s->color.a = layer.opacity;
        }
    }
}

void addTileObjectSprite(const TiledMap& map, const TiledObject& t, SceneObject& target) {
    int local = 0;
    const TiledTileset* ts = map.findTileset(t.tile.gid, &local);
    if (!ts) return;
    std::string atlas = tilesetAtlas(*ts);
    if (atlas.empty()) return;
    auto* s = target.add<Sprite>();
    s->atlas = atlas;
    s->frame = "t/" + std::to_string(local);
    s->flipX = t.tile.flipHorizontal;
    s->flipY = t.tile.flipVertical;
    s->sortingLayer = SortingLayer::Level;
    // One above the default order of the last layer: 4 layers take -100 to -97 and the object -96.
    s->sortingOrder = kFirstTileOrder + static_cast<int>(map.layers.size());
    if (t.width > 0 && t.height > 0)
        target.setLocalScale(Vec3(t.width / ts->tilewidth, t.height / ts->tileheight, 1));
}

}  // namespace eng
