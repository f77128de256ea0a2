/*
 * Makes changed copies of pictures pixel by pixel and leaves the source as it was; only paste
 * writes into a picture it is given.
 */
#include "tools/artc/image.h"

namespace artc {

void paste(Image& dst, const Image& src, int x, int y) {
    for (int sy = 0; sy < src.h; ++sy)
        for (int sx = 0; sx < src.w; ++sx) {
            const Rgba& c = src.at(sx, sy);
            // set drops pixels outside dst, so src may hang over any edge.
            if (c.a != 0) dst.set(x + sx, y + sy, c);
        }
}

Image flippedX(const Image& src) {
    Image out(src.w, src.h);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) out.at(src.w - 1 - x, y) = src.at(x, y);
    return out;
}

Image flippedY(const Image& src) {
    Image out(src.w, src.h);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) out.at(x, src.h - 1 - y) = src.at(x, y);
    return out;
}

Image rotated(const Image& src, int quarterTurns) {
    Image out = src;
    // Brings the count into 0 to 3, negative ones too: -1 becomes 3 clockwise turns.
    for (int turn = 0; turn < ((quarterTurns % 4) + 4) % 4; ++turn) {
        Image next(out.h, out.w);
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) next.at(out.h - 1 - y, x) = out.at(x, y);
        out = std::move(next);
    }
    return out;
}

Image shifted(const Image& src, int dx, int dy) {
    Image out(src.w, src.h);
    // Pixels that nothing moves onto stay transparent, as in any new Image.
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) out.set(x + dx, y + dy, src.at(x, y));
    return out;
}

}  // namespace artc
