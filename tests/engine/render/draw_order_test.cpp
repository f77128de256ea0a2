// Drawing order and cost: opaque pictures drawn without blending give the very same pixels,
// pictures off the screen are left out, what later opaque items hide is left out or cut with
// the very same pixels, and draw calls are counted as SDL batches them.

#include "engine/render/draw_order.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/render/sdl_render_backend.h"
#include "engine/render/texture_store.h"

namespace {

constexpr int kW = 64, kH = 48;

// A 16x8 image: the left half opaque, the right half with a see-through column.
int makeTexture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            uint32_t alpha = x == 12 ? 0x80 : 0xFF;
            px[y * (s->pitch / 4) + x] =
                (alpha << 24) | (uint32_t(x * 15) << 16) | (uint32_t(y * 30) << 8) | 0x40;
        }
    return eng::TextureStore::get().add("test-tiles", s);
}

eng::DrawItem picture(int texture, int srcX, eng::Vec2 center, int order = 0) {
    eng::DrawItem it;
    it.space = eng::DrawSpace::Screen;
    it.texture = texture;
    it.src = {srcX, 0, 8, 8};
    it.center = center;
    it.size = {16, 16};
    it.order = order;
    return it;
}

eng::CameraView screen() {
    eng::CameraView v;
    v.screenWidth = kW;
    v.screenHeight = kH;
    v.background = {0.2f, 0.3f, 0.9f, 1};
    return v;
}

// A 4x4 image whose every row is one colour, a different one each row.
int makeStripes() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) px[y * (s->pitch / 4) + x] = 0xFF000000u | (uint32_t(y) * 60);
    return eng::TextureStore::get().add("test-stripes", s);
}

std::vector<uint32_t> render(const eng::DrawList& list, bool opaqueWithoutBlending,
                             eng::DrawStats* stats = nullptr, bool cutHidden = true,
                             const eng::CameraView& view = screen()) {
    const int w = view.screenWidth, h = view.screenHeight;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    {
        eng::SdlRenderBackend backend(r, false);
        backend.setOpaqueWithoutBlending(opaqueWithoutBlending);
        backend.setCutHidden(cutHidden);
        backend.draw(list, view);
        SDL_RenderFlush(r);
        if (stats) *stats = backend.lastStats();
    }
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * w],
                    static_cast<uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(w) * 4);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    return out;
}

class DrawOrder : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(SDL_INIT_VIDEO);
        texture = makeTexture();
    }
    void TearDown() override { eng::TextureStore::get().clear(); }
    int texture = -1;
};

TEST_F(DrawOrder, OpaquePicturesWithoutBlendingDrawTheSamePixels) {
    eng::DrawList list;
    // Opaque tiles under and over see-through ones, tinted, faded, flipped and turned ones.
    list.add(picture(texture, 0, {8, 8}, -1));
    list.add(picture(texture, 8, {14, 10}, -1));  // see-through, same order as the tile under
    list.add(picture(texture, 0, {20, 12}, 0));
    eng::DrawItem tinted = picture(texture, 0, {30, 20}, 1);
    tinted.tint = {1, 0.5f, 0.5f, 1};
    list.add(tinted);
    eng::DrawItem faded = picture(texture, 0, {36, 24}, 2);
    faded.tint.a = 0.5f;  // an opaque picture faded out must still blend
    list.add(faded);
    eng::DrawItem flipped = picture(texture, 0, {44, 34}, 3);
    flipped.flipX = true;
    list.add(flipped);
    eng::DrawItem turned = picture(texture, 0, {50, 30}, 4);
    turned.rotation = 30;  // blends: its corners are see-through
    list.add(turned);
    eng::DrawStats stats;
    const auto fast = render(list, true, &stats);
    EXPECT_EQ(fast, render(list, false));
    EXPECT_EQ(stats.opaque, 4);  // all but the see-through, the faded and the turned one
}

