/*
 * Checks that content names become files under a content root and that a name leading outside it
 * is refused. Three tests build a Resources over a scratch folder, one of them through an empty
 * root with the working folder moved there, and ask it to resolve, read or confine names. A failed
 * read carries its own error text, and a refusal also leaves a line in the shared log.
 */
#include "engine/content/resources.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "content_test_files.h"
#include "engine/core/log.h"

namespace fs = std::filesystem;
using content_test::ScratchRoot;
using eng::Resources;

TEST(Resources, MapsNamesToFilesWithTheCallersExtension) {
    ScratchRoot root;
    Resources res(root.path());
    auto file = res.resolve("Prefabs/level", ".tmj");
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, fs::canonical(root.path() / "Prefabs/level.tmj"));
    EXPECT_TRUE(res.exists("Templates/Door", ".tj"));
    EXPECT_FALSE(res.exists("Templates/Door", ".json"));
    EXPECT_EQ(res.displayName(*file), "assets/Prefabs/level.tmj");
    EXPECT_EQ(res.resourceName(*file), "Prefabs/level");

    auto text = res.readText("Templates/Door", ".tj");
    ASSERT_TRUE(text) << text.error();
    EXPECT_NE(text->find("\"Door\""), std::string::npos);
    auto missing = res.readText("Prefabs/nothing", ".tmj");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "assets/Prefabs/nothing.tmj: missing file");
}

TEST(Resources, RefusesNamesLeadingOutOfTheRoot) {
    ScratchRoot root;
    // A real file beside the root, also reachable through the escape link, so a refusal can't be
    // mistaken for a file that is merely missing.
    std::ofstream(root.path().parent_path() / "secret.json") << "{}";
    fs::create_directory_symlink(root.path().parent_path(), root.path() / "escape");
    Resources res(root.path());
    const char* names[] = {"../secret", "Prefabs/../../secret", "/etc/passwd", "escape/secret", ""};
    for (const char* name : names) {
        // Emptied for each name; otherwise the line left by the first refusal would satisfy the
        // check for all later names.
        eng::Log::clear();
        EXPECT_FALSE(res.resolve(name, ".json")) << name;
        EXPECT_FALSE(res.readText(name, ".json")) << name;
        EXPECT_TRUE(eng::Log::contains("Resources: refused")) << name;
    }
    // A ".." that stays inside is still refused: names never climb.
    EXPECT_FALSE(res.resolve("Prefabs/../Templates/Door", ".tj"));
}

TEST(Resources, DefaultRootFollowsTheEnvironment) {
    const char* before = std::getenv("LEAPLING_ASSETS");
    // Copied at once, because setenv may invalidate the pointer getenv returned.
    std::string saved = before ? before : "";
    const fs::path elsewhere = fs::temp_directory_path();
    setenv("LEAPLING_ASSETS", elsewhere.c_str(), 1);
    EXPECT_EQ(Resources::defaultRoot(), fs::weakly_canonical(elsewhere));
    unsetenv("LEAPLING_ASSETS");
    EXPECT_FALSE(Resources::defaultRoot().empty());
    if (before) setenv("LEAPLING_ASSETS", saved.c_str(), 1);
}

TEST(Resources, AnAppPackageRootTakesRelativeNamesAndNeverClimbs) {
    // An empty root is an app package's asset folder: SDL opens names relative to it, here the
    // working folder stands in for it.
    ScratchRoot root;
    // The working folder belongs to the whole process, so it is kept here and put back at the end.
    const fs::path before = fs::current_path();
    fs::current_path(root.path());
    Resources res("");
    auto file = res.resolve("Prefabs/level", ".tmj");
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, fs::path("Prefabs/level.tmj"));
    EXPECT_EQ(res.resourceName(*file), "Prefabs/level");
    auto text = res.readText("Templates/Door", ".tj");
    EXPECT_TRUE(text) << text.error();
    // Unlike resolve, confine accepts a ".." that stays inside and folds it away; one more ".."
    // climbs out and gives nothing.
    EXPECT_EQ(res.confine("Prefabs/../tilesets/world1.tsj"), fs::path("tilesets/world1.tsj"));
    for (const char* out : {"../secret.json", "Prefabs/../../secret.json", "/etc/passwd"})
        EXPECT_FALSE(res.confine(out)) << out;
    fs::current_path(before);
}
