/*
 * Hands out ids for images and keeps their sizes, decoded surfaces and per-pixel masks in one
 * vector, whose index is the id. For a PNG load() reads just the header; pixels() decodes later,
 * and markSolid() then fills the masks that opaque(), rowsOneColour() and columnsOneColour() read
 * through masked(). The masks outlive the surface, so uploaded() and dropDecoded() can free pixels
 * without losing those answers. dropDecoded() and clear() also take a new generation number, but
 * only clear() makes old ids invalid.
 */
#include "engine/render/texture_store.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>

#include "engine/core/content_file.h"
#include "engine/core/engine_context.h"
#include "engine/core/log.h"

namespace eng {
namespace {

constexpr std::array<unsigned char, 8> kPngSignature = {0x89, 'P',  'N',  'G',
                                                        '\r', '\n', 0x1A, '\n'};
constexpr int kPngHeaderBytes = 24;  // signature, IHDR length and tag, width, height

// The casts come before the shifts so that a high first byte cannot shift into the sign of an int.
// Bytes 00 00 01 40 give 320.
uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

bool readPngSize(const std::string& path, int& w, int& h) {
    SDL_RWops* in = openContentFile(path);
    if (!in) return false;
    unsigned char head[kPngHeaderBytes];
    const size_t got = SDL_RWread(in, head, 1, kPngHeaderBytes);
    SDL_RWclose(in);
    if (got != kPngHeaderBytes) return false;
    if (!std::equal(kPngSignature.begin(), kPngSignature.end(), head)) return false;
    // Width follows 8 signature bytes, 4 of length and 4 of tag, hence offset 16. A value of 2^31
    // or more turns negative and is refused below.
    w = static_cast<int>(bigEndian32(head + 16));
    h = static_cast<int>(bigEndian32(head + 20));
    return w > 0 && h > 0;
}

// Takes over s: the caller must go on with the returned surface only, as s is freed whether the
// conversion works or fails.
SDL_Surface* toArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

SDL_Surface* loadImage(const std::string& path) {
    SDL_RWops* in = openContentFile(path);
    // With freesrc set, IMG_Load_RW closes the stream itself, even when decoding fails.
    return in ? toArgb(IMG_Load_RW(in, /*freesrc=*/1)) : nullptr;
}

}  // namespace

namespace {
// Generations are unique across runs, so a back end that outlives one store never takes a new
// store's textures for the old one's.
int g_lastGeneration = 0;
}  // namespace

TextureStore::TextureStore() : generation_(++g_lastGeneration) {}

TextureStore& TextureStore::get() {
    return EngineContext::current().state<TextureStore>();
}

TextureStore::~TextureStore() {
    clear();
}

// A failed path keeps its entry, so later calls return -1 without touching the file or logging
// again. Ids are positions in entries_, so single entries must not be removed or reordered.
int TextureStore::load(const std::string& path) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].info.path == path) return entries_[i].failed ? -1 : static_cast<int>(i);
    Entry e;
    e.info.path = path;
    if (!readPngSize(path, e.info.width, e.info.height)) {
        // Not a PNG (or not readable): decode it now to learn its size.
        e.surface = loadImage(path);
        if (e.surface) {
            ++decodes_;
            e.info.width = e.surface->w;
            e.info.height = e.surface->h;
            markSolid(e);
        } else {
            e.failed = true;
            log("texture: cannot read " + path);
        }
    }
    entries_.push_back(std::move(e));
    return entries_.back().failed ? -1 : static_cast<int>(entries_.size() - 1);
}

// The surface is gone for the caller even when -1 comes back, because toArgb() frees what it
// cannot convert.
int TextureStore::add(std::string name, SDL_Surface* surface) {
    Entry e;
    e.info.path = std::move(name);
    e.fromCode = true;
    e.surface = toArgb(surface);
    if (!e.surface) return -1;
    e.info.width = e.surface->w;
    e.info.height = e.surface->h;
    markSolid(e);
    entries_.push_back(std::move(e));
    return static_cast<int>(entries_.size() - 1);
}

const TextureInfo* TextureStore::info(int id) const {
    if (id < 0 || id >= static_cast<int>(entries_.size()) || entries_[id].failed) return nullptr;
    return &entries_[id].info;
}

// The surface stays the store's: the pointer holds until uploaded(), dropDecoded() or clear()
// frees it. A failed decode is final, and info() returns nullptr for that id from then on.
SDL_Surface* TextureStore::pixels(int id) {
    if (id < 0 || id >= static_cast<int>(entries_.size())) return nullptr;
    Entry& e = entries_[id];
    if (!e.surface && !e.failed) {
        e.surface = loadImage(e.info.path);
        if (!e.surface) {
            e.failed = true;
            log("texture: cannot decode " + e.info.path);
        } else {
            ++decodes_;
            // A file changed on disk since the last decoding (content edited while the game
            // runs) must not be drawn by what was known of the old one.
            std::vector<uint64_t> before = std::move(e.solid);
            e.info.width = e.surface->w;
            e.info.height = e.surface->h;
            markSolid(e);
            if (e.solid != before) e.opaqueRects.clear();
        }
    }
    return e.surface;
}

