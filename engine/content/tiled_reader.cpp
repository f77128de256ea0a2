/*
 * Reads tilesets, templates and map objects from Tiled's JSON into the plain structs, checking
 * fields and ranges on the way. Free helpers describe a fault in a problem string; the reader's
 * methods put the file and the place in front of it and pass it to fail. An object that uses a
 * template is overlaid on the template's JSON, then read like any other. Its tile id is renumbered
 * for the map, which can append a tileset, so the map's own tilesets must be read before its
 * objects.
 */
#include "engine/content/tiled_reader.h"

#include <cstdint>

#include "engine/content/json_fields.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace eng {
namespace {

// Tiles in one tileset: every tile gets a sprite up front, and a real sheet holds hundreds.
constexpr int kMaxTileCount = 1 << 16;
constexpr std::int64_t kMaxGid = ~kGidFlagMask;  // ids above this would collide with flags

// Returns false so that a check can record its message and leave in one statement.
bool fail(std::string& problem, std::string message) {
    problem = std::move(message);
    return false;
}

// Whatever is wrong inside a point, the caller gets one message naming the whole field, which
// replaces the detail left by JsonFields.
bool readPoints(const json& array, const char* key, std::vector<Vec2>& out, std::string& problem) {
    if (!array.is_array()) return fail(problem, std::string("field ") + key + ": expected points");
    out.reserve(array.size());
    for (const auto& p : array) {
        Vec2 v;
        JsonFields f(p, problem);
        if (!p.is_object() || !f.number("x", v.x, true) || !f.number("y", v.y, true))
            return fail(problem, std::string("field ") + key + ": expected {x, y} points");
        out.push_back(v);
    }
    return true;
}

// Gives an empty string for anything that is not an object with a string name; the merge of
// properties treats that as matching nothing.
std::string propertyName(const json& p) {
    auto n = p.is_object() ? p.find("name") : p.end();
    return n != p.end() && n->is_string() ? n->get<std::string>() : std::string();
}

std::string joinProblem(const std::string& prefix, const std::string& problem) {
    return prefix + ": " + problem;
}

// Tiled's "objectalignment" values as the anchor's place on the picture (0..1 from the
// top-left); orthogonal maps treat "unspecified" as bottom-left.
bool objectAnchor(const std::string& alignment, Vec2& out) {
    static const std::unordered_map<std::string, Vec2> kAnchors = {{"", {0, 1}},
                                                                   {"unspecified", {0, 1}},
                                                                   {"topleft", {0, 0}},
                                                                   {"top", {0.5f, 0}},
                                                                   {"topright", {1, 0}},
                                                                   {"left", {0, 0.5f}},
                                                                   {"center", {0.5f, 0.5f}},
                                                                   {"right", {1, 0.5f}},
                                                                   {"bottomleft", {0, 1}},
                                                                   {"bottom", {0.5f, 1}},
                                                                   {"bottomright", {1, 1}}};
    auto it = kAnchors.find(alignment);
    // An unknown value leaves out untouched, and the caller reports it.
    if (it == kAnchors.end()) return false;
    out = it->second;
    return true;
}

}  // namespace

std::string describeObject(int id, const std::string& name) {
    return "object " + std::to_string(id) + " '" + name + "'";
}

// With isMapObject set, id, x and y are required; without it they may be absent. A false return
// leaves the reason in problem and out partly filled.
bool readObjectFields(const json& o, bool isMapObject, TiledObject& out, std::string& problem) {
    if (!o.is_object()) return fail(problem, "expected an object");
    JsonFields f(o, problem);
    if (!f.integer("id", out.id, isMapObject) || !f.string("name", out.name)) return false;
    std::string type, cls;
    if (!f.string("type", type) || !f.string("class", cls)) return false;
    out.className = !type.empty() ? type : cls;
    if (!f.number("x", out.pixel.x, isMapObject) || !f.number("y", out.pixel.y, isMapObject) ||
        !f.number("width", out.width) || !f.number("height", out.height) ||
        !f.number("rotation", out.rotation) || !f.boolean("visible", out.visible))
        return false;

    // Flip flags sit in the top bits of the 32-bit value, so a flipped tile's gid can be too big
    // for a signed int. It is read in 64 bits and range-checked before narrowing.
    std::int64_t gid = 0;
    if (!f.integer("gid", gid)) return false;
    if (gid < 0 || gid > UINT32_MAX) return fail(problem, "field gid: out of range");
    out.gid = static_cast<std::uint32_t>(gid);
    out.tile = decodeGid(out.gid);

    bool point = false, ellipse = false;
    if (!f.boolean("point", point) || !f.boolean("ellipse", ellipse)) return false;
    // The order decides when several markers are present. A polygon wins over everything, and text
    // wins over a gid; an object with no marker keeps the default, a rectangle.
    if (const json* poly = f.get("polygon")) {
        out.shape = ObjectShape::Polygon;
        if (!readPoints(*poly, "polygon", out.points, problem)) return false;
    } else if (const json* line = f.get("polyline")) {
        out.shape = ObjectShape::Polyline;
        if (!readPoints(*line, "polyline", out.points, problem)) return false;
    } else if (point) {
        out.shape = ObjectShape::Point;
    } else if (ellipse) {
        out.shape = ObjectShape::Ellipse;
    } else if (f.has("text")) {
        out.shape = ObjectShape::Text;
    } else if (out.gid != 0) {
        out.shape = ObjectShape::Tile;
    }

    if (const json* props = f.get("properties"))
        if (!readProperties(*props, out.properties, problem)) return false;
    return true;
}

