/*
 * Turns object templates into tile objects that show a sprite. buildObjectTileset follows each
 * template to its recipe, searches the recipe's node tree for the sprite shown first, cuts that
 * frame from its atlas and pads it around the object's origin. objectTilesetJson and
 * templateWithPicture then describe the result as JSON, and writeObjectTileset saves the pictures,
 * the tileset and the changed templates. A picture's index in ObjectTileset is its tile id
 * everywhere, so the order of the pictures ties tileset and templates together.
 */
#include "tools/artc/object_tileset.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include "tools/artc/atlas_builder.h"
#include "tools/artc/png_file.h"
#include "tools/artc/tiled_json.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace artc {
namespace {

// Names the folder on disk and also the start of each image path in the tileset's JSON, so the two
// stay in step.
constexpr const char* kPictureFolder = "objects";
// Relative to the templates folder, because it is written into the .tj files there; it must match
// where writeObjectTileset puts the tileset.
constexpr const char* kTilesetSource = "../tilesets/objects.tsj";
// Sprites of these atlases are not drawn in the level itself: the parallax backdrops and the
// screen's panels would cover the map in Tiled.
const std::set<std::string> kUnplacedAtlases = {"backgrounds", "ui"};

std::optional<json> readJson(const fs::path& file, Diagnostics& diag) {
    std::ifstream in(file);
    if (!in) {
        diag.error(file.string(), "cannot be read");
        return std::nullopt;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which is reported like
    // an unreadable file.
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        diag.error(file.string(), "is not JSON");
        return std::nullopt;
    }
    return j;
}

// The sprite a recipe shows first: its atlas, frame key and where it sits (pixels, y down,
// from the object's origin).
struct SpriteRef {
    std::string atlas, frame;
    float dx = 0, dy = 0;
};

// The first component of that class, or null. The pointer leads into node, so it is valid only as
// long as that JSON lives unchanged.
const json* component(const json& node, const std::string& cls) {
    if (auto cs = node.find("components"); cs != node.end() && cs->is_array())
        for (const json& c : *cs)
            if (c.is_object() && c.value("class", "") == cls) return &c;
    return nullptr;
}

// A missing component, missing field or non-string value all give an empty string, so callers can
// chain this onto component() without a null check.
std::string field(const json* comp, const std::string& name) {
    if (!comp) return {};
    auto fields = comp->find("fields");
    if (fields == comp->end() || !fields->is_object()) return {};
    auto v = fields->find(name);
    return v != fields->end() && v->is_string() ? v->get<std::string>() : std::string{};
}

// "ENEMY_JUMP_DONT_DIE" -> "JumpDontDie": a kind's enum value as the graph names its state.
std::string stateNameOf(const std::string& value) {
    // The part up to the first underscore is the enum's prefix and is dropped. A value without an
    // underscore gives an empty name.
    const size_t first = value.find('_');
    if (first == std::string::npos) return {};
    std::string out;
    bool upper = true;
    for (char c : value.substr(first + 1)) {
        if (c == '_') {
            upper = true;
            continue;
        }
        out += upper ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        upper = false;
    }
    return out;
}

// The first frame of an animator graph's idle state: the state a kind of the template names
// (a walker's m_type) when there is one, else the entry state.
std::optional<SpriteRef> idleFrame(const fs::path& src, const std::string& graph,
                                   const std::vector<std::string>& kinds, Diagnostics& diag) {
    auto j = readJson(src / "animators" / (graph + ".json"), diag);
    if (!j) return std::nullopt;
    auto states = j->find("states");
    if (states == j->end() || !states->is_object()) return std::nullopt;
    std::string name = j->value("entry", "");
    // Other string properties of the template are in kinds too; they do no harm unless they happen
    // to name a state. If several match, the last one wins.
    for (const std::string& kind : kinds)
        if (states->contains(stateNameOf(kind))) name = stateNameOf(kind);
    if (!states->contains(name)) return std::nullopt;
    const json& state = (*states)[name];
    if (!state.contains("atlas") || !state.contains("sprite")) return std::nullopt;
    // Frame keys are the sprite's name, a slash and the frame number, so "/0" picks the first
    // frame.
    return SpriteRef{state["atlas"].get<std::string>(), state["sprite"].get<std::string>() + "/0"};
}

// A descendant by its path of child names ("Body/Sprite"), with its offset added to dx, dy.
const json* childAt(const json& node, const std::string& path, float& dx, float& dy) {
    // For "Body/Sprite" the first pass takes "Body" and sets start to 5, the second takes "Sprite"
    // and sets start past the end, which stops the loop. On failure dx and dy may already hold
    // part of the path's offset, so the caller has to discard them.
    const json* at = &node;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        auto children = at->find("children");
        if (children == at->end() || !children->is_array()) return nullptr;
        const json* next = nullptr;
        for (const json& c : *children)
            if (c.value("name", "") == name) next = &c;
        if (!next) return nullptr;
        if (auto p = next->find("position"); p != next->end() && p->is_array() && p->size() >= 2) {
            // Positions are in units with y up, while the offsets are in pixels with y down; hence
            // the scale and the minus sign.
            dx += (*p)[0].get<float>() * kPixelsPerUnit;
            dy -= (*p)[1].get<float>() * kPixelsPerUnit;
        }
        at = next;
        start = end + 1;
    }
    return at;
}

