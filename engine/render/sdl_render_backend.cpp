#include "engine/render/sdl_render_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "engine/render/texture_store.h"

namespace eng {
namespace {

constexpr float kChannelMax = 255.f;
constexpr float kMinLinePixels = 1.f;

Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(clamp(v, 0, 1) * kChannelMax));
}
SDL_Color sdlColor(const Color& c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// A filled convex quad through SDL's geometry path (rotated solid quads, thick lines).
void fillQuad(SDL_Renderer* r, const Vec2 (&corners)[4], const Color& c) {
    SDL_Color col = sdlColor(c);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, corners[i].y}, col, {0, 0}};
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, nullptr, v, 4, kIndices, 6);
}

// SDL's software renderer scales a picture that crosses the screen's edge through a temporary
// surface of its whole size: a backdrop stretched over a whole level is tens of megabytes, made
// and freed every frame. So the parts wholly off the screen are cut first, on one axis at a
// time, in steps of whole source pixels that keep the scale (and so every pixel) the same.
void cutOffScreen(int& srcPos, int& srcLen, float& dstPos, float& dstLen, int screenLen) {
    const int dstInt = static_cast<int>(dstLen);
    if (srcLen <= 0 || dstInt <= srcLen || static_cast<float>(dstInt) != dstLen) return;
    const int g = std::gcd(srcLen, dstInt);
    const int srcStep = srcLen / g, dstStep = dstInt / g;
    int steps = g;  // whole steps in the picture; at least one stays
    if (dstPos < 0) {
        const int k = std::min(static_cast<int>(-dstPos) / dstStep, steps - 1);
        srcPos += k * srcStep;
        srcLen -= k * srcStep;
        dstPos += static_cast<float>(k * dstStep);
        dstLen -= static_cast<float>(k * dstStep);
        steps -= k;
    }
    const float over = dstPos + dstLen - static_cast<float>(screenLen);
    if (over > 0) {
        const int k = std::min(static_cast<int>(over) / dstStep, steps - 1);
        srcLen -= k * srcStep;
        dstLen -= static_cast<float>(k * dstStep);
    }
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, bool presentToScreen)
    : renderer_(renderer), presentToScreen_(presentToScreen) {
    if (!renderer_) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name &&
                std::strcmp(info.name, "software") == 0;
}

SdlRenderBackend::~SdlRenderBackend() {
    dropTextures();
}

void SdlRenderBackend::dropTextures() {
    for (auto& [id, t] : textures_)
        if (t) SDL_DestroyTexture(t);
    textures_.clear();
    facts_.clear();
}

const SdlRenderBackend::PictureFacts& SdlRenderBackend::facts(const DrawItem& item) {
    TextureStore& store = TextureStore::get();
    if (store.generation() != textureGeneration_) {
        dropTextures();
        textureGeneration_ = store.generation();
    }
    const TextureRect& r = item.src;
    const uint64_t key = pictureRectKey(r.x, r.y, r.w, r.h);
    auto& known = facts_[item.texture];
    auto found = known.find(key);
    if (found != known.end() && found->second.complete) return found->second;
    // From the store's masks: the pixels may have gone since the upload. The see-through rows
    // only from the pixels while the store still holds them decoded (the frame a picture is
    // first drawn in): decoding an atlas again for them is not worth it, so without the pixels
    // there are none, and they are asked again later.
    PictureFacts f;
    if (store.rowsOneColour(item.texture, r.x, r.y, r.w, r.h)) f.flat |= kFlatAcross;
    if (store.columnsOneColour(item.texture, r.x, r.y, r.w, r.h)) f.flat |= kFlatDown;
    for (int row = 0, run = 0; row < r.h; ++row) {
        run = store.opaque(item.texture, r.x, r.y + row, r.w, 1) ? run + 1 : 0;
        if (run > f.rows.opaqueTo - f.rows.opaqueFrom) {
            f.rows.opaqueFrom = row + 1 - run;
            f.rows.opaqueTo = row + 1;
        }
    }
    SDL_Surface* s = store.decoded(item.texture) ? store.pixels(item.texture) : nullptr;
    if (s && s->format->BytesPerPixel == 4 && r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 &&
        r.x + r.w <= s->w && r.y + r.h <= s->h) {
        if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
        auto clearRow = [&](int row) {
            const auto* line = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(r.y + row) * s->pitch);
            for (int x = r.x; x < r.x + r.w; ++x)
                if ((line[x] >> 24) != 0) return false;  // ARGB8888: alpha in the top byte
            return true;
        };
        while (f.rows.clearTop < r.h && clearRow(f.rows.clearTop)) ++f.rows.clearTop;
        if (f.rows.clearTop == r.h)
            f.rows.clearTop = 0;  // wholly see-through: left as it is
        else
            while (clearRow(r.h - 1 - f.rows.clearBottom)) ++f.rows.clearBottom;
        if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
        f.complete = true;
    }
    if (found != known.end()) return found->second = f;
    return known.emplace(key, f).first->second;
}

void SdlRenderBackend::setClip(const PixelRect& clip) {
    if (clip == clip_) return;
    clip_ = clip;
    if (clip.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0};
    SDL_RenderSetClipRect(renderer_, &r);
}

SDL_Texture* SdlRenderBackend::texture(int id) {
    TextureStore& store = TextureStore::get();
    if (store.generation() != textureGeneration_) {
        dropTextures();
        textureGeneration_ = store.generation();
    }
    if (auto it = textures_.find(id); it != textures_.end()) return it->second;
    SDL_Texture* t = nullptr;
    if (SDL_Surface* s = store.pixels(id)) {
        t = SDL_CreateTextureFromSurface(renderer_, s);
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);  // pixel art stays crisp
            store.uploaded(id);  // the renderer holds its own copy now
        }
    }
    textures_[id] = t;  // a failure is remembered too: no retry every frame
    return t;
}

