#pragma once
// Every image the game draws, by id. Sizes are known at once (read from the PNG header); the
// pixels are decoded only when a drawing back end first asks for them, so the null back end
// of the headless simulator never decodes an image. Once a back end holds its own copy (a GPU
// texture) the decoded pixels of an image file go again, and a scene change lets every
// back end drop what it made: what the next scene draws is decoded again on its first draw.
// Images made in code (add) cannot be decoded again and keep their pixels.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Surface;

namespace eng {

// One number for a rect of a picture, to key what is known of it: atlas rects are far below
// 65536 pixels a side, so four 16-bit fields hold it.
inline uint64_t pictureRectKey(int x, int y, int w, int h) {
    return (uint64_t(x & 0xFFFF) << 48) | (uint64_t(y & 0xFFFF) << 32) |
           (uint64_t(w & 0xFFFF) << 16) | uint64_t(h & 0xFFFF);
}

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
    // blending); false when any lies outside the image or the pixels cannot be had. Answered
    // from a one-bit-a-pixel mask made at decoding, so it needs no pixels kept.
    bool opaque(int id, int x, int y, int w, int h);
    // Whether every row of the rect is one colour (so it can be cut anywhere left to right), and
    // whether every column is; false when any pixel lies outside the image. Also from masks.
    bool rowsOneColour(int id, int x, int y, int w, int h);
    bool columnsOneColour(int id, int x, int y, int w, int h);
    // A back end made its own copy of the pixels: those of an image file are freed.
    void uploaded(int id);
    // Frees every image file's pixels and bumps the generation, so back ends drop their
    // textures too (a scene change: the art of scenes no longer shown goes).
    void dropDecoded();
    // Whether the image's pixels are held decoded right now.
    bool decoded(int id) const;
    // How many times image files were decoded since the store was made or cleared.
    int decodes() const { return decodes_; }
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
        bool fromCode = false;  // made by add(): no file to decode again
        // One bit a pixel, rows of whole words: fully opaque; the same colour as the pixel on
        // its left; the same as the one above (first column and row: set).
        std::vector<uint64_t> solid, sameLeft, sameAbove;
        std::unordered_map<uint64_t, bool> opaqueRects;  // by packed rect, asked once each
    };
    void markSolid(Entry& e);
    // The entry with its masks (decoding when there are none yet) when the rect lies inside
    // its image; nullptr otherwise.
    Entry* masked(int id, int x, int y, int w, int h);
    std::vector<Entry> entries_;
    int generation_ = 0;
    int decodes_ = 0;
};

}  // namespace eng
