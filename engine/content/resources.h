#pragma once
// Finds content files by resource name under one content root. A resource name is a path
// relative to the root without its extension ("Prefabs/GameManager_1_1"); the caller says which
// kind of file it wants (".tmj" maps, ".tj" templates, ".tsj" tilesets, ".json" graphs).
// Nothing outside the root is ever opened: "..", absolute names and symlinks that lead out of
// it are refused with a log line.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/result.h"

namespace eng {

class Resources {
  public:
    explicit Resources(std::filesystem::path root);

    // The folder of maps, templates and recipes by the content rule
    // (engine/core/content_folders.h); empty when there is none.
    static std::filesystem::path defaultRoot();

    const std::filesystem::path& root() const { return root_; }

    // The file of a resource, or nothing (logged) when the name leads outside the root.
    std::optional<std::filesystem::path> resolve(std::string_view name,
                                                 std::string_view extension) const;
    // A path (absolute, or relative to the working folder) made canonical and checked to lie
    // inside the root; used for references between files ("../tilesets/world1.tsj").
    std::optional<std::filesystem::path> confine(const std::filesystem::path& file) const;

    bool exists(std::string_view name, std::string_view extension) const;
    Result<std::string> readText(std::string_view name, std::string_view extension) const;
    // Reads a file already confined to the root.
    Result<std::string> readFile(const std::filesystem::path& file) const;

    // How errors name a file: the root folder's own name and the path below it
    // ("assets/Prefabs/GameManager_1_1.tmj").
    std::string displayName(const std::filesystem::path& file) const;
    // The resource name of a file inside the root, extension removed ("Templates/Door").
    std::string resourceName(const std::filesystem::path& file) const;

  private:
    std::filesystem::path root_;  // canonical
};

}  // namespace eng
