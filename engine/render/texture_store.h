#pragma once
// Every image the game draws, by id. Sizes are known at once (read from the PNG header); the
// pixels are decoded only when a drawing back end first asks for them, so the null back end
// of the headless simulator never decodes an image.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Surface;

namespace eng {

struct TextureInfo {
    std::string path;
    int width = 0, height = 0;
};

class TextureStore {
  public:
    static TextureStore& get();

    // The id of the image at path (loaded once); -1 when it cannot be read (logged once).
    int load(const std::string& path);
    // Takes ownership of a surface made in code (tests, generated images).
    int add(std::string name, SDL_Surface* surface);
    const TextureInfo* info(int id) const;
    // Decoded pixels in ARGB8888, decoding on first use; nullptr when the file is unreadable.
    SDL_Surface* pixels(int id);
    // Whether every pixel of the rect is fully opaque (such pictures are drawn without
    // blending); false when any lies outside the image or the pixels cannot be had.
    bool opaque(int id, int x, int y, int w, int h);
    // Bumps when textures are dropped, so back ends know to drop what they made from them.
    int generation() const { return generation_; }
    void clear();
    TextureStore();
    ~TextureStore();

  private:
    struct Entry {
        TextureInfo info;
        SDL_Surface* surface = nullptr;
        bool failed = false;
        std::unordered_map<uint64_t, bool> opaqueRects;  // by packed rect, asked once each
    };
    std::vector<Entry> entries_;
    int generation_ = 0;
};

}  // namespace eng
