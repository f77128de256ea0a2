#pragma once
// How interface widgets find their pixels: atlas frames and whole textures, from the render
// module's stores. Tests and tools may replace the lookups.

#include <functional>
#include <optional>
#include <string>

#include "engine/render/draw_list.h"

namespace eng {

struct UiSpriteFrame {
    int texture = -1;
    TextureRect src;
};

class UiSprites {
  public:
    using FrameLookup = std::function<std::optional<UiSpriteFrame>(const std::string& atlas,
                                                                   const std::string& frame)>;
    using TextureLookup = std::function<int(const std::string& path)>;

    // A frame of an atlas; nothing (and one log line per frame name) when it does not exist.
    static std::optional<UiSpriteFrame> frame(const std::string& atlas, const std::string& frame);
    // A texture id for an image file; -1 when it cannot be loaded.
    static int texture(const std::string& path);

    // A path under the content root.
    static std::string assetPath(const std::string& relative);

    // Replaces the lookups (an empty function restores the render module's).
    static void setFrameLookup(FrameLookup fn);
    static void setTextureLookup(TextureLookup fn);
};

}  // namespace eng
