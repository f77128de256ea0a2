/*
 * Turns the text of a Tiled map into a TiledMap, and reads single templates and tilesets by
 * resource name. The map entry points end in parseWith, which reads the map's own fields, then its
 * tilesets, then the layers, and last checks object references. The order matters: gids are looked
 * up in tilesets read before them, and references are checked once every layer's objects are in.
 * LayerReader walks the layer tree and appends to the shared map. Errors travel as false plus a
 * message, held in a local problem string or in the TiledReader, until they become a failed
 * Result.
 */
#include "engine/content/map_reader.h"

#include <algorithm>
#include <unordered_set>

#include "engine/content/json_fields.h"
#include "engine/content/tiled_reader.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace eng {
namespace {

constexpr int kMaxMapSide = 1 << 16;            // tiles
constexpr std::int64_t kMaxMapCells = 1 << 24;  // width * height
constexpr int kMaxGroupDepth = 32;              // nested group layers

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Collects 6 bits per character and emits a byte whenever 8 or more are waiting. For "TW", T is 19
// and W is 22, so value is 19 * 64 + 22 = 1238 with 12 bits; shifting out the low 4 gives 77, the
// byte 'M'. Bits left over at the end are dropped.
bool decodeBase64(const std::string& text, std::vector<std::uint8_t>& out) {
    int value = 0, bits = 0;
    for (char c : text) {
        // Padding and line breaks carry no bits, so they are skipped wherever they stand; any
        // other character outside the alphabet fails the whole text.
        if (c == '=' || c == '\n' || c == '\r' || c == ' ') continue;
        const char* at = std::find(kBase64, kBase64 + 64, c);
        if (at == kBase64 + 64) return false;
        value = (value << 6) | static_cast<int>(at - kBase64);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((value >> bits) & 0xFF));
        }
    }
    return true;
}

// Reads the layers of one map; group layers are flattened as tiled_map.h describes.
class LayerReader {
  public:
    // Keeps references to the reader, the path and the map, so all three must outlive this object;
    // only the display name is copied.
    LayerReader(TiledReader& reader, const Resources& res, const fs::path& file, TiledMap& map)
        : reader_(reader), file_(file), display_(res.displayName(file)), map_(map) {}

    // What a group hands down to its children, already combined with the group's own parents, so a
    // layer has to look just one level up. The defaults are the neutral start for the top-level
    // list.
    struct Parent {
        std::string prefix;
        Properties properties;
        bool visible = true;
        float opacity = 1;
        Vec2 offset;
    };

    // Recurses with readLayer, one depth step per group. The top list is depth 0, so 32 groups
    // inside one another pass and a child list at depth 33 is refused.
    bool readLayers(const json& layers, const Parent& parent, int depth) {
        if (!layers.is_array()) return reader_.fail(display_ + ": field layers: expected an array");
        if (depth > kMaxGroupDepth)
            return reader_.fail(display_ + ": group layers nested too deep");
        for (const auto& l : layers)
            if (!readLayer(l, parent, depth)) return false;
        return true;
    }

  private:
    bool failLayer(const std::string& name, const std::string& problem) {
        return reader_.fail(display_ + ": layer '" + name + "': " + problem);
    }

