// 1,000 atlas sprites drawn through our sprite path (visibility, draw list, sorting, the SDL
// back end) against the same 1,000 copies straight through SDL_RenderCopy, on one software
// renderer. The counter "ratio" is ours over the bare copies; the goal is at most 1.3.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/core/core.h"
#include "engine/render/atlas.h"
#include "engine/render/ortho_camera.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_store.h"
#include "tests/bench/bench_goals.h"

namespace {

constexpr int kSprites = 1000;
constexpr int kWidth = 1280, kHeight = 720;

// A software renderer that draws into a surface in memory, so no window is opened. Both sides of
// the comparison share it.
struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Target() {
        // SDL reads this hint while starting its video part, so it has to be set before SDL_Init.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(SDL_INIT_VIDEO);
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Target() {
        // The renderer draws into the surface, so it goes first.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

struct SpriteScene {
    eng::Runtime rt;
    const eng::Atlas* atlas = nullptr;
    explicit SpriteScene(SDL_Renderer* renderer) {
        eng::Screen::setSize(kWidth, kHeight);
        atlas = eng::Atlases::get("hero");
        auto* cam = rt.create("Camera");
        cam->add<eng::OrthoCamera>()->size = 12;
        for (int i = 0; i < kSprites; ++i) {
            auto* o = rt.create("S");
            // A grid of 40 columns and 25 rows: sprite 0 sits at (-20, -12) and sprite 999 at (19,
            // 12).
            o->setPosition(eng::Vec2{float(i % 40) - 20, float(i / 40) - 12});
            o->add<eng::Sprite>()->setFrame("hero", "run/" + std::to_string(i % 4));
        }
        eng::RenderSystem::ensure().setBackend(
            std::make_unique<eng::SdlRenderBackend>(renderer, false));
        rt.run(2);  // textures made, caches warm
    }
    // Calls the render system directly and not rt.frame, which keeps the rest of the frame out of
    // the timing.
    void draw() { eng::RenderSystem::ensure().afterLateFrame(); }
};

struct BareCopies {
    SDL_Renderer* renderer;
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Rect> src, dst;
    BareCopies(SDL_Renderer* r, const eng::Atlas& atlas) : renderer(r) {
        texture = SDL_CreateTextureFromSurface(r, eng::TextureStore::get().pixels(atlas.texture));
        for (int i = 0; i < kSprites; ++i) {
            // Cycles through run/0 to run/3 just as SpriteScene does, so both sides draw the same
            // frames. All four must be in the atlas.
            const eng::AtlasFrame* f = atlas.frame("run/" + std::to_string(i % 4));
            src.push_back({f->rect.x, f->rect.y, f->rect.w, f->rect.h});
            // 40 columns of 32 pixels fill the width of 1280. The last copy, 999, lands at (1248,
            // 696) and is cut off 6 pixels below the bottom edge.
            dst.push_back({(i % 40) * 32, (i / 40) * 29, 30, 30});
        }
    }
    ~BareCopies() { SDL_DestroyTexture(texture); }
    void draw() {
        SDL_RenderClear(renderer);
        for (int i = 0; i < kSprites; ++i) SDL_RenderCopy(renderer, texture, &src[i], &dst[i]);
    }
};

void BM_ThousandSpritesOverBareCopiesRatio(benchmark::State& state) {
    // Declared first so that it is destroyed last: the texture in BareCopies belongs to this
    // renderer and must be freed while the renderer exists.
    Target target;
    SpriteScene ours(target.renderer);
    // Has to come before BareCopies, which takes the atlas by reference.
    if (!ours.atlas) {
        state.SkipWithError("the hero atlas is not built");
        return;
    }
    BareCopies bare(target.renderer, *ours.atlas);
    using clock = std::chrono::steady_clock;
    double oursNs = 0, bareNs = 0;
    long n = 0;
    // The two draws alternate within each pass, so a change in machine load touches both sums
    // alike.
    for (auto _ : state) {
        ++n;
        auto a = clock::now();
        ours.draw();
        auto b = clock::now();
        bare.draw();
        auto c = clock::now();
        oursNs += std::chrono::duration<double, std::nano>(b - a).count();
        bareNs += std::chrono::duration<double, std::nano>(c - b).count();
    }
    state.counters["ratio"] = bareNs > 0 ? oursNs / bareNs : 0;
    // Sums of nanoseconds become a mean per pass in microseconds: 5,000,000 ns over 10 passes is
    // reported as 500 us.
    bench::reportGoal({"1,000 sprites over bare SDL_RenderCopy", oursNs / n / 1000,
                       bareNs / n / 1000, "us", 1.3, "software renderer"});
}
BENCHMARK(BM_ThousandSpritesOverBareCopiesRatio)->Unit(benchmark::kMicrosecond);

}  // namespace
