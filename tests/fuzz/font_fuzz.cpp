// Any bytes as a bitmap font description; a font that reads then measures the same bytes as
// text (UTF-8 decoding and the glyph fallbacks).

#include "engine/ui/bitmap_font.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (eng::Log::setEcho(false), true);
    (void)quiet;
    std::string error;
    auto font = eng::BitmapFont::parse(fuzz::text(data, size), error);
    (void)eng::decodeUtf8(fuzz::text(data, size));
    if (font) (void)font->measure(fuzz::text(data, size));
    eng::Log::clear();
    return 0;
}
