#pragma once
// Content is read through SDL's file layer: on a desktop that is the file system, inside a phone
// app's package it is the package's asset folder (paths relative to it). Every reader of
// content goes through here, so a level, an atlas or a sound loads the same way on both.

#include <cstddef>
#include <optional>
#include <string>

struct SDL_RWops;

namespace eng {

// Larger than any content file the game ships; a file beyond it is refused, not read.
inline constexpr std::size_t kMaxContentFileBytes = std::size_t(64) << 20;

// The whole file, or nothing when it is missing, a folder, unreadable or larger than
// `maxBytes`.
std::optional<std::string> readContentFile(const std::string& path,
                                           std::size_t maxBytes = kMaxContentFileBytes);
// Whether readContentFile could open it (a folder is not a content file).
bool contentFileExists(const std::string& path);
// An open stream for SDL_image, SDL_mixer or SDL_ttf (they take it with freesrc=1), or null.
SDL_RWops* openContentFile(const std::string& path);

}  // namespace eng
