// Image files are decoded only while something needs their pixels: a back end's upload frees
// them, a scene change drops every texture, and a dropped image decodes again when drawn.

#include "engine/render/texture_store.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"

namespace fs = std::filesystem;

namespace texture_store_test {

// Wider than 64 pixels, so a row of the opacity mask spans two words.
constexpr int kW = 70, kH = 8;

// Opaque except one see-through column (x == 65) and a faint corner pixel (0, 7). Left of the
// column the colour changes along x only, right of it along y only.
SDL_Surface* picture(uint32_t blue) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint32_t alpha = x == 65 ? 0 : (x == 0 && y == 7 ? 0xFE : 0xFF);
            uint32_t shade = x < 65 ? uint32_t(x * 3) << 16 : uint32_t(y * 30) << 8;
            px[y * (s->pitch / 4) + x] = (alpha << 24) | shade | blue;
        }
    return s;
}

class TextureStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(SDL_INIT_VIDEO);
        // CTest runs each case in its own process at once: the ticks right after SDL_Init are the
        // same in all of them, so the folder is named by process.
        dir = fs::temp_directory_path() / ("leapling-textures-" + std::to_string(getpid()));
        fs::create_directories(dir);
        path = (dir / "tiles.png").string();
        write(0x40);
        target = SDL_CreateRGBSurfaceWithFormat(0, 80, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
    }
    void TearDown() override {
        eng::TextureStore::get().clear();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        fs::remove_all(dir);
    }
    void write(uint32_t blue) {
        SDL_Surface* s = picture(blue);
        ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
    }
    // Draws the whole picture at the top left; returns the colour of its pixel (3, 3).
    uint32_t draw(eng::SdlRenderBackend& backend, int id) {
        eng::DrawList list;
        eng::DrawItem it;
        it.space = eng::DrawSpace::Screen;
        it.texture = id;
        it.src = {0, 0, kW, kH};
        it.center = {kW / 2.f, kH / 2.f};
        it.size = {kW, kH};
        list.add(it);
        eng::CameraView view;
        view.screenWidth = 80;
        view.screenHeight = 16;
        backend.draw(list, view);
        SDL_RenderFlush(renderer);
        return static_cast<uint32_t*>(target->pixels)[3 * (target->pitch / 4) + 3];
    }
    fs::path dir;
    std::string path;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(TextureStoreTest, OpacityAndOneColourRowsAreKnownWithoutPixelsKept) {
    eng::TextureStore& store = eng::TextureStore::get();
    const int file = store.load(path);
    const int made = store.add("made", picture(0x40));
    store.opaque(file, 0, 0, 1, 1);  // decodes
    store.uploaded(file);            // what remains after a back end took its copy
    store.uploaded(made);
    struct Case {
        int x, y, w, h;
        bool opaque, rows, columns;
    } cases[] = {
        {1, 0, 64, 8, true, false, true},    // left of the see-through column, over a word's end
        {66, 0, 4, 8, true, true, false},    // right of it, up to the edge
        {60, 0, 8, 8, false, false, false},  // across the column
        {0, 7, 1, 1, false, true, true},     // alpha 254 is not opaque; one pixel is one colour
        {0, 0, 3, 8, false, false, false},   // column 0 changes at the faint pixel
        {0, 0, 3, 7, true, false, true},     // above it
        {64, 2, 1, 4, true, true, true},     // one column: its rows are one colour each
        {66, 0, 5, 8, false, false, false},  // one past the right edge
        {-1, 0, 2, 2, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store.opaque(file, c.x, c.y, c.w, c.h), c.opaque)
            << "rect " << c.x << "," << c.y << " " << c.w << "x" << c.h;
        EXPECT_EQ(store.rowsOneColour(file, c.x, c.y, c.w, c.h), c.rows)
            << "rect " << c.x << "," << c.y << " " << c.w << "x" << c.h;
        EXPECT_EQ(store.columnsOneColour(file, c.x, c.y, c.w, c.h), c.columns)
            << "rect " << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
    EXPECT_FALSE(store.decoded(file));
    EXPECT_EQ(store.decodes(), 1) << "asking about the pixels decodes them no more";
    EXPECT_TRUE(store.decoded(made)) << "made in code: nothing to decode it from";
}

TEST_F(TextureStoreTest, UploadFreesPixelsAndASceneChangeDropsTexturesUntilDrawnAgain) {
    eng::Runtime rt;
    eng::TextureStore& store = eng::TextureStore::get();
    const int id = store.load(path);
    EXPECT_EQ(store.decodes(), 0) << "the size comes from the header";
    eng::SdlRenderBackend backend(renderer, false);
    const uint32_t first = draw(backend, id);
    EXPECT_EQ(first & 0xFF, 0x40u);
    EXPECT_FALSE(store.decoded(id)) << "the renderer holds the pixels";
    draw(backend, id);
    EXPECT_EQ(store.decodes(), 1) << "drawn from the renderer's copy";

    // The art changes on disk: a scene change lets it be read again, as it now is.
    write(0x90);
    eng::RenderSystem::ensure();
    rt.registerScene("Next", [](eng::Runtime&) {});
    ASSERT_TRUE(rt.loadSceneNow("Next"));
    EXPECT_EQ(store.decodes(), 1) << "nothing decodes before it is drawn";
    EXPECT_EQ(draw(backend, id) & 0xFF, 0x90u);
    EXPECT_EQ(store.decodes(), 2);
    EXPECT_FALSE(store.decoded(id));
}

}  // namespace texture_store_test
