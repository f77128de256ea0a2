#pragma once
// Draws a draw list with an SDL renderer: a window's (accelerated or software) or a software
// renderer on a surface (screenshots), in the order of draw_order.h, so sprites of one atlas
// go out in one run and SDL's batching keeps them in one draw call. Pictures whose pixels are
// all opaque go without blending (the same picture, less work per pixel), and what they hide
// is left out or cut down (the same screen, fewer pixels filled).

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/render_backend.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class SdlRenderBackend : public RenderBackend {
  public:
    // presentToScreen false: draw only (the caller reads pixels, then presents or not).
    explicit SdlRenderBackend(SDL_Renderer* renderer, bool presentToScreen = true);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    void present(const DrawList& list, const CameraView& view) override;
    const char* name() const override { return "sdl"; }
    void draw(const DrawList& list, const CameraView& view);
    SDL_Renderer* renderer() const { return renderer_; }
    // Off: every picture blends, as before opaque ones were told apart (tests compare both).
    void setOpaqueWithoutBlending(bool on) { opaqueWithoutBlending_ = on; }
    // Off: whatever is on the screen is drawn whole, hidden or not (tests compare both).
    void setCutHidden(bool on) { cutHidden_ = on; }

  private:
    SDL_Texture* texture(int id);
    void dropTextures();
    struct PictureFacts {
        uint8_t flat = 0;
        PictureRows rows;
        bool complete = false;  // worked out from the pixels (else only from the opaque mask)
    };
    const PictureFacts& facts(const DrawItem& item);
    void setClip(const PixelRect& clip);
    void drawItem(const DrawItem& item, const DrawStep& step, const CameraView& view);
    void drawLine(const LineItem& line, const CameraView& view);

    SDL_Renderer* renderer_;
    bool presentToScreen_;
    bool opaqueWithoutBlending_ = true;
    bool cutHidden_ = true;
    bool software_ = false;  // SDL's software renderer (screenshots, no display)
    std::unordered_map<int, SDL_Texture*> textures_;
    int textureGeneration_ = -1;
    // What is known of each asked-of source rect's pixels, by texture and packed rect.
    std::unordered_map<int, std::unordered_map<uint64_t, PictureFacts>> facts_;
    PixelRect clip_;  // the clip rect set on the renderer; empty: none
    std::vector<DrawStep> order_;
};

}  // namespace eng
