#pragma once
// Where the built content lives: env LEAPLING_ASSETS, else "assets" beside the executable,
// else <source>/build/assets (a developer running a binary from any build folder).
// Header-only so that render and audio can find content without linking the window layer.

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

inline std::string assetRoot() {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("LEAPLING_ASSETS"); env && *env) return env;
    if (char* base = SDL_GetBasePath()) {
        fs::path beside = fs::path(base) / "assets";
        SDL_free(base);
        std::error_code ec;
        if (fs::is_directory(beside, ec)) return beside.string();
    }
    // This header sits at <source>/engine/platform/asset_root.h.
    fs::path source = fs::path(__FILE__).parent_path().parent_path().parent_path();
    return (source / "build" / "assets").string();
}

// <root>/<relative>.
inline std::string assetPath(std::string_view relative) {
    return (std::filesystem::path(assetRoot()) / relative).string();
}

}  // namespace eng