eng::DrawItem quad(eng::Vec2 center, eng::Vec2 size, eng::Color color, int order) {
    eng::DrawItem it;
    it.space = eng::DrawSpace::Screen;
    it.center = center;
    it.size = size;
    it.tint = color;
    it.order = order;
    return it;
}

TEST_F(DrawOrder, HiddenItemsAreLeftOutOrCutWithTheSamePixels) {
    // A screen wider than 64 pixels, so covered spans cross a word of the mask.
    eng::CameraView view = screen();
    view.screenWidth = 100;
    const int stripes = makeStripes();
    eng::DrawList list;
    auto add = [&list](eng::DrawItem it) { list.add(it); };
    auto sized = [](eng::DrawItem it, eng::Vec2 size) {
        it.size = size;
        return it;
    };
    // Backdrop: opaque, 8x8 source pixels at 12.5 x 6 over the whole screen, so only its
    // rows can be cut (at a whole-number scale).
    add(sized(picture(texture, 0, {50, 24}, -10), {100, 48}));
    // Opaque at 2.5 x: partly under the ground, drawn whole (no exact cut at that scale).
    add(sized(picture(texture, 0, {50, 30}, -3), {20, 20}));
    // A band of solid colour partly under the ground: cut to the rows above it.
    add(quad({50, 34}, {100, 12}, {0.1f, 0.8f, 0.2f, 1}, -5));
    // Ground: opaque tiles along the bottom, the last one past the screen's right edge.
    for (int i = 0; i < 7; ++i) add(picture(texture, 0, {8.f + 16 * i, 40}));
    // Wholly under the ground: a see-through tile, a picture under two tiles at once (across
    // the mask's word boundary at x 64) and a turned quad.
    add(picture(texture, 8, {24, 40}, -1));
    add(sized(picture(texture, 0, {64, 44}, -1), {16, 8}));
    eng::DrawItem turned = quad({8, 42}, {4, 4}, {1, 1, 0, 1}, -1);
    turned.rotation = 45;
    add(turned);
    // See-through over the ground: it hides nothing, the tile under it is drawn.
    add(picture(texture, 8, {40, 40}, 1));
    // A red quad under a flipped opaque picture: hidden. A blue one under a faded opaque
    // picture: drawn.
    add(quad({10, 10}, {6, 6}, {1, 0, 0, 1}, 1));
    eng::DrawItem flipped = picture(texture, 0, {10, 10}, 2);
    flipped.flipY = true;
    add(flipped);
    add(quad({30, 10}, {4, 4}, {0, 0, 1, 1}, 1));
    eng::DrawItem faded = picture(texture, 0, {30, 10}, 2);
    faded.tint.a = 0.5f;
    add(faded);
    // Rows of one colour each, at 12.5 x across: cut anywhere left to right, here where an
    // opaque tile covers its right part.
    eng::DrawItem band = picture(stripes, 0, {80, 10}, 1);
    band.src = {0, 0, 4, 4};
    band.size = {50, 8};
    add(band);
    add(picture(texture, 0, {92, 10}, 2));

    eng::DrawStats with, without;
    const auto cutPixels = render(list, true, &with, true, view);
    EXPECT_EQ(cutPixels, render(list, true, &without, false, view));
    EXPECT_EQ(with.hidden, 4);  // see-through tile, the one under two tiles, turned, red
    EXPECT_EQ(with.cut, 3);     // backdrop, the colour band, the stripes
    EXPECT_EQ(without.hidden + without.cut, 0);
    EXPECT_LT(with.overdraw, without.overdraw - 0.5f);
    EXPECT_EQ(with.items + with.hidden, without.items);
}

// Pixels a GPU renderer drew (the window's back buffer, before it is shown).
std::vector<uint32_t> renderOnGpu(SDL_Renderer* r, const eng::DrawList& list,
                                  const eng::CameraView& view, bool cutHidden,
                                  eng::DrawStats& stats) {
    {
        eng::SdlRenderBackend backend(r, false);
        backend.setCutHidden(cutHidden);
        backend.draw(list, view);
        stats = backend.lastStats();
        SDL_RenderFlush(r);
    }
    std::vector<uint32_t> out(static_cast<size_t>(view.screenWidth) * view.screenHeight);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), view.screenWidth * 4);
    return out;
}

