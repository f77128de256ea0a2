#pragma once
// The reader behind map_reader.h: one instance reads one map (or one template) and caches the
// templates and tilesets it meets, so 500 doors built from one template parse it once.
// Not part of the public interface.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/resources.h"
#include "engine/content/tiled_map.h"

namespace eng {

// The largest tile side, in pixels, a map or tileset may declare.
inline constexpr int kMaxTileSize = 4096;

// Reads the fields of one object; templates are merged before this is called. `problem` gets
// "field <key>: ..." or "property <name>: ...".
bool readObjectFields(const nlohmann::json& object, bool isMapObject, TiledObject& out,
                      std::string& problem);

class TiledReader {
  public:
    explicit TiledReader(const Resources& resources) : res_(resources) {}

    const std::string& error() const { return error_; }

    bool parseJson(std::string_view text, const std::filesystem::path& file, nlohmann::json& out);
    bool loadJson(const std::filesystem::path& file, nlohmann::json& out);

    // Tilesets: an external .tsj, or one embedded in the file at `holder`.
    bool readTilesetFile(const std::filesystem::path& file, std::uint32_t firstgid,
                         TiledTileset& out);
    bool readTilesetJson(const nlohmann::json& json, const std::filesystem::path& holder,
                         TiledTileset& out);
    // A map tileset entry: {"firstgid":1,"source":"x.tsj"} or an embedded tileset.
    bool readTilesetEntry(const nlohmann::json& entry, const std::filesystem::path& mapFile,
                          TiledTileset& out);

    struct Template {
        std::filesystem::path file;
        std::string name;  // resource name
        nlohmann::json object;
        bool hasTileset = false;
        std::filesystem::path tilesetFile;
        std::uint32_t tilesetFirstgid = 1;
    };
    // Loads (once) the template a map object names, relative to the map file.
    const Template* loadTemplate(const std::filesystem::path& file);

    // A map object with its template merged in; `map` receives a template's tileset when it
    // lacks it. `where` is prepended to errors.
    bool readMapObject(const nlohmann::json& json, const std::filesystem::path& mapFile,
                       TiledMap& map, TiledObject& out);

    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    // Checking: faults of single objects (a missing template, a bad field, a reference to no
    // object) go to `faults` and reading goes on, so one run reports them all.
    void collectFaults(std::vector<std::string>* faults) { faults_ = faults; }
    std::vector<std::string>* faults() const { return faults_; }

  private:
    std::uint32_t mapGidFor(const Template& t, std::uint32_t templateGid, TiledMap& map);

    const Resources& res_;
    std::string error_;
    std::vector<std::string>* faults_ = nullptr;
    std::unordered_map<std::string, Template> templates_;
};

// "object 12 'Door'", the prefix errors about one object carry.
std::string describeObject(int id, const std::string& name);

}  // namespace eng
