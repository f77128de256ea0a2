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

// <root>/<relative>.
inline std::string assetPath(std::string_view relative) {
    return (std::filesystem::path(assetRoot()) / relative).string();
}

}  // namespace eng
