#include "engine/core/content_file.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace eng {

SDL_RWops* openContentFile(const std::string& path) {
    if (path.empty()) return nullptr;
    // On a desktop SDL opens a folder as if it were a file and then reads nothing from it.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return nullptr;
    return SDL_RWFromFile(path.c_str(), "rb");
}

bool contentFileExists(const std::string& path) {
    SDL_RWops* rw = openContentFile(path);
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

std::optional<std::string> readContentFile(const std::string& path, std::size_t maxBytes) {
    SDL_RWops* rw = openContentFile(path);
    if (!rw) return std::nullopt;
    std::string out;
    // The size is a hint only (some streams cannot tell it); the reads decide.
    if (const Sint64 size = SDL_RWsize(rw); size > 0 && static_cast<Uint64>(size) <= maxBytes)
        out.reserve(static_cast<std::size_t>(size));
    char chunk[16384];
    bool tooLarge = false;
    for (;;) {
        const size_t got = SDL_RWread(rw, chunk, 1, sizeof chunk);
        if (got == 0) break;
        if (out.size() + got > maxBytes) {
            tooLarge = true;
            break;
        }
        out.append(chunk, got);
    }
    SDL_RWclose(rw);
    if (tooLarge) return std::nullopt;
    return out;
}

}  // namespace eng
