/*
 * Finds, loads and shares animator graphs by name. get() answers from the table of loaded graphs
 * or the list of failed names, and otherwise goes through loadFile() to the parser, which is given
 * a frame counter: the one set by setFrameCounter(), or else countAtlasFrames(). All of this state
 * sits in one Library object used without a lock, so calls must not overlap between threads.
 */
#include "engine/animator/graph_library.h"

#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/content/json_fields.h"
#include "engine/core/asset_root.h"
#include "engine/core/content_file.h"
#include "engine/core/log.h"

namespace eng {
namespace {

struct Library {
    std::string root;
    bool rootSet = false;
    FrameCounter counter;
    std::map<std::string, std::shared_ptr<const AnimationGraph>> graphs;
    std::map<std::string, bool> missing;  // names already reported
    // Holds a null value for an atlas that could not be used.
    std::map<std::string, nlohmann::json> atlases;
};

Library& lib() {
    static Library l;
    return l;
}

bool readText(const std::string& path, std::string& out) {
    auto text = readContentFile(path);
    if (!text) return false;
    out = std::move(*text);
    return true;
}

// "assets/animators/walker.json" gives "walker". The folder part is cut first, so a dot in a
// folder name does no harm.
std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

}  // namespace

const std::string& AnimationGraphs::assetsRoot() {
    Library& l = lib();
    // Resolved on first use, so a root given earlier through setDirectory() is kept.
    if (!l.rootSet) {
        // The built content folder: graphs are copied there and atlases are built there.
        l.root = assetRoot();
        l.rootSet = true;
    }
    return l.root;
}

void AnimationGraphs::setDirectory(std::string assetsRoot) {
    lib().root = std::move(assetsRoot);
    lib().rootSet = true;
    // Graphs, failures and atlases cached so far belong to the previous root.
    clear();
}

void AnimationGraphs::setFrameCounter(FrameCounter counter) {
    lib().counter = std::move(counter);
}

int AnimationGraphs::countAtlasFrames(const std::string& atlas, const std::string& sprite) {
    Library& l = lib();
    auto it = l.atlases.find(atlas);
    if (it == l.atlases.end()) {
        std::string text;
        nlohmann::json j;
        if (isContentName(atlas) && readText(assetsRoot() + "/atlases/" + atlas + ".json", text))
            j = nlohmann::json::parse(text, nullptr, false);
        // The parse above reports bad JSON as a discarded value instead of throwing; that is not
        // an object, so it ends up as null here. Storing the null keeps the file from being read
        // again for each sprite.
        bool usable = j.is_object() && !nestedDeeperThan(j);
        it = l.atlases.emplace(atlas, usable ? j : nlohmann::json()).first;
    }
    const nlohmann::json& j = it->second;
    // The contains() test must come first: operator[] on a const json must not be given an absent
    // key.
    if (!j.contains("frames") || !j["frames"].is_object()) return 0;
    // Counting stops at the first gap: frames 0, 1 and 3 give 2.
    int n = 0;
    while (j["frames"].contains(sprite + "/" + std::to_string(n))) ++n;
    return n;
}

std::shared_ptr<AnimationGraph> AnimationGraphs::loadFile(const std::string& path,
                                                          std::vector<std::string>& errors) {
    std::string text;
    if (!readText(path, text)) {
        errors.push_back(path + ": cannot be read");
        return nullptr;
    }
    FrameCounter counter = lib().counter ? lib().counter : FrameCounter(&countAtlasFrames);
    return parseAnimationGraph(text, baseName(path), counter, errors);
}

std::shared_ptr<const AnimationGraph> AnimationGraphs::get(const std::string& name) {
    Library& l = lib();
    if (auto it = l.graphs.find(name); it != l.graphs.end()) return it->second;
    // A failed name is logged once and not tried again until clear() or add(), even if the file
    // appears meanwhile.
    if (l.missing.count(name)) return nullptr;
    std::vector<std::string> errors;
    if (!isContentName(name)) {
        l.missing[name] = true;
        log("animator graph '" + name + "': not a name inside the content folder");
        return nullptr;
    }
    std::string path = assetsRoot() + "/animators/" + name + ".json";
    auto g = loadFile(path, errors);
    // Errors are logged even when the graph is still usable.
    for (const std::string& e : errors) log("animator graph " + e);
    if (!g) {
        l.missing[name] = true;
        log("animator graph '" + name + "' not loaded (" + path + ")");
        return nullptr;
    }
    l.graphs[name] = g;
    return g;
}

// Replaces a graph of the same name for later get() calls; holders of the old one keep it alive
// through their own pointers.
void AnimationGraphs::add(std::shared_ptr<const AnimationGraph> graph) {
    if (!graph) return;
    lib().missing.erase(graph->name);
    lib().graphs[graph->name] = std::move(graph);
}

// The root and the frame counter survive.
void AnimationGraphs::clear() {
    lib().graphs.clear();
    lib().missing.clear();
    lib().atlases.clear();
}

}  // namespace eng
