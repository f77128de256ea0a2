/*
 * Collects one-line faults from maps, templates and tilesets. file() picks a checker by extension,
 * and folder() runs file() on the matches in sorted order. A map goes through JSON parsing, a
 * depth limit, the format walk, the map reader, MapBuilder::check() and last the installed map
 * rules; a stage whose result the next one needs returns early when it fails. The map rules are
 * static state shared by all checks, so they must be set before the first map that needs them.
 */
#include "engine/levels/level_check.h"

#include <algorithm>
#include <sstream>

#include "engine/content/json_fields.h"
#include "engine/content/map_reader.h"
#include "engine/core/content_file.h"
#include "engine/levels/map_builder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace eng {
namespace {

// A function-local static is built on first use, so the rules can be set even during another
// file's static initialisation.
LevelCheck::MapRules& mapRules() {
    static LevelCheck::MapRules rules;
    return rules;
}

std::string tooDeep() {
    return "nested deeper than " + std::to_string(kMaxContentDepth);
}

bool readText(const fs::path& file, std::string& out) {
    auto text = readContentFile(file.string());
    if (!text) return false;
    out = std::move(*text);
    return true;
}

// Walks parsed JSON and gathers faults instead of stopping at the first, so one run reports many.
// It holds a reference to the Resources, which must outlive it.
class FormatCheck {
  public:
    FormatCheck(const fs::path& file, const Resources& res)
        : file_(file), res_(res), shown_(res.displayName(file)) {}

    std::vector<std::string> faults;

    void map(const json& j) {
        if (!j.is_object()) return add(shown_ + ": expected a map object");
        require(j, shown_, "orientation", &json::is_string, "a string");
        for (const char* key : {"width", "height", "tilewidth", "tileheight"})
            require(j, shown_, key, &json::is_number, "a number");
        if (auto ts = j.find("tilesets"); ts != j.end() && ts->is_array())
            for (const auto& entry : *ts) tileset(entry);
        if (auto ls = j.find("layers"); ls != j.end() && ls->is_array()) layers(*ls, "");
    }

  private:
    void add(std::string line) { faults.push_back(std::move(line)); }

    // Takes the type test as a member pointer, so one function serves strings, numbers and
    // booleans. A missing field and a wrong type both add one fault and return false; `why` is
    // appended only when the field is missing.
    bool require(const json& j, const std::string& where, const char* key,
                 bool (json::*is)() const noexcept, const char* want, const char* why = "") {
        auto it = j.find(key);
        if (it == j.end()) {
            add(where + ": field " + key + ": missing" + why);
            return false;
        }
        if (!((*it).*is)()) {
            add(where + ": field " + key + ": expected " + want);
            return false;
        }
        return true;
    }

    // The name is resolved against the folder of `holder`, the file that contains it: sets/a.tsj
    // naming ../img/b.png is looked up as img/b.png. The error_code overload makes a failed query
    // count as no file instead of throwing.
    void image(const std::string& where, const fs::path& holder, const std::string& name) {
        std::error_code ec;
        fs::path at = (holder.parent_path() / name).lexically_normal();
        if (!fs::is_regular_file(at, ec))
            add(where + ": field image: no file '" + name + "' (" + at.string() + ")");
    }

    // Accepts one sheet image, images on single tiles, or both. `pictured` means that a name was
    // given, even if its file is absent, so a bad path is not also reported as a missing field.
    void tilesetBody(const json& j, const fs::path& holder, const std::string& where) {
        require(j, where, "tilewidth", &json::is_number, "a number");
        require(j, where, "tileheight", &json::is_number, "a number");
        bool pictured = false;
        if (auto im = j.find("image"); im != j.end() && im->is_string() && !im->empty()) {
            image(where, holder, *im);
            pictured = true;
        }
        if (auto tiles = j.find("tiles"); tiles != j.end() && tiles->is_array())
            for (const auto& t : *tiles)
                if (auto im = t.find("image"); t.is_object() && im != t.end() && im->is_string()) {
                    // The id is fetched as JSON and dumped, so a tile without one prints as null
                    // instead of throwing.
                    image(where + ": tile " + t.value("id", json()).dump(), holder, *im);
                    pictured = true;
                }
        if (!pictured) add(where + ": field image: missing (the tiles would draw as nothing)");
    }

