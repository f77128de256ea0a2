/*
 * Turns resource names and references between files into paths under one content root, and reads
 * those files as text. A name goes through resolve, which refuses bad ones by their words and
 * hands the joined path to confine; a reference found in a file goes to confine directly. readText
 * chains resolve and readFile, and readFile expects a path that has already passed one of the two
 * checks.
 */
#include "engine/content/resources.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/content_file.h"
#include "engine/core/content_folders.h"
#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// Both paths must be canonical, since the comparison is by words. Against "/a/b", the file
// "/a/bc/x" becomes "../bc/x" and is refused, where a plain prefix test would let it in. The root
// itself gives "." and counts as inside.
bool isInside(const fs::path& file, const fs::path& root) {
    auto rel = file.lexically_relative(root);
    if (rel.empty()) return false;
    auto first = *rel.begin();
    return first != "..";
}

// weakly_canonical resolves links in the part of the path that exists and keeps the rest, so a
// missing file still gets a comparable path.
fs::path canonicalOrSelf(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(fs::absolute(p, ec), ec);
    return ec ? p.lexically_normal() : c;
}

}  // namespace

// An empty root is an app package's asset folder: names relative to it, checked by their
// words alone (there is no folder on disk to resolve against).
Resources::Resources(fs::path root) : root_(root.empty() ? root : canonicalOrSelf(root)) {}

fs::path Resources::defaultRoot() {
    return findContentFolders().editable;
}

std::optional<fs::path> Resources::resolve(std::string_view name,
                                           std::string_view extension) const {
    fs::path rel{std::string(name) + std::string(extension)};
    bool climbs = false;
    // Any ".." refuses the name, even in "a/../b", which would stay inside.
    for (const auto& part : rel)
        if (part == "..") climbs = true;
    // Joining an absolute path with operator/ would discard root_, so it has to be refused before
    // the join.
    if (name.empty() || rel.has_root_path() || climbs) {
        log("Resources: refused name '" + std::string(name) + "': outside " + root_.string());
        return std::nullopt;
    }
    return confine(root_ / rel);
}

std::optional<fs::path> Resources::confine(const fs::path& file) const {
    if (root_.empty()) {
        // Normalising moves surviving ".." parts to the front: "a/../../b" becomes "../b", so
        // testing the first part is enough.
        fs::path rel = file.lexically_normal();
        if (rel.empty() || rel.has_root_path() || *rel.begin() == "..") {
            log("Resources: refused '" + file.string() + "': outside the app's content");
            return std::nullopt;
        }
        return rel;
    }
    fs::path c = canonicalOrSelf(file);
    if (!isInside(c, root_)) {
        log("Resources: refused '" + file.string() + "': outside " + root_.string());
        return std::nullopt;
    }
    return c;
}

bool Resources::exists(std::string_view name, std::string_view extension) const {
    auto file = resolve(name, extension);
    return file && contentFileExists(file->string());
}

Result<std::string> Resources::readText(std::string_view name, std::string_view extension) const {
    auto file = resolve(name, extension);
    if (!file)
        return Result<std::string>::failure(std::string(name) + std::string(extension) +
                                            ": outside the content folder");
    return readFile(*file);
}

Result<std::string> Resources::readFile(const fs::path& file) const {
    if (!contentFileExists(file.string()))
        return Result<std::string>::failure(displayName(file) + ": missing file");
    auto text = readContentFile(file.string());
    if (!text) return Result<std::string>::failure(displayName(file) + ": cannot be read");
    return Result<std::string>::success(std::move(*text));
}

std::string Resources::displayName(const fs::path& file) const {
    if (root_.empty()) return file.lexically_normal().generic_string();
    fs::path c = canonicalOrSelf(file);
    if (!isInside(c, root_)) return file.string();
    return (root_.filename() / c.lexically_relative(root_)).generic_string();
}

std::string Resources::resourceName(const fs::path& file) const {
    fs::path rel =
        root_.empty() ? file.lexically_normal() : canonicalOrSelf(file).lexically_relative(root_);
    // Only the last extension goes: "a.b.tmj" gives "a.b".
    rel.replace_extension();
    return rel.generic_string();
}

}  // namespace eng
