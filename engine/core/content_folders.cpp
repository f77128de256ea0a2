#include "engine/core/content_folders.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

// Set by the build (engine/core/CMakeLists.txt); empty in a packaged build, which never
// reads a source tree.
#ifndef LEAPLING_SOURCE_DIR
#define LEAPLING_SOURCE_DIR ""
#endif
#ifndef LEAPLING_BUILD_DIR
#define LEAPLING_BUILD_DIR ""
#endif
#ifndef LEAPLING_DATA_FROM_BIN
#define LEAPLING_DATA_FROM_BIN "../share/leapling"
#endif

namespace fs = std::filesystem;

namespace eng {
namespace {

fs::path executableFolder() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
    // Systems without /proc: SDL knows where the program lies.
    if (char* base = SDL_GetBasePath()) {
        fs::path folder(base);
        SDL_free(base);
        return folder;
    }
    return {};
}

fs::path tidy(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : c;
}

bool isFolder(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

}  // namespace

ContentFolders findContentFolders() {
    ContentFolders f;
    if (const char* env = std::getenv("LEAPLING_ASSETS"); env && *env) {
        if (isFolder(env)) {
            f.built = f.editable = tidy(env);
            return f;
        }
        f.tried = std::string("LEAPLING_ASSETS=") + env + " (not a folder)";
        return f;
    }
#if defined(__ANDROID__)
    // A phone app's content is its package's asset folder, opened through SDL by paths
    // relative to it: both folders stay empty.
    f.inPackage = true;
    return f;
#endif
    const fs::path exe = executableFolder();
    const fs::path build = LEAPLING_BUILD_DIR;
    if (!exe.empty() && !build.empty() && isFolder(build / "assets") && tidy(exe) == tidy(build)) {
        f.built = f.editable = tidy(build / "assets");
        const fs::path source = fs::path(LEAPLING_SOURCE_DIR) / "assets";
        if (isFolder(source)) {
            f.editable = tidy(source);
            f.liveReload = true;
        }
        return f;
    }
    for (const fs::path& candidate : {exe / LEAPLING_DATA_FROM_BIN / "assets", exe / "assets"}) {
        if (exe.empty()) break;
        if (isFolder(candidate)) {
            f.built = f.editable = tidy(candidate);
            return f;
        }
        f.tried += (f.tried.empty() ? "" : ", ") + tidy(candidate).string();
    }
    if (f.tried.empty()) f.tried = "no program folder (set LEAPLING_ASSETS)";
    return f;
}

const ContentFolders& contentFolders() {
    static const ContentFolders f = findContentFolders();
    return f;
}

}  // namespace eng