void SdlRenderBackend::present(const DrawList& list, const CameraView& view) {
    draw(list, view);
    if (presentToScreen_) SDL_RenderPresent(renderer_);
}

void SdlRenderBackend::draw(const DrawList& list, const CameraView& view) {
    if (!renderer_) return;
    SDL_Color bg = sdlColor(view.background);
    int targetW = 0, targetH = 0;
    SDL_GetRendererOutputSize(renderer_, &targetW, &targetH);
    SDL_RenderSetViewport(renderer_, nullptr);
    if (targetW > view.screenWidth || targetH > view.screenHeight) {
        // A window of a shape the levels are not built for: black bars, the view centred
        // between them (eng::Screen places the game area the same way).
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(renderer_);
        const SDL_Rect area{(targetW - view.screenWidth) / 2, (targetH - view.screenHeight) / 2,
                            view.screenWidth, view.screenHeight};
        SDL_RenderSetViewport(renderer_, &area);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
        SDL_RenderFillRect(renderer_, nullptr);
    } else {
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
        SDL_RenderClear(renderer_);
    }

    const auto& items = list.items();
    const auto& lines = list.lines();
    TextureStore& store = TextureStore::get();
    DrawOptions options;
    if (opaqueWithoutBlending_)
        options.opaque = [&store](const DrawItem& it) {
            return store.opaque(it.texture, it.src.x, it.src.y, it.src.w, it.src.h);
        };
    options.flat = [this](const DrawItem& it) { return facts(it).flat; };
    options.cutHidden = cutHidden_;
    // The software renderer scales a clipped picture from the clipped corner (its pixels can
    // move); a GPU's scissor only drops pixels.
    options.exactClip = !software_;
    options.rows = [this](const DrawItem& it) { return facts(it).rows; };
    stats_ = orderForDrawing(list, view, order_, options);
    clip_ = {};
    for (const DrawStep& e : order_) {
        setClip(e.line ? PixelRect{} : e.clip);
        if (e.line)
            drawLine(lines[e.index], view);
        else
            drawItem(items[e.index], e, view);
    }
    setClip({});
}

namespace {
SDL_FRect toSdl(const PixelRect& r) {
    return {static_cast<float>(r.x0), static_cast<float>(r.y0), static_cast<float>(r.x1 - r.x0),
            static_cast<float>(r.y1 - r.y0)};
}
}  // namespace

void SdlRenderBackend::drawItem(const DrawItem& item, const DrawStep& step,
                                const CameraView& view) {
    Vec2 c = item.center, size = item.size;
    if (item.space == DrawSpace::World) {
        c = view.worldToScreen(c);
        size = size * view.pixelsPerUnit();
    }
    // SDL turns clockwise on a y-down screen; our angles turn counter-clockwise.
    float angle = -item.rotation;
    if (item.texture < 0) {
        if (angle == 0) {
            SDL_Color col = sdlColor(item.tint);
            SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
            SDL_FRect r = toSdl(step.dst);
            SDL_RenderFillRectF(renderer_, &r);
            return;
        }
        Vec2 hx = Vec2{size.x * 0.5f, 0}.rotated(item.rotation);
        Vec2 hy = Vec2{0, size.y * 0.5f}.rotated(item.rotation);
        hx.y = -hx.y;  // to y-down
        hy.y = -hy.y;
        Vec2 q[4] = {c - hx - hy, c + hx - hy, c + hx + hy, c - hx + hy};
        fillQuad(renderer_, q, item.tint);
        return;
    }
    SDL_Texture* t = texture(item.texture);
    if (!t) return;
    SDL_Color col = sdlColor(item.tint);
    SDL_SetTextureColorMod(t, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t, col.a);
    SDL_SetTextureBlendMode(t, step.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Upright pictures go on the whole pixels the draw order worked out (cut, when partly
    // hidden); turned ones where they are.
    SDL_Rect src{step.src.x, step.src.y, step.src.w, step.src.h};
    SDL_FRect dst = angle == 0
                        ? toSdl(step.dst)
                        : SDL_FRect{c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
    int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    if (angle == 0 && flip == 0) {
        if (software_) {
            cutOffScreen(src.x, src.w, dst.x, dst.w, view.screenWidth);
            cutOffScreen(src.y, src.h, dst.y, dst.h, view.screenHeight);
        }
        SDL_RenderCopyF(renderer_, t, &src, &dst);
    } else
        SDL_RenderCopyExF(renderer_, t, &src, &dst, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderBackend::drawLine(const LineItem& line, const CameraView& view) {
    if (line.points.size() < 2) return;
    bool world = line.space == DrawSpace::World;
    float width = world ? line.width * view.pixelsPerUnit() : line.width;
    width = std::max(width, kMinLinePixels);
    for (size_t i = 0; i + 1 < line.points.size(); ++i) {
        Vec2 a = world ? view.worldToScreen(line.points[i]) : line.points[i];
        Vec2 b = world ? view.worldToScreen(line.points[i + 1]) : line.points[i + 1];
        Vec2 d = (b - a).normalized();
        if (d == Vec2{}) continue;
        Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f);
        Vec2 q[4] = {a + n, b + n, b - n, a - n};
        fillQuad(renderer_, q, line.color);
    }
}

}  // namespace eng
