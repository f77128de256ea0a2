/*
 * Builds bitmap fonts from JSON, answers glyph, advance and size queries, and keeps fonts by name.
 * Fonts::get looks in the store first; on a miss loadFont reads the description, has parse check
 * it and attaches the texture. Measuring decodes the text into lines and sums advanceFor, which
 * uses the same glyphFor fallbacks that pick the picture. The store belongs to the current
 * EngineContext.
 */
#include "engine/ui/bitmap_font.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content/json_fields.h"
#include "engine/core/asset_root.h"
#include "engine/core/content_file.h"
#include "engine/core/engine_context.h"
#include "engine/core/log.h"
#include "engine/ui/ui_sprites.h"

namespace eng {
namespace {
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kFallbackLetter = U'?';
// A font image is at most a few thousand pixels a side; bounding every measure keeps sums of
// advances over long texts far from overflowing.
constexpr int kMaxFontPixels = 1 << 14;

// Encodes one code point for the log line in glyphFor, the reverse of decodeUtf8. U+00E9 takes the
// two-byte branch: 0xE9 >> 6 is 3, giving 0xC3, and the low six bits 0x29 give 0xA9.
std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}
}  // namespace

// A malformed sequence yields one U+FFFD and moves on by a single byte, so decoding picks up again
// at the next valid lead byte. A text ending in E2 82 gives two replacements: E2 needs two more
// bytes but has one, then 82 is no lead byte.
std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80           ? 0
                          : (b >> 5) == 0x6  ? 1
                          : (b >> 4) == 0xE  ? 2
                          : (b >> 3) == 0x1E ? 3
                                             : -1;
        if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
            out += kReplacement;
            ++i;
            continue;
        }
        // The mask strips the length marker from the lead byte, leaving 0x1F, 0x0F or 0x07 for
        // one, two or three continuation bytes.
        char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + k]);
            if ((cont & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (cont & 0x3F);
        }
        if (!ok) {
            out += kReplacement;
            ++i;
            continue;
        }
        out += c;
        i += extra + 1;
    }
    return out;
}

std::optional<BitmapFont> BitmapFont::parse(std::string_view text, std::string& error) {
    // With exceptions off, broken JSON comes back as a discarded value, which is not an object, so
    // the message chosen below still fits.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || nestedDeeperThan(j)) {
        error = j.is_object() ? "nested deeper than " + std::to_string(kMaxContentDepth)
                              : "not a JSON object";
        return std::nullopt;
    }
    BitmapFont font;
    JsonFields top(j, error);
    if (!top.string("image", font.image) ||
        !top.bounded("lineHeight", font.lineHeight, 1, kMaxFontPixels, false) ||
        !top.bounded("baseline", font.baseline, -kMaxFontPixels, kMaxFontPixels, false))
        return std::nullopt;
    // The image sits beside its description; a name that climbs out of the folder is refused.
    if (!font.image.empty() && !isContentName(font.image)) {
        error = "field image: '" + font.image + "' is outside the content folder";
        return std::nullopt;
    }
    const auto glyphs = j.find("glyphs");
    if (glyphs == j.end() || !glyphs->is_object()) {
        error = "no \"glyphs\" object";
        return std::nullopt;
    }
    for (const auto& [key, g] : glyphs->items()) {
        // Counts code points, not bytes, so a two-byte key such as "é" passes while "AB" or an
        // empty key is refused.
        const std::u32string letters = decodeUtf8(key);
        if (letters.size() != 1 || !g.is_object()) {
            error = "glyph \"" + key + "\" is not one letter with a rect";
            return std::nullopt;
        }
        Glyph out;
        std::string problem;
        JsonFields f(g, problem);
        bool ok =
            f.bounded("x", out.x, 0, kMaxFontPixels) && f.bounded("y", out.y, 0, kMaxFontPixels) &&
            f.bounded("w", out.w, 0, kMaxFontPixels) && f.bounded("h", out.h, 0, kMaxFontPixels);
        // Must follow the read of w: the glyph's width is the advance unless the description gives
        // another.
        out.advance = out.w;
        ok = ok && f.bounded("advance", out.advance, -kMaxFontPixels, kMaxFontPixels, false) &&
             f.bounded("xoffset", out.xoffset, -kMaxFontPixels, kMaxFontPixels, false) &&
             f.bounded("yoffset", out.yoffset, -kMaxFontPixels, kMaxFontPixels, false);
        if (!ok) {
            error = "glyph \"" + key + "\": " + problem;
            return std::nullopt;
        }
        font.glyphs[letters[0]] = out;
    }
    return font;
}

