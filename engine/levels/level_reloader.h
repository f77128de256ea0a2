#pragma once
// Live reload for level designers: while the game runs from a build of the source tree, saving
// the open level (or a tileset, template or recipe it uses) in Tiled rebuilds it in the
// running game. Files are polled by modification time and size, twice a second of real time.
//
// MapBuilder installs the reloader with the first map it loads when available(), so the game
// needs no set-up; setOnReload() replaces the default reload. Every map loaded is watched, with
// the tilesets and templates it names and every recipe; a scene change forgets them (the
// next scene's maps are watched as they load). On a change the recipe cache is dropped and
// the reload runs: the callback the game set, or else the current scene loads again (its level
// is rebuilt by whoever built it). A change that leaves a watched map broken is logged and not
// reloaded, so a half-finished save never throws the player out of the level. Either way the
// reloader keeps a one-line notice of it for the game to put on screen.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/content/tiled_map.h"
#include "engine/core/runtime.h"

namespace eng {

class LevelReloader : public System {
  public:
    static constexpr double kPollSeconds = 0.5;

    // What the last change did: "Reloaded <file>" or "Not reloaded: <first fault>", file
    // names without their folders. `realTime` is the runtime's real time then, < 0 before any.
    struct Notice {
        std::string text;
        bool failed = false;
        double realTime = -1;
    };

    // The path that changed.
    using ReloadFn = std::function<void(const std::filesystem::path& changed)>;

    // On only when content is read from the source tree (MapBuilder::contentResources()),
    // which the content rule allows only to a program in its own build folder with
    // LEAPLING_ASSETS unset (engine/core/content_folders.h): installs never watch files.
    static bool available();
    // Adds a reloader owned by the runtime when available() (or returns the one it has);
    // nullptr when live reload is off.
    static LevelReloader* install(Runtime& rt);

    void setOnReload(ReloadFn fn) { onReload_ = std::move(fn); }

    // Watches a built map: its file, its tilesets and their images, its templates, and the
    // recipes folder. `mapFile` is the map's path.
    void watchMap(const TiledMap& map, const std::filesystem::path& mapFile);
    void watchFile(const std::filesystem::path& file);
    void clear();
    size_t watchedCount() const { return watched_.size(); }

    // Looks at the files now; true when a change was seen and the reload ran.
    bool pollNow();

    const Notice& lastNotice() const { return notice_; }
    // Replaces the notice (pollNow does, for every reload and every save it refuses).
    void announce(std::string text, bool failed);

    void afterFrame() override;
    void sceneUnloading() override { clear(); }

  private:
    struct Stamp {
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        bool exists = false;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(const std::filesystem::path& file);
    std::string brokenMap() const;  // the first fault of a watched map, or empty
    std::string withoutFolders(std::string text) const;

    std::map<std::filesystem::path, Stamp> watched_;
    std::vector<std::filesystem::path> maps_;
    std::filesystem::path recipes_;
    ReloadFn onReload_;
    Notice notice_;
    double nextPoll_ = 0;
};

}  // namespace eng
