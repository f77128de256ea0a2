// Content through SDL's file layer: whole files, and nothing (never a crash or a partial text)
// for what is not a readable file of a sane size.

#include "engine/core/content_file.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/asset_root.h"

namespace {

namespace fs = std::filesystem;

class ContentFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              (std::string("content_file_") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    fs::path dir;
};

TEST_F(ContentFile, ReadsTheWholeFileBytesAsTheyAre) {
    // Larger than one read, with a NUL and CR LF that a text-mode read would lose or change.
    std::string text(40000, 'x');
    text[5] = '\0';
    text.replace(100, 2, "\r\n");
    const std::string path = write("big.json", text);
    EXPECT_TRUE(eng::contentFileExists(path));
    auto got = eng::readContentFile(path);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, text);
    auto empty = eng::readContentFile(write("empty.json", ""));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST_F(ContentFile, NothingForWhatIsNoReadableFileOrTooLarge) {
    const std::string small = write("small.json", std::string(100, 'a'));
    EXPECT_FALSE(eng::readContentFile((dir / "missing.json").string()));
    EXPECT_FALSE(eng::contentFileExists((dir / "missing.json").string()));
    EXPECT_FALSE(eng::readContentFile(dir.string())) << "a folder";
    EXPECT_FALSE(eng::contentFileExists(dir.string()));
    // A named pipe nobody writes to: opening it would wait for ever.
    const std::string pipe = (dir / "pipe.json").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(eng::readContentFile(pipe)) << "a pipe";
    EXPECT_FALSE(eng::contentFileExists(pipe));
    EXPECT_FALSE(eng::readContentFile(""));
    EXPECT_FALSE(eng::readContentFile(small, 99)) << "one byte over the limit";
    EXPECT_TRUE(eng::readContentFile(small, 100)) << "exactly the limit";
}

// Sounds and fonts are named by content and opened through assetPath: a name that would climb
// out of the content folder opens nothing.
TEST(ContentNames, OnlyNamesThatStayInsideTheContentFolderGiveAPath) {
    struct Case {
        std::string name;
        bool inside;
    };
    const Case cases[] = {
        {"sound/sfx/jump.wav", true},
        {"fonts/pixel_font.json", true},
        {"sound/..wav", true},
        {"", false},
        {"../secret.wav", false},
        {"sound/../../secret.wav", false},
        {"sound/sfx/..", false},
        {"/etc/passwd", false},
        {"sound\\..\\..\\secret.wav", false},
        {"C:/secret.wav", false},
        {std::string("sound/a\0b.wav", 13), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::isContentName(c.name), c.inside) << c.name;
        EXPECT_EQ(eng::assetPath(c.name).empty(), !c.inside) << c.name;
    }
}

TEST_F(ContentFile, OpensAStreamForSdlsLoaders) {
    const std::string path = write("clip.bin", "RIFF1234");
    SDL_RWops* rw = eng::openContentFile(path);
    ASSERT_NE(rw, nullptr);
    char head[4] = {};
    EXPECT_EQ(SDL_RWread(rw, head, 1, 4), 4u);
    EXPECT_EQ(std::string(head, 4), "RIFF");
    SDL_RWclose(rw);
    EXPECT_EQ(eng::openContentFile(dir.string()), nullptr);
}

}  // namespace
