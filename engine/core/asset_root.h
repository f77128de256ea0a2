#pragma once
// The built content folder (atlases, fonts, sounds, graphs), by the one content rule in
// engine/core/content_folders.h.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/content_folders.h"

namespace eng {

inline std::string assetRoot() {
    return contentFolders().built.string();
}

// A name content gives for a file of the content folder ("enemies/snail", "fonts/title"):
// relative, and never stepping up out of the folder, so no content reaches a file elsewhere.
inline bool isContentName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find(':') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

// <root>/<relative>; empty (a file nobody can open) when `relative` is no content name.
inline std::string assetPath(std::string_view relative) {
    if (!isContentName(relative)) return {};
    return (std::filesystem::path(assetRoot()) / relative).string();
}

}  // namespace eng