// A 8x12 image: two see-through rows, two half see-through ones, eight opaque ones.
int makeHill() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 12, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 8; ++x) {
            const uint32_t alpha = y < 2 ? 0 : y < 4 ? (x % 2 ? 0xFF : 0x60) : 0xFF;
            px[y * (s->pitch / 4) + x] = (alpha << 24) | (uint32_t(y * 20) << 8) | uint32_t(x * 30);
        }
    return eng::TextureStore::get().add("test-hill", s);
}

// Clipping and drawing in parts by rows go only to a renderer whose clip keeps the pixels it
// lets through: a GPU's. The offscreen video driver gives one where a GL driver is installed;
// elsewhere the test is skipped.
TEST_F(DrawOrder, PartsByRowsOnAGpuDrawTheSamePixels) {
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver is not built with the sanitizers, and its leaks at exit are not ours.
    GTEST_SKIP() << "not under the address sanitizer";
#endif
    SDL_VideoQuit();
    if (SDL_VideoInit("offscreen") != 0) {
        SDL_VideoInit("dummy");
        GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    }
    eng::CameraView view = screen();
    view.screenWidth = 100;
    SDL_Window* window =
        SDL_CreateWindow("test", 0, 0, view.screenWidth, view.screenHeight, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    if (!r || SDL_GetRendererInfo(r, &info) != 0 || std::strcmp(info.name, "software") == 0) {
        if (r) SDL_DestroyRenderer(r);
        if (window) SDL_DestroyWindow(window);
        SDL_VideoQuit();
        SDL_VideoInit("dummy");
        GTEST_SKIP() << "no GPU renderer";
    }
    const int hill = makeHill();
    eng::DrawList list;
    auto sized = [](eng::DrawItem it, eng::Vec2 size) {
        it.size = size;
        return it;
    };
    // A backdrop at 12.5 x 6 and, before the hills, a quad the hills' opaque rows cover.
    list.add(sized(picture(texture, 0, {50, 24}, -10), {100, 48}));
    list.add(quad({5, 27}, {6, 6}, {1, 0, 0, 1}, -5));
    // Two hills side by side at 6.25 x 3.75 (no whole-number scale): drawn in parts.
    for (int i = 0; i < 2; ++i) {
        eng::DrawItem h = picture(hill, 0, {25.f + 50 * i, 25.5f}, -1);
        h.src = {0, 0, 8, 12};
        h.size = {50, 45};
        list.add(h);
    }
    // A hill at 10 x 4 under opaque tiles along the bottom: clipped to its rows above them.
    eng::DrawItem low = picture(hill, 0, {50, 30}, 0);
    low.src = {0, 0, 8, 12};
    low.size = {80, 48};
    list.add(low);
    for (int i = 0; i < 7; ++i) list.add(picture(texture, 0, {8.f + 16 * i, 44}, 1));
    // Two hills of one order overlapping: drawn whole, in their order (parts would reorder).
    for (int i = 0; i < 2; ++i) {
        eng::DrawItem h = picture(hill, 0, {20.f + 12 * i, 12.f + 2 * i}, 2);
        h.src = {0, 0, 8, 12};
        h.size = {40, 24};
        list.add(h);
    }

    eng::DrawStats with, without;
    const auto cutPixels = renderOnGpu(r, list, view, true, with);
    const auto wholePixels = renderOnGpu(r, list, view, false, without);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_VideoQuit();
    SDL_VideoInit("dummy");
    EXPECT_EQ(cutPixels, wholePixels);
    EXPECT_EQ(with.split, 3);
    // The quad under the hills' opaque rows, the hills' last-row parts under the tiles and the
    // low hill's below the screen.
    EXPECT_EQ(with.hidden, 4);
    EXPECT_EQ(with.cut,
              4);  // the backdrop (rows), the two hills' and the low hill's opaque parts (clips)
    EXPECT_LT(with.overdraw, without.overdraw - 0.3f);
}

TEST_F(DrawOrder, DrawCallsAndCulling) {
    struct Case {
        const char* what;
        std::vector<eng::DrawItem> items;
        int drawCalls, culled;
    };
    eng::DrawItem red = picture(-1, 0, {10, 10});
    red.tint = {1, 0, 0, 1};
    eng::DrawItem blue = red;
    blue.tint = {0, 0, 1, 1};
    blue.center.x = 24;
    eng::DrawItem redBetween = red;
    redBetween.order = 1;
    eng::DrawItem redRight = red;
    redRight.center.x = 40;  // apart: a quad over another would hide it
    const Case cases[] = {
        {"one texture, one call",
         {picture(texture, 0, {8, 8}), picture(texture, 0, {24, 8}), picture(texture, 0, {40, 8})},
         1,
         0},
        {"orders apart, still one texture",
         {picture(texture, 0, {8, 8}, 2), picture(texture, 0, {24, 8}, 1)},
         1,
         0},
        {"solid quads between pictures split them",
         {picture(texture, 0, {8, 8}, 0), redBetween, picture(texture, 0, {40, 8}, 2)},
         3,
         0},
        {"a colour change is a new call", {red, blue, redRight}, 3, 0},
        {"off the screen on every side",
         {picture(texture, 0, {-20, 8}), picture(texture, 0, {90, 8}),
          picture(texture, 0, {8, -20}), picture(texture, 0, {8, 70}),
          picture(texture, 0, {-7, 8})},
         1,
         4},
    };
    for (const Case& c : cases) {
        eng::DrawList list;
        for (const auto& it : c.items) list.add(it);
        std::vector<eng::DrawStep> steps;
        eng::DrawStats s = eng::orderForDrawing(list, screen(), steps);
        EXPECT_EQ(s.drawCalls, c.drawCalls) << c.what;
        EXPECT_EQ(s.culled, c.culled) << c.what;
        EXPECT_EQ(s.items + s.culled + s.hidden, static_cast<int>(c.items.size())) << c.what;
    }
}

TEST_F(DrawOrder, OpaquePicturesOfALayerGoOutTogether) {
    // Tiles of one layer, opaque and see-through mixed: one call each way, not one per switch.
    eng::DrawList list;
    for (int i = 0; i < 6; ++i) list.add(picture(texture, i % 2 ? 8 : 0, {8.f + i * 8, 8}));
    std::vector<eng::DrawStep> steps;
    eng::DrawOptions options;
    options.opaque = [](const eng::DrawItem& it) { return it.src.x == 0; };
    eng::DrawStats s = eng::orderForDrawing(list, screen(), steps, options);
    EXPECT_EQ(s.opaque, 3);
    EXPECT_EQ(s.drawCalls, 2);
}

TEST_F(DrawOrder, ARectIsOpaqueOnlyWhenEveryPixelIsInsideAndSolid) {
    eng::TextureStore& store = eng::TextureStore::get();
    EXPECT_TRUE(store.opaque(texture, 0, 0, 8, 8));
    EXPECT_TRUE(store.opaque(texture, 0, 0, 12, 8));
    EXPECT_FALSE(store.opaque(texture, 8, 0, 8, 8));   // holds the see-through column
    EXPECT_FALSE(store.opaque(texture, 12, 7, 1, 1));  // that column's last pixel alone
    EXPECT_FALSE(store.opaque(texture, 10, 0, 8, 8));  // past the image's edge
    EXPECT_FALSE(store.opaque(texture, -1, 0, 4, 4));
    EXPECT_FALSE(store.opaque(99, 0, 0, 4, 4));  // no such texture
}

}  // namespace