    void tileset(const json& entry) {
        std::string where = shown_ + ": tilesets";
        if (!entry.is_object()) return add(where + ": expected objects");
        require(entry, where, "firstgid", &json::is_number_integer, "an integer");
        auto src = entry.find("source");
        // Without a string source the tileset is embedded, and its images resolve against the map.
        // Otherwise the external file is read and becomes the holder of its images.
        if (src == entry.end() || !src->is_string()) {
            std::string name = entry.value("name", std::string());
            tilesetBody(entry, file_, where + " '" + name + "'");
            return;
        }
        std::string source = *src;
        fs::path at = (file_.parent_path() / source).lexically_normal();
        std::string text;
        if (!readText(at, text)) return add(where + ": field source: no file '" + source + "'");
        // With exceptions off, bad JSON comes back as a discarded value, which is tested below.
        json ts = json::parse(text, nullptr, false);
        std::string tsWhere = res_.displayName(at) + ": tileset";
        if (ts.is_discarded() || !ts.is_object()) return add(tsWhere + ": malformed JSON");
        if (nestedDeeperThan(ts)) return add(tsWhere + ": " + tooDeep());
        std::string tsName = ts.contains("name") && ts["name"].is_string() ? ts["name"] : "";
        tilesetBody(ts, at, tsWhere + " '" + tsName + "'");
    }

    // Recurses into groups, joining names with slashes: layer 'Rocks' in group 'Back' is reported
    // as 'Back/Rocks', and a nameless one there as 'Back/?'.
    void layers(const json& list, const std::string& prefix) {
        for (const auto& l : list) {
            if (!l.is_object()) {
                add(shown_ + ": field layers: expected objects");
                continue;
            }
            std::string name =
                prefix + (l.contains("name") && l["name"].is_string() ? l["name"].get<std::string>()
                                                                      : std::string("?"));
            std::string where = shown_ + ": layer '" + name + "'";
            // The later read of l["type"] depends on this test: operator[] on a const json object
            // must not be given a missing key.
            if (!require(l, where, "type", &json::is_string, "a string")) continue;
            const char* skipped = " (Tiled's renderer skips the layer)";
            require(l, where, "opacity", &json::is_number, "a number", skipped);
            require(l, where, "visible", &json::is_boolean, "true or false", skipped);
            std::string type = l["type"];
            if (type == "tilelayer") {
                require(l, where, "width", &json::is_number, "a number");
                require(l, where, "height", &json::is_number, "a number");
            } else if (type == "group") {
                if (auto ls = l.find("layers"); ls != l.end() && ls->is_array())
                    layers(*ls, name + "/");
            } else if (type == "imagelayer") {
                if (auto im = l.find("image"); im != l.end() && im->is_string() && !im->empty())
                    image(where, file_, *im);
            }
        }
    }

    fs::path file_;
    const Resources& res_;
    std::string shown_;
};

std::vector<std::string> checkMap(const fs::path& file, Resources& res) {
    std::string shown = res.displayName(file);
    std::string text;
    if (!readText(file, text)) return {shown + ": cannot be read"};
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        auto parsed = parseMap(res, text, file);  // for the reader's message with a position
        return {parsed ? shown + ": malformed JSON" : parsed.error()};
    }
    // Comes before the format walk, which recurses through nested groups and so needs the depth
    // bounded.
    if (nestedDeeperThan(j)) return {shown + ": " + tooDeep()};
    std::vector<std::string> faults = LevelCheck::format(j, file, res);
    auto map = parseMapCollecting(res, text, file, faults);
    if (!map) {
        // The format faults found so far are kept, with the reader's error after them.
        faults.push_back(map.error());
        return faults;
    }
    MapBuilder::Checked built;
    for (std::string& f : MapBuilder::check(map.value(), &built)) faults.push_back(std::move(f));
    // The game's rules look at what was built, so they are skipped when the check produced no
    // root.
    if (mapRules() && built.root)
        for (std::string& f : mapRules()(file, map.value(), built)) faults.push_back(std::move(f));
    return faults;
}