    // Reads the fields common to all kinds of layer, merges in what the parent hands down, then
    // branches on the type. A group recurses and adds no layer of its own; other kinds are
    // appended to the map once they are read completely, which keeps the layers in file order.
    bool readLayer(const json& j, const Parent& parent, int depth) {
        std::string problem;
        if (!j.is_object()) return reader_.fail(display_ + ": field layers: expected objects");
        JsonFields f(j, problem);
        TiledLayer layer;
        std::string ownName, type;
        // The name is read first so that later messages can say which layer failed; this one has
        // no name to give yet.
        if (!f.string("name", ownName)) return reader_.fail(display_ + ": layer: " + problem);
        // The prefix holds the enclosing group names: a layer "Trees" in group "Back" becomes
        // "Back/Trees".
        std::string name = parent.prefix + ownName;
        float opacity = 1;
        Vec2 offset;
        if (!f.string("type", type, true) || !f.integer("id", layer.id) ||
            !f.boolean("visible", layer.visible) || !f.number("opacity", opacity) ||
            !f.number("offsetx", offset.x) || !f.number("offsety", offset.y))
            return failLayer(name, problem);
        Properties own;
        if (const json* props = f.get("properties"))
            if (!readProperties(*props, own, problem)) return failLayer(name, problem);

        layer.name = name;
        // A hidden group hides everything under it, opacities multiply (0.5 in a 0.5 group gives
        // 0.25) and offsets add up.
        layer.visible = layer.visible && parent.visible;
        layer.opacity = opacity * parent.opacity;
        layer.offset = parent.offset + offset;
        // Start from the inherited properties and lay the layer's own on top; the other way round,
        // a group would override its children.
        layer.properties = parent.properties;
        layer.properties.overrideWith(own);

        if (type == "group") {
            Parent group{name + "/", layer.properties, layer.visible, layer.opacity, layer.offset};
            const json* children = f.get("layers");
            // A group without a "layers" field is accepted and adds nothing. readLayers reports
            // its own errors, so its result is passed on as it is.
            return !children || readLayers(*children, group, depth + 1);
        }
        if (type == "tilelayer") {
            layer.kind = LayerKind::Tiles;
            if (!readTiles(j, layer, problem)) return failLayer(name, problem);
        } else if (type == "objectgroup") {
            layer.kind = LayerKind::Objects;
            // No failLayer here: readObjects has already put the full message in the reader, while
            // readTiles only fills in problem.
            if (!readObjects(j, layer)) return false;
        } else if (type == "imagelayer") {
            layer.kind = LayerKind::Image;
            if (!f.string("image", layer.image)) return failLayer(name, problem);
        } else {
            return failLayer(name, "field type: unknown layer type '" + type + "'");
        }
        map_.layers.push_back(std::move(layer));
        return true;
    }

    // Gathers raw gids from either encoding into one list, then checks the count and each gid in
    // one place. On failure it leaves the reason in problem, and the caller adds the file and
    // layer name.
    bool readTiles(const json& j, TiledLayer& layer, std::string& problem) {
        JsonFields f(j, problem);
        if (!f.bounded("width", layer.width, 0, kMaxMapSide) ||
            !f.bounded("height", layer.height, 0, kMaxMapSide))
            return false;
        // The comma form assigns the message first and then returns false; the returns below work
        // the same way.
        if (f.has("chunks")) return problem = "infinite maps (chunks) are not supported", false;
        // An absent encoding leaves "csv" in place, so plain arrays need no encoding field.
        std::string encoding = "csv", compression;
        if (!f.string("encoding", encoding) || !f.string("compression", compression)) return false;
        const json* data = f.get("data");
        if (!data) return problem = "field data: missing", false;
        std::vector<std::uint32_t> gids;
        if (encoding == "csv") {
            if (!data->is_array()) return problem = "field data: expected an array", false;
            gids.reserve(data->size());
            for (const auto& g : *data) {
                // The parser marks non-negative whole numbers as unsigned, so -1 and 1.0 are both
                // refused here. The range test comes before the narrowing to 32 bits below, which
                // would otherwise wrap.
                if (!g.is_number_unsigned() || g.get<std::uint64_t>() > UINT32_MAX)
                    return problem = "field data: expected gids", false;
                gids.push_back(g.get<std::uint32_t>());
            }
        } else if (encoding == "base64") {
            if (!compression.empty())
                return problem = "field compression: '" + compression +
                                 "' is not supported; save tile data uncompressed",
                       false;
            std::vector<std::uint8_t> bytes;
            if (!data->is_string() || !decodeBase64(data->get<std::string>(), bytes) ||
                bytes.size() % 4 != 0)
                return problem = "field data: bad base64 tile data", false;
            gids.reserve(bytes.size() / 4);
            // Four bytes make one gid, lowest byte first: 01 02 00 00 reads as 513. The last byte
            // is widened to unsigned before the shift by 24, since its top bit would land in the
            // sign bit of an int.
            for (size_t i = 0; i + 3 < bytes.size(); i += 4)
                gids.push_back(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 |
                               std::uint32_t{bytes[i + 3]} << 24);
        } else {
            return problem = "field encoding: unknown encoding '" + encoding + "'", false;
        }
        // Widened before multiplying: two sides of 65536 give 4294967296, which does not fit an
        // int.
        std::int64_t cells = std::int64_t{layer.width} * layer.height;
        if (static_cast<std::int64_t>(gids.size()) != cells)
            return problem = "field data: " + std::to_string(gids.size()) + " tiles for a " +
                             std::to_string(layer.width) + "x" + std::to_string(layer.height) +
                             " layer",
                   false;
        layer.tiles.reserve(gids.size());
        for (size_t i = 0; i < gids.size(); ++i) {
            // Empty cells need no tileset; any other gid must belong to one the map already has.
            TileRef t = decodeGid(gids[i]);
            if (!t.empty() && !map_.findTileset(t.gid)) {
                // Cells run row by row: in a layer 10 wide, index 23 is (3, 2). The division
                // cannot meet a width of 0, because the count check then leaves no cells to loop
                // over.
                int x = static_cast<int>(i % layer.width), y = static_cast<int>(i / layer.width);
                return problem = "field data: bad gid " + std::to_string(t.gid) + " at (" +
                                 std::to_string(x) + ", " + std::to_string(y) + ")",
                       false;
            }
            layer.tiles.push_back(t);
        }
        return true;
    }

