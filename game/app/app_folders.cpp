#include "game/app/app_folders.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace game {
namespace {

// Older builds named the folder twice (organisation and game both "Leapling").
void moveOldSaves(const fs::path& data) {
    const fs::path old = data / "Leapling";
    std::error_code ec;
    if (!fs::is_directory(old, ec) || fs::exists(data / "prefs.db", ec)) return;
    for (const auto& e : fs::directory_iterator(old, ec)) {
        fs::rename(e.path(), data / e.path().filename(), ec);
    }
    fs::remove(old, ec);  // only when it is empty now
}

// An XDG folder on Linux ($VAR, else ~/<fallback>), made when missing; else the data folder.
std::string xdgFolder(const char* variable, const char* fallback) {
#if defined(__linux__) && !defined(__ANDROID__)
    fs::path base;
    if (const char* v = std::getenv(variable); v && *v)
        base = v;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / fallback;
    if (!base.empty()) {
        std::error_code ec;
        fs::create_directories(base / "leapling", ec);
        if (!ec) return (base / "leapling").string() + "/";
    }
#else
    (void)variable;
    (void)fallback;
#endif
    return dataFolder();
}

}  // namespace

std::string dataFolder() {
    static const std::string folder = [] {
        char* dir = SDL_GetPrefPath("", "Leapling");
        if (!dir) return std::string();
        std::string path = dir;
        SDL_free(dir);
        moveOldSaves(path);
        return path;
    }();
    return folder;
}

std::string configFolder() {
    static const std::string folder = xdgFolder("XDG_CONFIG_HOME", ".config");
    return folder;
}

std::string stateFolder() {
    static const std::string folder = xdgFolder("XDG_STATE_HOME", ".local/state");
    return folder;
}

}  // namespace game
