#pragma once
// Where the game's content is found: the one rule every program follows.
//
//   1. $LEAPLING_ASSETS, when set: all content from that folder, no live reload.
//   2. A program inside the build folder it was built in: the built content is
//      <build>/assets; maps, templates, recipes, scenes and layers are read from the source
//      tree's assets/ instead, so a level designer's saves show up while playing.
//   3. Anywhere else (an install, a copied folder): <exe folder>/<data dir>/assets, the
//      install layout (<prefix>/bin/leapling finds <prefix>/share/leapling/assets), then
//      <exe folder>/assets.
//   On Android the content is the app package's asset folder (docs/android.md): both folders
//   are empty, and content paths are relative names SDL's file layer opens in the package.
// Nothing found: both folders are empty and `tried` lists where the rule looked, for the
// player's error message.

#include <filesystem>
#include <string>

namespace eng {

struct ContentFolders {
    std::filesystem::path built;     // atlases, fonts, sounds, graphs (and copies of the rest)
    std::filesystem::path editable;  // maps, templates, recipes, scenes, layers
    bool liveReload = false;         // `editable` is the source tree's, watched for changes
    bool inPackage = false;          // in the app package (Android): paths relative to it
    std::string tried;               // where the rule looked, when nothing was found

    bool found() const { return inPackage || !built.empty(); }
};

// The rule applied now (reads the environment and the disk on every call).
ContentFolders findContentFolders();
// The rule as applied at first use, for the rest of the run.
const ContentFolders& contentFolders();

}  // namespace eng