bool TiledReader::parseJson(std::string_view text, const fs::path& file, json& out) {
    // The JSON library reports positions only through its exception; it is caught right here
    // and turned into an error value like every other content failure.
    try {
        out = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        return fail(res_.displayName(file) + ": malformed JSON: " + e.what());
    }
    // The depth is measured on the parsed value, so malformed text is reported as such first.
    if (nestedDeeperThan(out))
        return fail(res_.displayName(file) + ": nested deeper than " +
                    std::to_string(kMaxContentDepth));
    return true;
}

// Expects a path already confined to the root, because Resources::readFile does not check that
// itself.
bool TiledReader::loadJson(const fs::path& file, json& out) {
    auto text = res_.readFile(file);
    if (!text) return fail(text.error());
    return parseJson(text.value(), file, out);
}

// Serves both embedded tilesets and .tsj files. holder is the file the JSON stands in, the map or
// the .tsj, and gives error messages their file name and the image path its starting folder. The
// caller fills in firstgid, and source when there is one.
bool TiledReader::readTilesetJson(const json& j, const fs::path& holder, TiledTileset& out) {
    std::string problem;
    std::string where = res_.displayName(holder) + ": tileset";
    if (!j.is_object()) return fail(joinProblem(where, "expected an object"));
    JsonFields f(j, problem);
    // The name is read before the other fields so that their errors can carry it.
    if (!f.string("name", out.name)) return fail(joinProblem(where, problem));
    where += " '" + out.name + "'";
    // The tile size and tilecount must be present, while columns, margin and spacing may be
    // missing. A tilecount of 0 is accepted; such a tileset contains no gid.
    if (!f.bounded("tilewidth", out.tilewidth, 1, kMaxTileSize) ||
        !f.bounded("tileheight", out.tileheight, 1, kMaxTileSize) ||
        !f.bounded("tilecount", out.tilecount, 0, kMaxTileCount) ||
        !f.bounded("columns", out.columns, 0, kMaxTileCount, false) ||
        !f.bounded("margin", out.margin, 0, kMaxTileSize, false) ||
        !f.bounded("spacing", out.spacing, 0, kMaxTileSize, false) ||
        !f.string("image", out.image) || !f.integer("imagewidth", out.imagewidth) ||
        !f.integer("imageheight", out.imageheight))
        return fail(joinProblem(where, problem));
    std::string alignment;
    if (!f.string("objectalignment", alignment)) return fail(joinProblem(where, problem));
    if (!objectAnchor(alignment, out.objectAnchor))
        return fail(joinProblem(where, "field objectalignment: unknown value '" + alignment + "'"));
    // "../images/a.png" in "assets/tilesets/world1.tsj" becomes "assets/images/a.png". confine
    // serves only as a test here: imagePath keeps the normalised path, not the canonical one. An
    // empty image skips all this, as in image collections, where tiles carry their own.
    if (!out.image.empty()) {
        fs::path image = (holder.parent_path() / out.image).lexically_normal();
        if (!res_.confine(image))
            return fail(joinProblem(
                where, "field image: '" + out.image + "' is outside the content folder"));
        out.imagePath = image;
    }

    if (const json* tiles = f.get("tiles")) {
        if (!tiles->is_array()) return fail(joinProblem(where, "field tiles: expected an array"));
        for (const auto& t : *tiles) {
            TileInfo info;
            JsonFields tf(t, problem);
            if (!t.is_object() || !tf.bounded("id", info.id, 0, kMaxTileCount))
                return fail(joinProblem(where, "field tiles: " + problem));
            std::string type, cls;
            std::string tileWhere = where + ": tile " + std::to_string(info.id);
            if (!tf.string("type", type) || !tf.string("class", cls) ||
                !tf.string("image", info.image))
                return fail(joinProblem(tileWhere, problem));
            info.className = !type.empty() ? type : cls;
            if (const json* props = tf.get("properties"))
                if (!readProperties(*props, info.properties, problem))
                    return fail(joinProblem(tileWhere, problem));
            out.tiles.push_back(std::move(info));
        }
    }
    return true;
}