const Glyph* BitmapFont::glyphFor(char32_t letter) const {
    if (auto it = glyphs.find(letter); it != glyphs.end()) return &it->second;
    if (letter == U' ') return nullptr;  // spaces need no picture
    if (letter >= U'a' && letter <= U'z')
        if (auto it = glyphs.find(letter - U'a' + U'A'); it != glyphs.end()) return &it->second;
    // Reached only when neither the letter nor its capital exists, so borrowing a capital is never
    // logged. The list is mutable because this const lookup has to remember what it has reported.
    if (std::find(reported_.begin(), reported_.end(), letter) == reported_.end()) {
        reported_.push_back(letter);
        log("font '" + name + "' has no glyph for \"" + utf8(letter) + "\"");
    }
    if (auto it = glyphs.find(kFallbackLetter); it != glyphs.end()) return &it->second;
    return nullptr;
}

// A missing letter with no "?" to stand in takes no room. The half line is a whole-number
// division, so line height 9 gives 4.
int BitmapFont::advanceFor(char32_t letter) const {
    if (const Glyph* g = glyphFor(letter)) return g->advance;
    return letter == U' ' ? lineHeight / 2 : 0;
}

std::vector<std::u32string> BitmapFont::lines(std::string_view text) {
    // Starts with one empty line, so empty text still counts as a line and "a\n" gives two.
    // Dropping "\r" makes Windows line ends read like plain ones.
    std::vector<std::u32string> out(1);
    for (char32_t c : decodeUtf8(text)) {
        if (c == U'\n')
            out.emplace_back();
        else if (c != U'\r')
            out.back() += c;
    }
    return out;
}

Vec2 BitmapFont::measure(std::string_view text) const {
    const auto all = lines(text);
    // Starting at zero keeps the width from going negative when advances do. At line height 8, two
    // lines with advances summing to 12 and 18 measure 18 by 16.
    std::int64_t widest = 0;
    for (const auto& line : all) {
        std::int64_t w = 0;
        for (char32_t c : line) w += advanceFor(c);
        widest = std::max(widest, w);
    }
    return {static_cast<float>(widest), static_cast<float>(all.size() * lineHeight)};
}

// ---- the font store ---------------------------------------------------------------------------

namespace {
struct FontStore {
    std::map<std::string, std::unique_ptr<BitmapFont>> byName;
};
std::map<std::string, std::unique_ptr<BitmapFont>>& store() {
    return EngineContext::current().state<FontStore>().byName;
}

// Null means the description was unreadable or malformed. A failed image is only logged: the font
// is still returned, with a negative texture, and can be measured.
std::unique_ptr<BitmapFont> loadFont(const std::string& name) {
    const std::filesystem::path path = UiSprites::assetPath("fonts/" + name + ".json");
    auto text = readContentFile(path.string());
    if (!text) {
        log("font '" + name + "': cannot read " + path.string());
        return nullptr;
    }
    std::string error;
    auto font = BitmapFont::parse(*text, error);
    if (!font) {
        log("font '" + name + "': " + path.string() + ": " + error);
        return nullptr;
    }
    font->name = name;
    if (!font->image.empty()) {
        font->texture = UiSprites::texture((path.parent_path() / font->image).string());
        if (font->texture < 0) log("font '" + name + "': cannot load image " + font->image);
    }
    return std::make_unique<BitmapFont>(std::move(*font));
}
}  // namespace

const BitmapFont* Fonts::get(const std::string& name) {
    auto it = store().find(name);
    // The null entry also stops later calls from reading the file and logging again, until add or
    // clear changes it.
    if (it == store().end()) it = store().emplace(name, loadFont(name)).first;  // null: failed
    return it->second.get();
}

// Replacing a name destroys the font held before, so pointers that get returned for it must not be
// used afterwards.
void Fonts::add(const std::string& name, BitmapFont font) {
    font.name = name;
    store()[name] = std::make_unique<BitmapFont>(std::move(font));
}

// Destroys every stored font, so pointers from get end here too; failed names are forgotten and
// will be tried again.
void Fonts::clear() {
    store().clear();
}

}  // namespace eng
