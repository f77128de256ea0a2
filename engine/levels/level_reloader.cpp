/*
 * Notices saved level files by comparing stamps, and reloads when the result still checks out.
 * watchMap() fills the watch lists as maps load, and afterFrame() calls pollNow() at intervals. On
 * a difference, pollNow() refreshes the stamps, lets brokenMap() read the watched maps again from
 * disk, and then either announces the first fault or runs the reload.
 */
#include "engine/levels/level_reloader.h"

#include <cstdlib>

#include "engine/content/map_reader.h"
#include "engine/core/content_folders.h"
#include "engine/core/log.h"
#include "engine/levels/map_builder.h"
#include "engine/levels/recipe.h"

namespace fs = std::filesystem;

namespace eng {

bool LevelReloader::available() {
    // Only a program in its build folder reads the source tree (the content rule).
    const ContentFolders& folders = findContentFolders();
    return folders.liveReload && MapBuilder::contentResources().root() == folders.editable;
}

LevelReloader* LevelReloader::install(Runtime& rt) {
    if (LevelReloader* have = rt.system<LevelReloader>()) return have;
    if (!available()) return nullptr;
    return rt.ownSystem<LevelReloader>();
}

// A file that cannot be queried gets the default stamp, with `exists` false, so deleting a file
// and creating it again both count as changes. A folder keeps size 0 and is compared by its time.
LevelReloader::Stamp LevelReloader::stampOf(const fs::path& file) {
    Stamp s;
    std::error_code ec;
    s.time = fs::last_write_time(file, ec);
    if (ec) return {};
    s.exists = true;
    if (fs::is_regular_file(file, ec)) s.size = fs::file_size(file, ec);
    return s;
}

void LevelReloader::watchFile(const fs::path& file) {
    // A file already watched keeps its stamp: taking a new one here would swallow a change made
    // since the last poll.
    if (!watched_.count(file)) watched_[file] = stampOf(file);
}

void LevelReloader::watchMap(const TiledMap& map, const fs::path& mapFile) {
    Resources& res = MapBuilder::contentResources();
    watchFile(mapFile);
    maps_.push_back(mapFile);
    for (const TiledTileset& ts : map.tilesets) {
        if (!ts.source.empty())
            if (auto f = res.resolve(ts.source, ".tsj")) watchFile(*f);
        if (!ts.imagePath.empty()) watchFile(ts.imagePath);
    }
    for (const TiledLayer& layer : map.layers)
        for (const TiledObject& o : layer.objects)
            if (!o.templateName.empty())
                if (auto f = res.resolve(o.templateName, ".tj")) watchFile(*f);
    // Every recipe, and the folder itself so that a new one is noticed too.
    recipes_ = res.root() / "recipes";
    std::error_code ec;
    if (fs::is_directory(recipes_, ec)) {
        watchFile(recipes_);
        for (const auto& entry : fs::directory_iterator(recipes_, ec))
            if (entry.path().extension() == ".json") watchFile(entry.path());
    }
}

void LevelReloader::clear() {
    watched_.clear();
    maps_.clear();
}

std::string LevelReloader::brokenMap() const {
    // Cached recipes go first, or the maps would be checked against recipes from before the save.
    Recipes::clear();
    for (const fs::path& file : maps_) {
        auto text = MapBuilder::contentResources().readFile(file);
        if (!text) return text.error();
        auto map = parseMap(MapBuilder::contentResources(), text.value(), file);
        if (!map) return map.error();
        auto faults = MapBuilder::check(map.value());
        if (!faults.empty()) return faults.front();
    }
    return {};
}

std::string LevelReloader::withoutFolders(std::string text) const {
    // A fault names files by their full path; on screen the name alone fits and says enough.
    const Resources& res = MapBuilder::contentResources();
    for (const auto& [file, stamp] : watched_) {
        const std::string name = file.filename().string();
        for (const std::string& full : {file.string(), res.displayName(file)}) {
            // Replacing a name with itself, or searching for an empty string, would match at the
            // same place for ever.
            if (full.empty() || full == name) continue;
            for (size_t at = text.find(full); at != std::string::npos; at = text.find(full, at))
                text.replace(at, full.size(), name);
        }
    }
    return text;
}

void LevelReloader::announce(std::string text, bool failed) {
    notice_ = {std::move(text), failed, Runtime::exists() ? runtime().clock().realTime() : 0.0};
}

bool LevelReloader::pollNow() {
    fs::path changed;
    for (auto& [file, stamp] : watched_) {
        Stamp now = stampOf(file);
        if (now == stamp) continue;
        stamp = now;
        // The loop runs on to update the other stamps; the first changed file in path order is the
        // one named in the log and notice.
        if (changed.empty()) changed = file;
    }
    if (changed.empty()) return false;
    // Keep the stamps of every file seen now, so one save is one reload.
    for (auto& [file, stamp] : watched_) stamp = stampOf(file);
    // The stamps are already renewed, so a refused save is not checked again until a watched file
    // changes once more.
    if (std::string fault = brokenMap(); !fault.empty()) {
        log("LevelReloader: " + changed.string() + " changed; not reloading: " + fault);
        announce("Not reloaded: " + withoutFolders(fault), true);
        return false;
    }
    log("LevelReloader: " + changed.string() + " changed; reloading");
    announce("Reloaded " + changed.filename().string(), false);
    Recipes::clear();
    if (onReload_) {
        // `changed` is a copy, so it stays valid if the reload clears watched_.
        onReload_(changed);
    } else if (Runtime::exists() && !runtime().sceneName().empty()) {
        runtime().loadScene(runtime().sceneName());
    }
    return true;
}

void LevelReloader::afterFrame() {
    if (!Runtime::exists()) return;
    double now = runtime().clock().realTime();
    if (now < nextPoll_) return;
    // Counted from now, so a long frame leads to one poll and not a burst: after a poll at 10.0
    // the next is due at 10.5, and if the frame comes at 12.3, the one after is due at 12.8.
    nextPoll_ = now + kPollSeconds;
    pollNow();
}

}  // namespace eng
