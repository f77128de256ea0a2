/*
 * Turns atlas JSON into Atlas objects and keeps them by name in a cache held by the current
 * EngineContext. get() looks there first; on a miss it checks the name, reads the file, runs
 * parse() and stores the outcome, failures included. put() and clear() change the same cache
 * directly. Replacing or dropping an atlas destroys it, so whoever keeps an Atlas pointer must
 * compare generation() with the number it saw earlier before using the pointer again.
 */
#include "engine/render/atlas.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content/json_fields.h"
#include "engine/core/asset_root.h"
#include "engine/core/content_file.h"
#include "engine/core/engine_context.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/render/texture_store.h"

namespace eng {
namespace {

// Shared by the caches of all contexts and not reset with them, so a number seen under one cache
// does not come up again under the next.
int gGeneration = 0;

// Sprites keep the atlas they found until the generation moves: a new run's cache moves it too.
struct AtlasCache {
    // nullptr values remember atlases that failed, so each is reported once.
    std::map<std::string, std::unique_ptr<Atlas>, std::less<>> byName;
    AtlasCache() { ++gGeneration; }
    ~AtlasCache() { ++gGeneration; }
};
std::map<std::string, std::unique_ptr<Atlas>, std::less<>>& cache() {
    return EngineContext::current().state<AtlasCache>().byName;
}

// Bounds for an atlas's numbers; a texture is at most a few thousand pixels a side.
constexpr int kMaxAtlasSide = 1 << 16;
constexpr float kMinPixelsPerUnit = 1e-3f;
constexpr float kMaxPixelsPerUnit = 1e6f;

}  // namespace

int Atlases::generation() {
    return gGeneration;
}

const AtlasFrame* Atlas::frame(std::string_view n) const {
    if (auto it = frames.find(n); it != frames.end()) return &it->second;
    // A name with a slash already picks its frame: a missing "coin/3" gives nullptr, not "coin/0".
    if (n.find('/') == std::string_view::npos) {
        std::string first = std::string(n) + "/0";
        if (auto it = frames.find(first); it != frames.end()) return &it->second;
    }
    return nullptr;
}

std::unique_ptr<Atlas> Atlases::parse(std::string_view name, const std::string& jsonText,
                                      const std::string& imageDir) {
    std::string where = "atlas '" + std::string(name) + "': ";
    nlohmann::json j = nlohmann::json::parse(jsonText, nullptr, false);
    // The order matters: the depth is measured only once j is known to be an object. A discarded
    // parse is not an object either, so is_object() alone picks the message.
    if (j.is_discarded() || !j.is_object() || nestedDeeperThan(j)) {
        log(where + (j.is_object() ? "nested deeper than " + std::to_string(kMaxContentDepth)
                                   : std::string("not valid JSON")));
        return nullptr;
    }
    auto atlas = std::make_unique<Atlas>();
    atlas->name = std::string(name);
    std::string problem;
    JsonFields top(j, problem);
    // Read into a copy, so a refused value leaves the atlas at its default of 16.
    float ppu = atlas->pixelsPerUnit;
    if (top.number("pixelsPerUnit", ppu, kMinPixelsPerUnit, kMaxPixelsPerUnit))
        atlas->pixelsPerUnit = ppu;
    else
        log(where + problem);
    if (j.contains("image") && j["image"].is_string()) {
        // The image sits beside its atlas: a name that climbs out of the folder is refused.
        std::string image = j["image"].get<std::string>();
        if (isContentName(image))
            atlas->texture =
                TextureStore::get().load((std::filesystem::path(imageDir) / image).string());
        else
            log(where + "field image: '" + image + "' is outside the content folder");
    } else {
        log(where + "no image");
    }
    // Without frames the atlas is still returned, not nullptr, and frame() then finds nothing in
    // it.
    if (!j.contains("frames") || !j["frames"].is_object()) {
        log(where + "no frames");
        return atlas;
    }
    for (auto& [frameName, f] : j["frames"].items()) {
        if (!f.is_object() || !f.contains("w") || !f.contains("h")) {
            log(where + "frame '" + frameName + "' lacks w or h");
            continue;
        }
        AtlasFrame af;
        int x = 0, y = 0, w = 0, h = 0;
        JsonFields ff(f, problem);
        // The range admits negative numbers: x = -4 is kept, while w = -16 passes here and is
        // dropped by the area check below.
        if (!ff.bounded("x", x, -kMaxAtlasSide, kMaxAtlasSide, false) ||
            !ff.bounded("y", y, -kMaxAtlasSide, kMaxAtlasSide, false) ||
            !ff.bounded("w", w, -kMaxAtlasSide, kMaxAtlasSide) ||
            !ff.bounded("h", h, -kMaxAtlasSide, kMaxAtlasSide)) {
            log(where + "frame '" + frameName + "': " + problem);
            continue;
        }
        af.rect = {x, y, w, h};
        if (af.rect.w <= 0 || af.rect.h <= 0) {
            log(where + "frame '" + frameName + "' has no area");
            continue;
        }
        // Left unset, as it is read only after both numbers converted; otherwise the frame keeps
        // its centred pivot and nothing is logged.
        float pivot[2];
        if (auto p = f.find("pivot"); p != f.end() && p->is_array() && p->size() == 2 &&
                                      codec_detail::finiteFloat((*p)[0], pivot[0]) &&
                                      codec_detail::finiteFloat((*p)[1], pivot[1]))
            af.pivot = {pivot[0], pivot[1]};
        atlas->frames.emplace(frameName, af);
    }
    return atlas;
}

const Atlas* Atlases::get(std::string_view name) {
    auto& c = cache();
    // A remembered failure returns nullptr here without another read, until put() or clear()
    // changes the entry.
    if (auto it = c.find(name); it != c.end()) return it->second.get();
    namespace fs = std::filesystem;
    fs::path dir = fs::path(assetRoot()) / "atlases";
    fs::path file = dir / (std::string(name) + ".json");
    std::unique_ptr<Atlas> atlas;
    if (!isContentName(name)) {
        log("atlas '" + std::string(name) + "': not a name inside the content folder");
    } else if (auto text = readContentFile(file.string()); !text) {
        log("atlas '" + std::string(name) + "': cannot read " + file.string());
    } else {
        atlas = parse(name, *text, dir.string());
    }
    const Atlas* raw = atlas.get();
    // Adding an entry moves no other atlas, so pointers already handed out stay good and the
    // generation need not change.
    c.emplace(std::string(name), std::move(atlas));
    return raw;
}

const Atlas* Atlases::put(std::unique_ptr<Atlas> atlas) {
    if (!atlas) return nullptr;
    const Atlas* raw = atlas.get();
    std::string name = atlas->name;
    // Destroys any atlas held under this name, which is why the generation moves next.
    cache()[name] = std::move(atlas);
    ++gGeneration;
    return raw;
}

void Atlases::clear() {
    // Forgets failures as well, so the next get() tries their files again.
    cache().clear();
    ++gGeneration;
}

}  // namespace eng