// source is set through resourceName because mapGidFor finds a template's tileset by comparing
// that same form of the name. firstgid comes from the caller, since a .tsj is numbered by whoever
// uses it.
bool TiledReader::readTilesetFile(const fs::path& file, std::uint32_t firstgid, TiledTileset& out) {
    json j;
    if (!loadJson(file, j) || !readTilesetJson(j, file, out)) return false;
    out.firstgid = firstgid;
    out.source = res_.resourceName(file);
    return true;
}

// Reads one item of the map's tileset list, which either holds the tileset itself or names a file
// with source.
bool TiledReader::readTilesetEntry(const json& entry, const fs::path& mapFile, TiledTileset& out) {
    std::string problem;
    std::string where = res_.displayName(mapFile) + ": tilesets";
    JsonFields f(entry, problem);
    std::int64_t firstgid = 0;
    if (!entry.is_object() || !f.integer("firstgid", firstgid, true))
        return fail(joinProblem(where, problem.empty() ? "expected an object" : problem));
    // The upper limit keeps ids clear of the flag bits and makes the later casts to 32 bits
    // lossless.
    if (firstgid < 1 || firstgid > kMaxGid)
        return fail(joinProblem(where, "field firstgid: out of range"));
    std::string source;
    if (!f.string("source", source)) return fail(joinProblem(where, problem));
    // No source means the tileset is embedded, so the entry itself is read and relative paths
    // start at the map file.
    if (source.empty()) {
        if (!readTilesetJson(entry, mapFile, out)) return false;
        out.firstgid = static_cast<std::uint32_t>(firstgid);
        return true;
    }
    // Caught by extension, so the message can say what to do instead of reporting malformed JSON.
    if (fs::path(source).extension() == ".tsx")
        return fail(joinProblem(
            where, "field source: '" + source + "' is an XML tileset; save it as .tsj"));
    auto file = res_.confine(mapFile.parent_path() / source);
    if (!file)
        return fail(joinProblem(where, "field source: '" + source + "' is outside the content"));
    return readTilesetFile(*file, static_cast<std::uint32_t>(firstgid), out);
}

// Returns the cached template or loads it; null means failure, with the reason already passed to
// fail. A failed load is not cached, so the next object that uses the template tries again.
const TiledReader::Template* TiledReader::loadTemplate(const fs::path& file) {
    auto confined = res_.confine(file);
    if (!confined) {
        fail("outside the content folder");
        return nullptr;
    }
    // The confined path is the key, so different spellings of one file share one entry.
    std::string key = confined->string();
    if (auto it = templates_.find(key); it != templates_.end()) return &it->second;

    json j;
    if (!loadJson(*confined, j)) return nullptr;
    std::string where = res_.displayName(*confined);
    auto object = j.is_object() ? j.find("object") : j.end();
    if (object == j.end() || !object->is_object()) {
        fail(where + ": field object: missing");
        return nullptr;
    }
    Template t;
    t.file = *confined;
    t.name = res_.resourceName(*confined);
    // The object stays as raw JSON because each use lays its own fields over it before anything is
    // decoded.
    t.object = *object;
    // The tileset is optional, but if present it must be complete. Its firstgid counts in the
    // template's own numbering, not in the map's.
    if (auto ts = j.find("tileset"); ts != j.end()) {
        std::string problem, source;
        std::int64_t firstgid = 0;
        JsonFields f(*ts, problem);
        if (!ts->is_object() || !f.integer("firstgid", firstgid, true) ||
            !f.string("source", source, true) || firstgid < 1 || firstgid > kMaxGid) {
            fail(where + ": field tileset: expected {firstgid, source}");
            return nullptr;
        }
        // The source is relative to the template's folder, not to that of the map using it.
        auto tsFile = res_.confine(confined->parent_path() / source);
        if (!tsFile) {
            fail(where + ": field tileset: '" + source + "' is outside the content");
            return nullptr;
        }
        t.hasTileset = true;
        t.tilesetFile = *tsFile;
        t.tilesetFirstgid = static_cast<std::uint32_t>(firstgid);
    }
    return &templates_.emplace(key, std::move(t)).first->second;
}

