#pragma once
// Sprite atlases: one image plus named frames, read from <assets>/atlases/<atlas>.json:
//   {"image":"<atlas>.png","pixelsPerUnit":16,
//    "frames":{"<sprite>/<index>":{"x":0,"y":0,"w":16,"h":16,"pivot":[0.5,0.0]}}}
// Pivots are fractions of the frame, y from the bottom. A missing atlas or frame is logged
// once and then drawn as nothing.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/draw_list.h"

namespace eng {

struct AtlasFrame {
    TextureRect rect;
    Vec2 pivot{0.5f, 0.5f};
};

struct Atlas {
    static constexpr float kDefaultPixelsPerUnit = 16.f;

    std::string name;
    int texture = -1;
    float pixelsPerUnit = kDefaultPixelsPerUnit;
    std::map<std::string, AtlasFrame, std::less<>> frames;

    // By exact name; a bare sprite name means its first frame ("coin" -> "coin/0").
    const AtlasFrame* frame(std::string_view name) const;
};

class Atlases {
  public:
    // Loaded on first use from the content root; nullptr when missing (logged once).
    static const Atlas* get(std::string_view name);
    // Parses atlas JSON text; images are looked up in imageDir. Errors are logged, with the name.
    static std::unique_ptr<Atlas> parse(std::string_view name, const std::string& jsonText,
                                        const std::string& imageDir);
    // Puts an atlas made in code under its name (tests, generated art).
    static const Atlas* put(std::unique_ptr<Atlas> atlas);
    static void clear();
    // Bumps whenever atlases are replaced or dropped (holders of Atlas pointers look again).
    static int generation();
};

}  // namespace eng