std::vector<std::string> checkTemplateFile(const fs::path& file, Resources& res) {
    std::string text;
    if (!readText(file, text)) return {res.displayName(file) + ": cannot be read"};
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return {res.displayName(file) + ": malformed JSON"};
    if (nestedDeeperThan(j)) return {res.displayName(file) + ": " + tooDeep()};
    return MapBuilder::checkTemplate(file);
}

// A tileset on its own, read as a map would read it.
std::vector<std::string> checkTilesetFile(const fs::path& file, Resources& res) {
    const std::string shown = res.displayName(file);
    std::string text;
    if (!readText(file, text)) return {shown + ": cannot be read"};
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return {shown + ": malformed JSON"};
    if (nestedDeeperThan(j)) return {shown + ": " + tooDeep()};
    std::error_code ec;
    // file() made the checked path canonical, and the root gets the same treatment because the
    // comparison below is by text: a symlink left in one of them would look like another folder.
    const fs::path root = fs::weakly_canonical(res.root(), ec);
    const fs::path rel = file.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") return {shown + ": outside the content folder"};
    // The tileset is named relative to the root, without extension and with forward slashes:
    // sets/cave.tsj becomes sets/cave.
    auto tileset = readTileset(res, (rel.parent_path() / rel.stem()).generic_string(), 1);
    if (!tileset) return {tileset.error()};
    return {};
}

}  // namespace

// Replaces the earlier rules. An empty function turns them off, since checkMap() tests it before
// calling.
void LevelCheck::setMapRules(MapRules rules) {
    mapRules() = std::move(rules);
}

std::vector<std::string> LevelCheck::format(const json& map, const fs::path& file,
                                            const Resources& resources) {
    FormatCheck check(file, resources);
    check.map(map);
    return std::move(check.faults);
}

std::vector<std::string> LevelCheck::file(const fs::path& file) {
    Resources& res = MapBuilder::contentResources();
    std::error_code ec;
    // weakly_canonical accepts a path that does not exist, so a missing file still reaches its
    // checker and is reported as unreadable.
    fs::path abs = fs::weakly_canonical(fs::absolute(file, ec), ec);
    if (abs.extension() == ".tmj") return checkMap(abs, res);
    if (abs.extension() == ".tj") return checkTemplateFile(abs, res);
    if (abs.extension() == ".tsj") return checkTilesetFile(abs, res);
    return {res.displayName(abs) + ": not a map (.tmj), template (.tj) or tileset (.tsj)"};
}

std::vector<std::string> LevelCheck::folder(const fs::path& folder, int* files) {
    std::vector<fs::path> found;
    std::error_code ec;
    // A path to a single file is taken whatever its extension, so an unsupported one gets the
    // fault from file().
    if (fs::is_regular_file(folder, ec)) {
        found.push_back(folder);
    } else {
        for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            auto ext = it->path().extension();
            if (it->is_regular_file(ec) && (ext == ".tmj" || ext == ".tj" || ext == ".tsj"))
                found.push_back(it->path());
        }
        // An error while walking discards the files found so far: the result is this one line, and
        // `files` is left as it was.
        if (ec) return {folder.string() + ": cannot be read (" + ec.message() + ")"};
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(found.begin(), found.end());
    std::vector<std::string> faults;
    for (const fs::path& f : found)
        for (std::string& line : file(f)) faults.push_back(std::move(line));
    // Adds to the caller's count, which must be initialised and can total several folders.
    if (files) *files += static_cast<int>(found.size());
    return faults;
}

}  // namespace eng