    bool readObjects(const json& j, TiledLayer& layer) {
        auto objects = j.find("objects");
        if (objects == j.end()) return true;
        if (!objects->is_array()) return failLayer(layer.name, "field objects: expected an array");
        layer.objects.reserve(objects->size());
        for (const auto& o : *objects) {
            TiledObject object;
            bool read = reader_.readMapObject(o, file_, map_, object);
            // Looked up after readMapObject, because reading a templated object can add a tileset
            // to the map. The pointer is used within this pass only, as a later addition may move
            // the tilesets.
            const TiledTileset* tileset =
                object.gid != 0 ? map_.findTileset(object.tile.gid) : nullptr;
            if (read && object.gid != 0 && !tileset)
                read = reader_.fail(display_ + ": " + describeObject(object.id, object.name) +
                                    ": field gid: bad gid " + std::to_string(object.tile.gid));
            if (read && tileset) object.tileAnchor = tileset->objectAnchor;
            if (!read) {
                if (!reader_.faults()) return false;
                // Copy the message now: the reader's error belongs to the latest failure, and the
                // loop goes on to further objects.
                reader_.faults()->push_back(reader_.error());
                object = standIn(o);
            }
            object.world = map_.toWorld(object.pixel + layer.offset);
            layer.objects.push_back(std::move(object));
        }
        return true;
    }

    // What is left of an object that cannot be read: its id, name and position, as a marker,
    // so references to it resolve and report nothing more.
    static TiledObject standIn(const json& o) {
        // The object may have failed for any reason, so each field is tested before use and keeps
        // its default if it has the wrong type. Something that is not an object at all yields a
        // marker with defaults.
        TiledObject out;
        if (!o.is_object()) return out;
        if (auto id = o.find("id"); id != o.end() && id->is_number_integer()) out.id = *id;
        if (auto n = o.find("name"); n != o.end() && n->is_string()) out.name = *n;
        if (auto x = o.find("x"); x != o.end() && x->is_number()) out.pixel.x = *x;
        if (auto y = o.find("y"); y != o.end() && y->is_number()) out.pixel.y = *y;
        out.shape = ObjectShape::Point;
        return out;
    }

    TiledReader& reader_;
    const fs::path& file_;
    std::string display_;
    TiledMap& map_;
};

