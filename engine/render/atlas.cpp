#include "engine/render/atlas.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/asset_root.h"
#include "engine/core/log.h"
#include "engine/render/texture_store.h"

namespace eng {
namespace {

// nullptr values remember atlases that failed, so each is reported once.
std::map<std::string, std::unique_ptr<Atlas>, std::less<>>& cache() {
    static std::map<std::string, std::unique_ptr<Atlas>, std::less<>> atlases;
    return atlases;
}

int gGeneration = 0;

}  // namespace

int Atlases::generation() {
    return gGeneration;
}

const AtlasFrame* Atlas::frame(std::string_view n) const {
    if (auto it = frames.find(n); it != frames.end()) return &it->second;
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
    if (j.is_discarded() || !j.is_object()) {
        log(where + "not valid JSON");
        return nullptr;
    }
    auto atlas = std::make_unique<Atlas>();
    atlas->name = std::string(name);
    if (j.contains("pixelsPerUnit") && j["pixelsPerUnit"].is_number() &&
        j["pixelsPerUnit"].get<float>() > 0)
        atlas->pixelsPerUnit = j["pixelsPerUnit"].get<float>();
    if (j.contains("image") && j["image"].is_string()) {
        atlas->texture = TextureStore::get().load(
            (std::filesystem::path(imageDir) / j["image"].get<std::string>()).string());
    } else {
        log(where + "no image");
    }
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
        af.rect = {f.value("x", 0), f.value("y", 0), f.value("w", 0), f.value("h", 0)};
        if (af.rect.w <= 0 || af.rect.h <= 0) {
            log(where + "frame '" + frameName + "' has no area");
            continue;
        }
        if (auto p = f.find("pivot"); p != f.end() && p->is_array() && p->size() == 2 &&
                                      (*p)[0].is_number() && (*p)[1].is_number())
            af.pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
        atlas->frames.emplace(frameName, af);
    }
    return atlas;
}

const Atlas* Atlases::get(std::string_view name) {
    auto& c = cache();
    if (auto it = c.find(name); it != c.end()) return it->second.get();
    namespace fs = std::filesystem;
    fs::path dir = fs::path(assetRoot()) / "atlases";
    fs::path file = dir / (std::string(name) + ".json");
    std::ifstream in(file);
    std::unique_ptr<Atlas> atlas;
    if (!in) {
        log("atlas '" + std::string(name) + "': cannot read " + file.string());
    } else {
        std::stringstream text;
        text << in.rdbuf();
        atlas = parse(name, text.str(), dir.string());
    }
    const Atlas* raw = atlas.get();
    c.emplace(std::string(name), std::move(atlas));
    return raw;
}

const Atlas* Atlases::put(std::unique_ptr<Atlas> atlas) {
    if (!atlas) return nullptr;
    const Atlas* raw = atlas.get();
    std::string name = atlas->name;
    cache()[name] = std::move(atlas);
    ++gGeneration;
    return raw;
}

void Atlases::clear() {
    cache().clear();
    ++gGeneration;
}

}  // namespace eng
