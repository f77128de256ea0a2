/*
 * Rewrites content files and polls the level reloader to see when it asks for a reload. The
 * fixture loads a map, which fills the watch list, and a callback records each reloaded file in
 * `reloads`; the tests then poll directly with pollNow() or through the runtime's frame. The last
 * test covers the conditions under which the reloader may be installed at all.
 */
#include "engine/levels/level_reloader.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "level_test_root.h"

namespace {

// Gives one object as JSON; callers join several with commas. A different id or x is what makes
// the next save differ from the last.
std::string solid(int id, int x) {
    return R"({"id":)" + std::to_string(id) + R"(,"name":"Floor)" + std::to_string(id) +
           R"(","type":"Solid","x":)" + std::to_string(x) +
           R"(,"y":64,"width":32,"height":16,"rotation":0,"visible":true})";
}

// Member order matters: the content root is set up before the runtime and outlives it, and
// `reloader` is initialised from `rt`, which must therefore stand above it.
struct Reloading : testing::Test {
    level_test::ContentRoot root;
    eng::Runtime rt;
    eng::LevelReloader* reloader = rt.ownSystem<eng::LevelReloader>();
    std::vector<std::filesystem::path> reloads;

    void SetUp() override {
        reloader->setOnReload([this](const std::filesystem::path& f) { reloads.push_back(f); });
        // The map's objects are of type Solid and do not name Crate, yet a change to this recipe
        // has to cause a reload too.
        root.write("recipes/Crate.json", R"({"components":[{"class":"BoxCollision"}]})");
        ASSERT_TRUE(root.map(solid(1, 0)));
        ASSERT_TRUE(eng::MapBuilder::loadResource("Prefabs/test", nullptr));
    }
};

TEST_F(Reloading, ASavedMapOrRecipeReloadsOnceAndABrokenSaveWaits) {
    EXPECT_GE(reloader->watchedCount(), 3u);  // the map, the recipes folder, Crate.json
    // The files as they were at load are the baseline, so a poll without a save finds nothing.
    EXPECT_FALSE(reloader->pollNow());

    ASSERT_TRUE(root.map(solid(1, 0) + "," + solid(2, 64)));
    EXPECT_TRUE(reloader->pollNow());
    EXPECT_FALSE(reloader->pollNow());  // one save, one reload
    ASSERT_EQ(reloads.size(), 1u);
    EXPECT_EQ(reloads[0].filename(), "test.tmj");
    EXPECT_EQ(reloader->lastNotice().text, "Reloaded test.tmj");
    EXPECT_FALSE(reloader->lastNotice().failed);

    // Half a save: the level keeps running until the file builds again.
    eng::Log::clear();
    // The JSON breaks off inside a string and cannot be parsed. No callback may come from it, so
    // `reloads` stays at one entry.
    root.write("Prefabs/test.tmj", R"({"type":"map","orientation":"orth)");
    EXPECT_FALSE(reloader->pollNow());
    EXPECT_TRUE(eng::Log::contains("not reloading"));
    // On screen: the fault with the file's name, not its folders.
    const eng::LevelReloader::Notice& refused = reloader->lastNotice();
    EXPECT_TRUE(refused.failed);
    // rfind with position 0 can match only at the very start, so the text must begin with the bare
    // file name.
    EXPECT_EQ(refused.text.rfind("Not reloaded: test.tmj", 0), 0u) << refused.text;
    ASSERT_TRUE(root.map(solid(1, 16)));
    EXPECT_TRUE(reloader->pollNow());

    root.write("recipes/Crate.json", R"({"components":[{"class":"CircleCollision"}]})");
    EXPECT_TRUE(reloader->pollNow());
    // The second map save, the repaired save and the recipe make three; the broken save added
    // none.
    ASSERT_EQ(reloads.size(), 3u);
    EXPECT_EQ(reloads[2].filename(), "Crate.json");
}

TEST_F(Reloading, PollsOnRealTimeAndForgetsFilesWithTheScene) {
    ASSERT_TRUE(root.map(solid(1, 0) + "," + solid(2, 64)));
    // With game time stopped, a 0.6 second frame must still reach the next poll.
    rt.clock().setTimeScale(0);  // paused games reload too
    rt.frame(0.6f);
    EXPECT_EQ(reloads.size(), 1u);

    // Unloading empties the watch list, so the save below goes unnoticed in a frame just as long
    // as the one that reloaded before.
    reloader->sceneUnloading();
    EXPECT_EQ(reloader->watchedCount(), 0u);
    ASSERT_TRUE(root.map(solid(1, 32)));
    rt.frame(0.6f);
    EXPECT_EQ(reloads.size(), 1u);
}

TEST(LevelReloader, IsOffUnlessContentComesFromTheSourceTree) {
    level_test::ContentRoot root;  // a content root elsewhere: a packaged game, say
    eng::Runtime rt;
    EXPECT_FALSE(eng::LevelReloader::available());
    EXPECT_EQ(eng::LevelReloader::install(rt), nullptr);

    // Replaces the temporary root; ContentRoot's destructor puts the default root back afterwards.
    eng::MapBuilder::setContentRoot(std::filesystem::path(LEAPLING_SOURCE_DIR) / "assets");
    EXPECT_TRUE(eng::LevelReloader::available());
    // With the content folder given by the environment nothing is read from the source tree.
    setenv("LEAPLING_ASSETS", LEAPLING_BINARY_DIR "/assets", 1);
    EXPECT_FALSE(eng::LevelReloader::available());
    unsetenv("LEAPLING_ASSETS");
    eng::LevelReloader* r = eng::LevelReloader::install(rt);
    ASSERT_NE(r, nullptr);
    // A second install returns the existing reloader instead of adding another.
    EXPECT_EQ(eng::LevelReloader::install(rt), r);
}

}  // namespace