// Object ids must be unique and every object property must name an object of the map.
// Collecting, a dangling reference reads as none.
bool checkObjectReferences(TiledReader& reader, TiledMap& map) {
    // Returns whether to go on: false after the first fault when not collecting, true once the
    // fault is stored when collecting.
    auto fault = [&](std::string message) {
        if (!reader.faults()) return reader.fail(std::move(message));
        reader.faults()->push_back(std::move(message));
        return true;
    };
    // The first object with an id passes and each later one is a fault, so three objects sharing
    // an id give two messages. Ids are compared across the whole map, not per layer.
    std::unordered_set<int> ids;
    for (const auto& layer : map.layers)
        for (const auto& o : layer.objects)
            if (!ids.insert(o.id).second && !fault(map.file + ": " + describeObject(o.id, o.name) +
                                                   ": field id: duplicate object id"))
                return false;
    // Done once all layers are in and before check asks findObject below.
    map.indexObjects();
    // Groups are not in map.layers, but their properties were merged into the layers below them. A
    // dangling reference on a group is therefore reported under each layer that inherited it.
    auto check = [&](Properties& props, const std::string& where) {
        for (auto& p : props.items)
            if (p.type == PropertyType::Object && p.integer != 0 &&
                !map.findObject(static_cast<int>(p.integer))) {
                if (!fault(map.file + ": " + where + ": property " + p.name + ": no object " +
                           std::to_string(p.integer)))
                    return false;
                // Reached only when collecting; 0 means no object, so later lookups treat the
                // property as unset.
                p.integer = 0;
            }
        return true;
    };
    if (!check(map.properties, "map")) return false;
    for (auto& layer : map.layers) {
        if (!check(layer.properties, "layer '" + layer.name + "'")) return false;
        for (auto& o : layer.objects)
            if (!check(o.properties, describeObject(o.id, o.name))) return false;
    }
    return true;
}

}  // namespace

namespace {
// Shared body of the map parsers. The caller's reader decides the mode: with a fault list set, the
// Result can succeed although faults were recorded.
Result<TiledMap> parseWith(TiledReader& reader, const Resources& resources, std::string_view text,
                           const fs::path& file) {
    // Two ways to fail: failed takes a message the reader has already completed, failField adds
    // the file name to problem. Both read the message at the moment they are called.
    auto failed = [&] { return Result<TiledMap>::failure(reader.error()); };
    json j;
    if (!reader.parseJson(text, file, j)) return failed();

    TiledMap map;
    map.file = resources.displayName(file);
    std::string problem;
    auto failField = [&] { return Result<TiledMap>::failure(map.file + ": " + problem); };
    if (!j.is_object()) {
        problem = "expected a map object";
        return failField();
    }
    JsonFields f(j, problem);
    bool infinite = false;
    if (!f.string("orientation", map.orientation, true) ||
        !f.bounded("width", map.width, 1, kMaxMapSide) ||
        !f.bounded("height", map.height, 1, kMaxMapSide) ||
        !f.bounded("tilewidth", map.tilewidth, 1, kMaxTileSize) ||
        !f.bounded("tileheight", map.tileheight, 1, kMaxTileSize) ||
        !f.boolean("infinite", infinite))
        return failField();
    if (infinite) {
        problem = "field infinite: infinite maps are not supported";
        return failField();
    }
    // Each side may pass on its own while the area does not: 4096x4096 is exactly the limit of
    // 16777216 cells, and one more row is refused.
    if (std::int64_t{map.width} * map.height > kMaxMapCells) {
        problem = "field width: map too large";
        return failField();
    }
    if (const json* props = f.get("properties"))
        if (!readProperties(*props, map.properties, problem)) return failField();

    // Must come before the layers, whose gids are checked against this list.
    if (const json* tilesets = f.get("tilesets")) {
        if (!tilesets->is_array()) {
            problem = "field tilesets: expected an array";
            return failField();
        }
        for (const auto& entry : *tilesets) {
            TiledTileset ts;
            if (!reader.readTilesetEntry(entry, file, ts)) return failed();
            map.tilesets.push_back(std::move(ts));
        }
    }

    LayerReader layers(reader, resources, file, map);
    if (const json* list = f.get("layers"))
        if (!layers.readLayers(*list, {}, 0)) return failed();
    // Templates may have appended tilesets; keep them in gid order.
    std::stable_sort(map.tilesets.begin(), map.tilesets.end(),
                     [](const auto& a, const auto& b) { return a.firstgid < b.firstgid; });
    if (!checkObjectReferences(reader, map)) return failed();
    return Result<TiledMap>::success(std::move(map));
}
}  // namespace