// Searches depth first: the node's animator, then its own Sprite, then its children in order, and
// the first hit wins. An animator without a usable idle frame falls through to the Sprite. dx and
// dy already include this node's position.
std::optional<SpriteRef> findSprite(const fs::path& src, const json& node, float dx, float dy,
                                    const std::vector<std::string>& kinds, Diagnostics& diag) {
    if (const json* animator = component(node, "SpriteAnimator")) {
        const std::string graph = field(animator, "graph");
        if (!graph.empty())
            if (auto idle = idleFrame(src, graph, kinds, diag)) {
                // The animator drives the sprite of its spriteObject, or its own.
                float sx = dx, sy = dy;
                // A const lookup of a missing key is undefined, but the non-empty graph above
                // proves that "fields" exists and is an object.
                const auto& fields = (*animator)["fields"];
                if (auto so = fields.find("spriteObject");
                    so != fields.end() && so->is_object() && so->contains("path"))
                    if (!childAt(node, (*so)["path"].get<std::string>(), sx, sy)) sx = dx, sy = dy;
                idle->dx = sx;
                idle->dy = sy;
                return idle;
            }
    }
    if (const json* sprite = component(node, "Sprite")) {
        std::string atlas = field(sprite, "atlas"), frame = field(sprite, "frame");
        if (!atlas.empty() && !frame.empty()) {
            if (frame.find('/') == std::string::npos) frame += "/0";
            return SpriteRef{atlas, frame, dx, dy};
        }
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (const json& child : *children) {
            // A child without a position sits on its parent's origin.
            float cx = 0, cy = 0;
            if (auto p = child.find("position");
                p != child.end() && p->is_array() && p->size() >= 2)
                cx = (*p)[0].get<float>(), cy = (*p)[1].get<float>();
            if (auto found = findSprite(src, child, dx + cx * kPixelsPerUnit,
                                        dy - cy * kPixelsPerUnit, kinds, diag))
                return found;
        }
    return std::nullopt;
}

// An explicit "recipe" property goes before the object's type, which serves as the recipe's name
// otherwise.
std::string recipeOf(const json& object) {
    if (auto props = object.find("properties"); props != object.end() && props->is_array())
        for (const json& p : *props)
            if (p.value("name", "") == "recipe" && p.contains("value") && p["value"].is_string())
                return p["value"].get<std::string>();
    return object.value("type", "");
}

// The frame pasted on a canvas whose centre is the object's origin.
Image centredPicture(const Atlas& atlas, const AtlasFrame& frame, const SpriteRef& ref) {
    // The pivot is a fraction of the frame with y counted from the bottom, hence 1 - pivot[1]. A
    // 16x16 frame with pivot (0.5, 0) and no offset gets left -8 and top -16, so the canvas is
    // 16x32 and the sprite fills its upper half, with its feet on the centre.
    const PackRect& r = frame.rect;
    const float left = ref.dx - frame.pivot[0] * r.w;
    const float top = ref.dy - (1 - frame.pivot[1]) * r.h;
    // The farther edge sets half the size on each axis; doubling it keeps the origin in the
    // middle. At least 1 keeps the canvas from being empty.
    const int halfW = static_cast<int>(std::ceil(std::max(std::abs(left), std::abs(left + r.w))));
    const int halfH = static_cast<int>(std::ceil(std::max(std::abs(top), std::abs(top + r.h))));
    Image out(2 * std::max(halfW, 1), 2 * std::max(halfH, 1));
    const int ox = static_cast<int>(std::lround(out.w / 2 + left));
    const int oy = static_cast<int>(std::lround(out.h / 2 + top));
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) out.set(ox + x, oy + y, atlas.sheet.at(r.x + x, r.y + y));
    return out;
}

// A missing folder gives an empty list through ec instead of an exception. Directory order is
// unspecified, so sorting is what keeps tile ids the same from run to run.
std::vector<fs::path> templateFiles(const fs::path& src) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(src / "templates", ec))
        if (e.path().extension() == ".tj") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Sets id only when a picture is found. The pointer leads into ts.pictures and ends with any
// change to that vector.
const ObjectPicture* pictureOf(const ObjectTileset& ts, const std::string& name, int* id) {
    for (size_t i = 0; i < ts.pictures.size(); ++i)
        if (ts.pictures[i].templateName == name) {
            *id = static_cast<int>(i);
            return &ts.pictures[i];
        }
    return nullptr;
}

}  // namespace