// Bits are packed 64 to a word and each row starts a new word. At width 100 a row takes 2 words,
// so pixel (70, 3) is bit 6 of word 3 * 2 + 1 = 7.
void TextureStore::markSolid(Entry& e) {
    SDL_Surface* s = e.surface;
    const size_t words = (static_cast<size_t>(s->w) + 63) / 64;
    for (auto* mask : {&e.solid, &e.sameLeft, &e.sameAbove})
        mask->assign(words * static_cast<size_t>(s->h), 0);
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    const uint32_t* above = nullptr;
    for (int row = 0; row < s->h; ++row) {
        // Rows are stepped by pitch, which is in bytes, since a surface's row may be longer than
        // its w pixels.
        const auto* line = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(row) * s->pitch);
        const size_t at = static_cast<size_t>(row) * words;
        for (int col = 0; col < s->w; ++col) {
            const uint64_t bit = uint64_t(1) << (col % 64);
            const size_t word = at + col / 64;
            if ((line[col] >> 24) == 0xFF) e.solid[word] |= bit;  // ARGB8888: alpha on top
            if (col == 0 || line[col] == line[col - 1]) e.sameLeft[word] |= bit;
            if (!above || line[col] == above[col]) e.sameAbove[word] |= bit;
        }
        above = line;
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

namespace {
// Whether every bit of the rect is set in a mask of rows of `words` words.
bool allSet(const std::vector<uint64_t>& mask, size_t words, int x, int y, int w, int h) {
    for (int row = y; row < y + h; ++row) {
        const uint64_t* bits = mask.data() + static_cast<size_t>(row) * words;
        for (int col = x; col < x + w; ++col)
            if (!(bits[col / 64] >> (col % 64) & 1)) return false;
    }
    return true;
}
}  // namespace

TextureStore::Entry* TextureStore::masked(int id, int x, int y, int w, int h) {
    if (id < 0 || id >= static_cast<int>(entries_.size())) return nullptr;
    // Decoding comes before the bounds test because it can change the stored width and height.
    // Masks left by an earlier decode are enough, even with the surface freed.
    if (entries_[id].solid.empty() && !pixels(id)) return nullptr;
    Entry& e = entries_[id];
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > e.info.width || y + h > e.info.height)
        return nullptr;
    return &e;
}

bool TextureStore::opaque(int id, int x, int y, int w, int h) {
    Entry* e = masked(id, x, y, w, h);
    if (!e) return false;
    const uint64_t key = pictureRectKey(x, y, w, h);
    if (auto it = e->opaqueRects.find(key); it != e->opaqueRects.end()) return it->second;
    const size_t words = (static_cast<size_t>(e->info.width) + 63) / 64;
    const bool solid = allSet(e->solid, words, x, y, w, h);
    e->opaqueRects.emplace(key, solid);
    return solid;
}

bool TextureStore::rowsOneColour(int id, int x, int y, int w, int h) {
    Entry* e = masked(id, x, y, w, h);
    if (!e) return false;
    // Each pixel as the one on its left, the rect's first column aside.
    const size_t words = (static_cast<size_t>(e->info.width) + 63) / 64;
    return w == 1 || allSet(e->sameLeft, words, x + 1, y, w - 1, h);
}

bool TextureStore::columnsOneColour(int id, int x, int y, int w, int h) {
    Entry* e = masked(id, x, y, w, h);
    if (!e) return false;
    const size_t words = (static_cast<size_t>(e->info.width) + 63) / 64;
    // The rect's top row is left out: its bits compare with a row outside the rect.
    return h == 1 || allSet(e->sameAbove, words, x, y + 1, w, h - 1);
}

void TextureStore::uploaded(int id) {
    if (id < 0 || id >= static_cast<int>(entries_.size())) return;
    Entry& e = entries_[id];
    // Pixels from add() stay, and a second call for the same id finds no surface and does nothing.
    if (e.fromCode || !e.surface) return;
    SDL_FreeSurface(e.surface);
    e.surface = nullptr;
}

void TextureStore::dropDecoded() {
    for (size_t i = 0; i < entries_.size(); ++i) uploaded(static_cast<int>(i));
    generation_ = ++g_lastGeneration;
}

bool TextureStore::decoded(int id) const {
    return id >= 0 && id < static_cast<int>(entries_.size()) && entries_[id].surface;
}

// Ids handed out before are void after this, and may come to name other images once load() fills
// the vector again.
void TextureStore::clear() {
    for (Entry& e : entries_)
        if (e.surface) SDL_FreeSurface(e.surface);
    entries_.clear();
    decodes_ = 0;
    generation_ = ++g_lastGeneration;
}

}  // namespace eng
