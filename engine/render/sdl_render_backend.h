#pragma once
// Draws a draw list with an SDL renderer: a window's (accelerated or software) or a software
// renderer on a surface (screenshots). Items are sorted by space (world, then screen),
// sorting layer, order and texture, so sprites of one atlas go out in one run and SDL's
// batching keeps them in one draw call; equal keys keep their insertion order.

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

  private:
    struct Entry {
        uint8_t space;
        int8_t layer;
        int order;
        int texture;
        bool line;
        uint32_t index;
    };
    SDL_Texture* texture(int id);
    void dropTextures();
    void drawItem(const DrawItem& item, const CameraView& view);
    void drawLine(const LineItem& line, const CameraView& view);

    SDL_Renderer* renderer_;
    bool presentToScreen_;
    std::unordered_map<int, SDL_Texture*> textures_;
    int textureGeneration_ = -1;
    std::vector<Entry> order_;
};

}  // namespace eng
