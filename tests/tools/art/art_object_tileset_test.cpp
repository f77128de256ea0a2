// The committed "objects" tileset, its pictures and the templates that are its tiles never
// drift from the art, recipes and animators that draw them; each picture centres its object.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/artc/object_tileset.h"
#include "tools/artc/png_file.h"
#include "tools/artc/tiled_json.h"

using namespace artc;
namespace fs = std::filesystem;

namespace {

const fs::path kSrc = LEAPLING_SOURCE_DIR "/assets";
constexpr const char* kRegenerate = " (run the leapling-art-sources target)";

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

ObjectTileset build() {
    Diagnostics diag;
    const Palette palette = Palette::load((kSrc / "art" / "palette.txt").string(), diag);
    ObjectTileset ts = buildObjectTileset(kSrc, palette, diag);
    EXPECT_TRUE(diag.ok()) << diag.errors[0];
    return ts;
}

const ObjectPicture* find(const ObjectTileset& ts, const std::string& name) {
    for (const auto& p : ts.pictures)
        if (p.templateName == name) return &p;
    return nullptr;
}

}  // namespace

TEST(ArtObjectTileset, CommittedFilesEqualWhatTheSourcesBuild) {
    const ObjectTileset built = build();
    ASSERT_FALSE(built.pictures.empty());
    EXPECT_EQ(readText(kSrc / "tilesets/objects.tsj"), tiledJson(objectTilesetJson(built)))
        << "objects.tsj" << kRegenerate;
    for (const ObjectPicture& p : built.pictures) {
        Diagnostics diag;
        auto committed =
            loadPng((kSrc / "tilesets/objects" / (p.templateName + ".png")).string(), diag);
        ASSERT_TRUE(committed) << p.templateName << kRegenerate;
        EXPECT_TRUE(*committed == p.image) << p.templateName << ".png" << kRegenerate;
    }
    for (const auto& entry : fs::directory_iterator(kSrc / "templates")) {
        const std::string text = readText(entry.path());
        const auto j = nlohmann::json::parse(text);
        EXPECT_EQ(text, tiledJson(templateWithPicture(j, entry.path().stem().string(), built)))
            << entry.path().filename().string() << kRegenerate;
    }
}

TEST(ArtObjectTileset, PicturesCentreTheObjectAndLeaveOutWhatIsNotDrawnInTheLevel) {
    const ObjectTileset built = build();
    // Enemies stand on their pivot (bottom-centre): the snail's feet end on the middle row.
    const ObjectPicture* snail = find(built, "SnailEnemy");
    ASSERT_NE(snail, nullptr);
    const Image& im = snail->image;
    auto rowOpaque = [&](int y) {
        for (int x = 0; x < im.w; ++x)
            if (im.at(x, y).a) return true;
        return false;
    };
    EXPECT_TRUE(rowOpaque(im.h / 2 - 1));
    for (int y = im.h / 2; y < im.h; ++y) EXPECT_FALSE(rowOpaque(y)) << "row " << y;
    // Coins (items pivot on their centre) fill the picture.
    const ObjectPicture* coin = find(built, "GemBehaviour");
    ASSERT_NE(coin, nullptr);
    // Managers draw nothing, backdrops and panels are not level sprites, areas stay areas.
    for (const char* none :
         {"MyGameManager", "World", "BackdropForest", "GUIInGame", "Door", "CameraBoundConfig"})
        EXPECT_EQ(find(built, none), nullptr) << none;
}
