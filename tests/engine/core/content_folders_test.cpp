// The one rule for where content is found, as the test programs (which live in the build
// folder) meet it.

#include "engine/core/content_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Sets or clears LEAPLING_ASSETS for one test and puts it back.
class AssetsVariable {
  public:
    explicit AssetsVariable(const char* value) {
        // Copied into a string before the change, since setenv or unsetenv may invalidate the
        // pointer getenv returned.
        if (const char* v = std::getenv("LEAPLING_ASSETS")) saved_ = v, had_ = true;
        if (value)
            setenv("LEAPLING_ASSETS", value, 1);
        else
            unsetenv("LEAPLING_ASSETS");
    }
    ~AssetsVariable() {
        if (had_)
            setenv("LEAPLING_ASSETS", saved_.c_str(), 1);
        else
            unsetenv("LEAPLING_ASSETS");
    }

  private:
    std::string saved_;
    // Tells a variable that was unset from one set to empty text, as saved_ is empty for both.
    bool had_ = false;
};

TEST(ContentFolders, ABuildFolderProgramReadsBuiltContentAndTheSourceTreesLevels) {
    AssetsVariable unset(nullptr);
    eng::ContentFolders f = eng::findContentFolders();
    ASSERT_TRUE(f.found()) << f.tried;
    EXPECT_EQ(f.built, fs::weakly_canonical(LEAPLING_BINARY_DIR "/assets"));
    // Here the editable folder is the source tree's and differs from the built one; under an
    // override the two are equal and live reload is off.
    EXPECT_EQ(f.editable, fs::weakly_canonical(LEAPLING_SOURCE_DIR "/assets"));
    EXPECT_TRUE(f.liveReload);
}

TEST(ContentFolders, TheVariableOverridesEverythingAndABadOneIsReported) {
    const fs::path elsewhere = fs::temp_directory_path();
    {
        // The inner scope ends this override before the bad one starts, so the second object saves
        // the variable's original state and not the temporary folder.
        AssetsVariable set(elsewhere.c_str());
        eng::ContentFolders f = eng::findContentFolders();
        EXPECT_EQ(f.built, fs::weakly_canonical(elsewhere));
        EXPECT_EQ(f.editable, f.built);
        EXPECT_FALSE(f.liveReload);
    }
    AssetsVariable bad("/no/such/leapling/content");
    eng::ContentFolders f = eng::findContentFolders();
    EXPECT_FALSE(f.found());
    EXPECT_TRUE(f.editable.empty());
    EXPECT_NE(f.tried.find("/no/such/leapling/content"), std::string::npos) << f.tried;
}

}  // namespace
