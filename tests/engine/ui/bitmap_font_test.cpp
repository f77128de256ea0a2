// The font description reader: a good description reads whole, and every malformed one is a
// one-line error naming the glyph and field, never a throw.

#include "engine/ui/bitmap_font.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BitmapFontRead, AGoodDescriptionReadsWithDefaultsForOmittedFields) {
    std::string error;
    auto font = eng::BitmapFont::parse(
        R"({"image":"pixel_font.png","lineHeight":9,"baseline":7,"glyphs":{
             "A":{"x":1,"y":2,"w":5,"h":8,"advance":6,"yoffset":-1},"é":{"x":0,"y":0,"w":4,"h":8}}})",
        error);
    // The checks below dereference the font, so a failed parse has to stop the test here and show
    // its reason.
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->image, "pixel_font.png");
    EXPECT_EQ(font->lineHeight, 9);
    EXPECT_EQ(font->baseline, 7);
    const eng::Glyph& a = font->glyphs.at(U'A');
    EXPECT_EQ(a.x, 1);
    EXPECT_EQ(a.advance, 6);
    EXPECT_EQ(a.yoffset, -1);
    // Glyphs are keyed by code point, so the two UTF-8 bytes of this letter make one entry.
    EXPECT_EQ(font->glyphs.at(U'é').advance, 4);  // advance defaults to the width
    // The width is the sum of advances on the widest line, 6 + 4 = 10, not of glyph widths, which
    // would give 9. The height is two lines of 9.
    EXPECT_EQ(font->measure("Aé\nA"), (eng::Vec2{10, 18}));
}

TEST(BitmapFontRead, AMalformedDescriptionIsOneLineNamingWhatIsWrong) {
    struct Case {
        std::string json;
        // A fragment the message must contain, so the rest of the wording can change without
        // breaking the case.
        const char* error;
    };
    // The cases go from the document as a whole to its top-level fields and then to single glyphs.
    // Wrong type and wrong range are told apart: 1e300 is a number but no usable integer, while
    // 99999999 is an integer beyond the limit.
    const Case cases[] = {
        {"[1,2]", "not a JSON object"},
        {R"({"glyphs":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nested deeper than 64"},
        {"{\"glyphs\":", "not a JSON object"},
        {R"({"image":5,"glyphs":{}})", "field image: expected a string"},
        {R"({"image":"../../secret.png","glyphs":{}})", "outside the content folder"},
        {R"({"lineHeight":{},"glyphs":{}})", "field lineHeight: expected an integer"},
        {R"({"lineHeight":0,"glyphs":{}})", "field lineHeight: 0 is outside"},
        {R"({"baseline":"6","glyphs":{}})", "field baseline: expected an integer"},
        {R"({"glyphs":[]})", "no \"glyphs\" object"},
        {R"({"glyphs":{"AB":{"x":0,"y":0,"w":1,"h":1}}})", "glyph \"AB\" is not one letter"},
        {R"({"glyphs":{"A":{"y":0,"w":1,"h":1}}})", "glyph \"A\": field x: missing"},
        {R"({"glyphs":{"A":{"x":0,"y":0,"w":-3,"h":1}}})", "glyph \"A\": field w: -3 is outside"},
        {R"({"glyphs":{"A":{"x":0,"y":0,"w":1,"h":1,"advance":1e300}}})",
         "glyph \"A\": field advance: expected an integer"},
        {R"({"glyphs":{"A":{"x":0,"y":0,"w":1,"h":1,"xoffset":99999999}}})",
         "glyph \"A\": field xoffset: 99999999 is outside"},
        {R"({"glyphs":{"A":{"x":true,"y":0,"w":1,"h":1}}})", "glyph \"A\": field x"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Cutting the text to 80 characters keeps the 200,000 brackets of the nesting case out of
        // a failure report.
        EXPECT_FALSE(eng::BitmapFont::parse(c.json, error)) << c.json.substr(0, 80);
        // Being refused is not enough: an input turned down for some other reason fails here.
        EXPECT_NE(error.find(c.error), std::string::npos)
            << c.json.substr(0, 80) << " gave: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

}  // namespace
