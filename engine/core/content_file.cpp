#include "engine/core/content_file.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace eng {

SDL_RWops* openContentFile(const std::string& path) {
    if (path.empty()) return nullptr;
    // Only files: on a desktop SDL opens a folder as if it were a file and then reads nothing
    // from it, and opening a named pipe waits for a writer for ever. A phone's packaged content
    // is no path on the file system at all, and SDL opens it by name.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return nullptr;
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