// Translates a gid from the template's numbering to the map's, and returns 0 when that cannot be
// done. If the template's tileset starts at 1 and the map's at 101, template gid 5 is local tile 4
// and becomes 105. The flip flags are taken off for the sum and put back at the end.
std::uint32_t TiledReader::mapGidFor(const Template& t, std::uint32_t templateGid, TiledMap& map) {
    TileRef ref = decodeGid(templateGid);
    if (ref.gid < t.tilesetFirstgid) return 0;
    std::uint32_t local = ref.gid - t.tilesetFirstgid;
    std::string source = res_.resourceName(t.tilesetFile);
    const TiledTileset* target = nullptr;
    for (const auto& ts : map.tilesets)
        if (ts.source == source) target = &ts;
    if (!target) {
        // The map does not list the template's tileset: give it the next free gids.
        std::uint64_t next = 1;
        // Tilesets starting at 1 with 100 tiles and at 101 with 50 give max(101, 151) = 151. The
        // sum is made in 64 bits so that it cannot wrap before the limit is checked.
        for (const auto& ts : map.tilesets)
            next = std::max<std::uint64_t>(next, std::uint64_t{ts.firstgid} + ts.tilecount);
        if (next > static_cast<std::uint64_t>(kMaxGid)) return 0;
        TiledTileset added;
        if (!readTilesetFile(t.tilesetFile, static_cast<std::uint32_t>(next), added)) return 0;
        // push_back may move the tilesets, so target is taken only afterwards, and pointers to
        // tilesets held from before the call may no longer be valid.
        map.tilesets.push_back(std::move(added));
        target = &map.tilesets.back();
    }
    // Without this check a local id past the end could land in the range of another tileset.
    if (local >= static_cast<std::uint32_t>(target->tilecount)) return 0;
    return (target->firstgid + local) | (templateGid & kGidFlagMask);
}

// Reads one object of the map, laying it over its template first if it names one. The map is not
// const because resolving a template's tile can add a tileset to it.
bool TiledReader::readMapObject(const json& j, const fs::path& mapFile, TiledMap& map,
                                TiledObject& out) {
    std::string file = res_.displayName(mapFile);
    if (!j.is_object()) return fail(file + ": objects: expected an object");
    // Id and name first, so that every later error can name the object.
    std::string problem;
    // The results are ignored on purpose: a bad id or name is reported by readObjectFields further
    // down, and these copies only label messages.
    JsonFields own(j, problem);
    int id = 0;
    std::string name;
    own.integer("id", id);
    own.string("name", name);
    const json* source = &j;
    json merged;
    std::string templateName;
    if (const json* ref = own.get("template")) {
        std::string where = file + ": " + describeObject(id, name) + ": field template: ";
        if (!ref->is_string()) return fail(where + "expected a string");
        std::string written = ref->get<std::string>();
        const Template* t = loadTemplate(mapFile.parent_path() / written);
        if (!t) return fail(where + "unknown template '" + written + "' (" + error_ + ")");
        // A copy, so that this object's fields do not leak into the cached template.
        merged = t->object;
        // The id must come from the map object itself. If it is missing there, readObjectFields
        // now fails instead of taking the template's.
        merged.erase("id");
        // The object's own fields replace the template's whole, except properties, which are
        // merged one by one below.
        for (const auto& [key, value] : j.items())
            if (key != "template" && key != "properties") merged[key] = value;
        if (const json* props = own.get("properties")) {
            // Indexing creates a null when the template has no properties; that is no array, so
            // the object's own are taken as they stand.
            json& base = merged["properties"];
            if (!base.is_array() || !props->is_array()) {
                base = *props;
            } else {
                // Properties match by name: a template with speed 1 and hp 3, used by an object
                // with speed 2, gives speed 2 and hp 3. One with a new name, or with none, is
                // appended.
                for (const auto& p : *props) {
                    std::string pname = propertyName(p);
                    bool replaced = false;
                    for (auto& b : base)
                        if (!pname.empty() && propertyName(b) == pname) b = p, replaced = true;
                    if (!replaced) base.push_back(p);
                }
            }
        }
        // Only an inherited gid needs translating; one written on the object is already in the
        // map's numbering.
        if (!own.has("gid") && t->hasTileset && merged.contains("gid")) {
            const json& g = merged["gid"];
            // A gid of another type or beyond 32 bits is left as it is, and readObjectFields
            // refuses it with a message naming the field.
            if (g.is_number_unsigned() && g.get<std::uint64_t>() <= UINT32_MAX) {
                std::uint32_t gid = mapGidFor(*t, g.get<std::uint32_t>(), map);
                if (gid == 0)
                    return fail(where + "'" + written + "': bad gid " + g.dump() +
                                (error_.empty() ? "" : " (" + error_ + ")"));
                merged["gid"] = gid;
            }
        }
        templateName = t->name;
        source = &merged;
        // An object without its own name inherits the template's, and the error below should show
        // that one.
        if (auto n = merged.find("name"); n != merged.end() && n->is_string())
            name = n->get<std::string>();
    }
    if (!readObjectFields(*source, true, out, problem))
        return fail(file + ": " + describeObject(id, name) + ": " + problem);
    out.templateName = std::move(templateName);
    return true;
}

}  // namespace eng