Result<TiledMap> parseMap(const Resources& resources, std::string_view text, const fs::path& file) {
    TiledReader reader(resources);
    return parseWith(reader, resources, text, file);
}

Result<TiledMap> parseMapCollecting(const Resources& resources, std::string_view text,
                                    const fs::path& file, std::vector<std::string>& faults) {
    // Without collectFaults the reader has no fault list, which makes the first fault of an object
    // end the reading.
    TiledReader reader(resources);
    // The reader keeps this pointer for the length of the call. Callers need to look at both the
    // Result and faults, since a map with bad objects can still come back as a success.
    reader.collectFaults(&faults);
    return parseWith(reader, resources, text, file);
}

Result<TiledMap> readMapFile(const Resources& resources, const fs::path& file) {
    auto confined = resources.confine(file);
    if (!confined)
        return Result<TiledMap>::failure(file.string() + ": outside the content folder " +
                                         resources.root().string());
    auto text = resources.readFile(*confined);
    if (!text) return Result<TiledMap>::failure(text.error());
    // The confined path is passed on rather than the one given, so relative references start from
    // the path that was checked.
    return parseMap(resources, text.value(), *confined);
}

Result<TiledMap> readMap(const Resources& resources, std::string_view name) {
    auto file = resources.resolve(name, ".tmj");
    if (!file)
        return Result<TiledMap>::failure(std::string(name) + ".tmj: outside the content folder");
    return readMapFile(resources, *file);
}

// Reads a template on its own, with no map to translate gids for.
Result<TiledTemplate> readTemplate(const Resources& resources, std::string_view name) {
    auto file = resources.resolve(name, ".tj");
    if (!file)
        return Result<TiledTemplate>::failure(std::string(name) +
                                              ".tj: outside the content folder");
    TiledReader reader(resources);
    const TiledReader::Template* t = reader.loadTemplate(*file);
    if (!t) return Result<TiledTemplate>::failure(reader.error());
    TiledTemplate out;
    std::string problem;
    if (!readObjectFields(t->object, false, out.object, problem))
        return Result<TiledTemplate>::failure(resources.displayName(*file) +
                                              ": object: " + problem);
    out.object.templateName = t->name;
    if (t->hasTileset) {
        // Uses the template's own firstgid, so the object's gid matches out.tileset as written.
        if (!reader.readTilesetFile(t->tilesetFile, t->tilesetFirstgid, out.tileset))
            return Result<TiledTemplate>::failure(reader.error());
        out.hasTileset = true;
        // Taken from the tileset here, as readObjects does for map objects; without a tileset the
        // anchor keeps its default.
        out.object.tileAnchor = out.tileset.objectAnchor;
    }
    return Result<TiledTemplate>::success(std::move(out));
}

// The firstgid is handed on unchanged: in Tiled's numbering, local tile 0 gets gid firstgid, so
// the default of 1 makes it gid 1.
Result<TiledTileset> readTileset(const Resources& resources, std::string_view name,
                                 std::uint32_t firstgid) {
    auto file = resources.resolve(name, ".tsj");
    if (!file)
        return Result<TiledTileset>::failure(std::string(name) +
                                             ".tsj: outside the content folder");
    TiledReader reader(resources);
    TiledTileset ts;
    if (!reader.readTilesetFile(*file, firstgid, ts))
        return Result<TiledTileset>::failure(reader.error());
    return Result<TiledTileset>::success(std::move(ts));
}

}  // namespace eng