ObjectTileset buildObjectTileset(const fs::path& src, const Palette& palette, Diagnostics& diag) {
    ObjectTileset out;
    // Each atlas is built once, on first use, and shared by all templates that draw from it.
    std::map<std::string, Atlas> atlases;
    for (const fs::path& file : templateFiles(src)) {
        auto tmpl = readJson(file, diag);
        if (!tmpl || !tmpl->contains("object")) continue;
        const json& object = (*tmpl)["object"];
        // Points, and templates already made tile objects (a second run): not areas.
        if (!object.value("point", false) && !object.contains("gid")) continue;
        const fs::path recipeFile = src / "recipes" / (recipeOf(object) + ".json");
        if (!fs::exists(recipeFile)) continue;  // a bare component class: nothing to draw
        auto recipe = readJson(recipeFile, diag);
        if (!recipe) continue;
        std::vector<std::string> kinds;  // the template's enum-like values
        if (auto props = object.find("properties"); props != object.end() && props->is_array())
            for (const json& p : *props)
                if (p.contains("value") && p["value"].is_string())
                    kinds.push_back(p["value"].get<std::string>());
        auto ref = findSprite(src, *recipe, 0, 0, kinds, diag);
        if (!ref || kUnplacedAtlases.count(ref->atlas)) continue;
        auto at = atlases.find(ref->atlas);
        if (at == atlases.end())
            at = atlases
                     .emplace(ref->atlas,
                              buildAtlas((src / "art" / ref->atlas).string(), palette, diag))
                     .first;
        // References into a std::map survive later insertions, so this one stays good while the
        // cache grows.
        const Atlas& atlas = at->second;
        auto frame = std::find_if(atlas.frames.begin(), atlas.frames.end(),
                                  [&](const AtlasFrame& f) { return f.key == ref->frame; });
        if (frame == atlas.frames.end()) {
            diag.error(file.string(), "no frame '" + ref->frame + "' in atlas " + ref->atlas);
            continue;
        }
        // Skipped templates leave no gap: ids count pictures, not template files.
        out.pictures.push_back({file.stem().string(), centredPicture(atlas, *frame, *ref)});
    }
    return out;
}

json objectTilesetJson(const ObjectTileset& ts) {
    json tiles = json::array();
    // Starting at 1 keeps the tile size positive even when there are no pictures.
    int maxW = 1, maxH = 1;
    for (size_t i = 0; i < ts.pictures.size(); ++i) {
        const ObjectPicture& p = ts.pictures[i];
        maxW = std::max(maxW, p.image.w);
        maxH = std::max(maxH, p.image.h);
        tiles.push_back({{"id", i},
                         {"image", std::string(kPictureFolder) + "/" + p.templateName + ".png"},
                         {"imagewidth", p.image.w},
                         {"imageheight", p.image.h}});
    }
    // Zero columns mark a collection of separate images, whose tile size is that of the largest.
    // The "center" alignment belongs with centredPicture: changing one without the other would
    // move every sprite off its object.
    return {{"type", "tileset"},
            {"version", "1.8"},
            {"tiledversion", "1.8.2"},
            {"name", kObjectTilesetName},
            {"columns", 0},
            {"grid", {{"orientation", "orthogonal"}, {"width", 1}, {"height", 1}}},
            {"margin", 0},
            {"spacing", 0},
            {"objectalignment", "center"},
            {"tilewidth", maxW},
            {"tileheight", maxH},
            {"tilecount", ts.pictures.size()},
            {"tiles", tiles}};
}

// Without a picture the template comes back as it was. Running it on its own result changes
// nothing, since the same keys get the same values.
json templateWithPicture(json tmpl, const std::string& name, const ObjectTileset& ts) {
    int id = 0;
    const ObjectPicture* p = pictureOf(ts, name, &id);
    if (!p || !tmpl.contains("object")) return tmpl;
    json& object = tmpl["object"];
    object.erase("point");
    // A gid is firstgid plus the tile id, and firstgid is 1 below: picture 0 has gid 1.
    object["gid"] = id + 1;
    // The picture's own size makes the sprite appear unscaled.
    object["width"] = p->image.w;
    object["height"] = p->image.h;
    tmpl["tileset"] = {{"firstgid", 1}, {"source", kTilesetSource}};
    return tmpl;
}

// Needs the ObjectTileset built from the same src, as templates are matched to pictures by file
// name.
bool writeObjectTileset(const ObjectTileset& ts, const fs::path& src, Diagnostics& diag) {
    const fs::path folder = src / "tilesets" / kPictureFolder;
    fs::create_directories(folder);
    for (const ObjectPicture& p : ts.pictures)
        savePng(p.image, (folder / (p.templateName + ".png")).string(), diag);
    const fs::path tsj = src / "tilesets" / (std::string(kObjectTilesetName) + ".tsj");
    std::ofstream(tsj) << tiledJson(objectTilesetJson(ts));
    for (const fs::path& file : templateFiles(src)) {
        std::ifstream in(file);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        json j = json::parse(text, nullptr, false);
        // Left untouched; buildObjectTileset is the one that reports it.
        if (j.is_discarded()) continue;
        const std::string wanted = tiledJson(templateWithPicture(j, file.stem().string(), ts));
        // Comparing the full text leaves up-to-date files unwritten. A template without a picture
        // also passes through tiledJson, so its layout may change though its data does not.
        if (wanted != text) std::ofstream(file) << wanted;
    }
    return diag.ok();
}

}  // namespace artc
