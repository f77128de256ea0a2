// Content names its pictures by text ("atlas": "items", "frame": "coin"); a typo or a renamed
// sprite would only show as a missing picture in the running game. These checks read every
// content file of the source tree against what the art sources build.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "tools/artc/atlas_builder.h"

using namespace artc;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kAssets = LEAPLING_SOURCE_DIR "/assets";

// Frame keys of every atlas the sources build, by atlas name.
std::map<std::string, std::set<std::string>> builtFrames() {
    Diagnostics diag;
    const Palette palette = Palette::load((kAssets / "art" / "palette.txt").string(), diag);
    std::map<std::string, std::set<std::string>> out;
    for (const auto& dir : findAtlasFolders((kAssets / "art").string())) {
        const Atlas atlas = buildAtlas(dir, palette, diag);
        for (const auto& f : atlas.frames) out[atlas.name].insert(f.key);
    }
    EXPECT_TRUE(diag.ok()) << diag.errors[0];
    return out;
}

// Content files that may name pictures: recipes, scenes, animator graphs, templates, maps.
std::vector<fs::path> contentFiles() {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(kAssets)) {
        const auto ext = e.path().extension();
        if (e.is_regular_file() && (ext == ".json" || ext == ".tj" || ext == ".tmj"))
            out.push_back(e.path());
    }
    return out;
}

json readJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in, nullptr, /*allow_exceptions=*/false);
}

class ReferenceCheck {
  public:
    explicit ReferenceCheck(std::map<std::string, std::set<std::string>> frames)
        : frames_(std::move(frames)) {}

    // Every object holding a string "atlas" names a picture: "frame" (a bare sprite name means
    // its frame 0; empty means deliberately blank), a "frames" list of keys, or a "sprite" with
    // an optional frame count "frames".
    void walk(const json& j, const std::string& where) {
        if (j.is_array()) {
            for (const auto& v : j) walk(v, where);
            return;
        }
        if (!j.is_object()) return;
        if (j.contains("atlas") && j["atlas"].is_string()) check(j, where);
        for (const auto& [key, v] : j.items()) walk(v, where);
    }

    std::vector<std::string> problems;

  private:
    void check(const json& j, const std::string& where) {
        const std::string atlas = j["atlas"];
        if (atlas.empty()) return;
        auto it = frames_.find(atlas);
        if (it == frames_.end()) {
            problems.push_back(where + ": no atlas '" + atlas + "'");
            return;
        }
        auto need = [&](const std::string& key) {
            if (!it->second.count(key))
                problems.push_back(where + ": atlas '" + atlas + "' has no frame '" + key + "'");
        };
        if (j.contains("frame") && j["frame"].is_string()) {
            const std::string f = j["frame"];
            if (!f.empty()) need(f.find('/') == std::string::npos ? f + "/0" : f);
        }
        if (j.contains("frames") && j["frames"].is_array())
            for (const auto& f : j["frames"])
                if (f.is_string()) need(f.get<std::string>());
        if (j.contains("sprite") && j["sprite"].is_string()) {
            const std::string s = j["sprite"];
            const int count = j.contains("frames") && j["frames"].is_number_integer()
                                  ? j["frames"].get<int>()
                                  : 1;
            for (int i = 0; i < count; ++i) need(s + "/" + std::to_string(i));
        }
    }

    std::map<std::string, std::set<std::string>> frames_;
};

}  // namespace

TEST(ArtReferences, EveryPictureContentNamesIsBuilt) {
    ReferenceCheck check(builtFrames());
    for (const auto& file : contentFiles()) {
        const json j = readJson(file);
        if (j.is_discarded()) continue;  // unreadable JSON is the loaders' error, tested there
        check.walk(j, fs::relative(file, kAssets).string());
    }
    for (const auto& p : check.problems) ADD_FAILURE() << p;
}

TEST(ArtReferences, TheCheckCatchesMissingAtlasesAndFrames) {
    ReferenceCheck check({{"items", {"coin/0", "coin/1", "brick/0"}}});
    const json content = json::parse(R"({"components": [
        {"fields": {"atlas": "items", "frame": "coin"}},
        {"fields": {"atlas": "items", "frame": ""}},
        {"fields": {"atlas": "items", "frame": "coins"}},
        {"fields": {"atlas": "itemz", "frame": "coin"}},
        {"fields": {"atlas": "items", "frames": ["brick/0", "brick/1"]}}],
      "states": {"Spin": {"atlas": "items", "sprite": "coin", "frames": 3}}})");
    check.walk(content, "x.json");
    EXPECT_EQ(check.problems,
              (std::vector<std::string>{"x.json: atlas 'items' has no frame 'coins/0'",
                                        "x.json: no atlas 'itemz'",
                                        "x.json: atlas 'items' has no frame 'brick/1'",
                                        "x.json: atlas 'items' has no frame 'coin/2'"}));
}

// Maps share the world tilesets as external files, so a change of the art reaches every map;
// an embedded copy would silently keep the old tiles.
TEST(ArtReferences, MapsUseExternalTilesetsThatExist) {
    for (const auto& file : contentFiles()) {
        if (file.extension() != ".tmj") continue;
        const json map = readJson(file);
        if (map.is_discarded()) continue;
        const auto name = fs::relative(file, kAssets).string();
        for (const auto& ts : map.value("tilesets", json::array())) {
            ASSERT_TRUE(ts.contains("source")) << name << ": a tileset is embedded, not a .tsj";
            const fs::path tsj = file.parent_path() / ts["source"].get<std::string>();
            EXPECT_EQ(tsj.extension(), ".tsj") << name;
            EXPECT_TRUE(fs::exists(tsj)) << name << ": " << tsj.string() << " is missing";
        }
    }
}
