#pragma once
// What gets drawn this frame, as plain data, independent of any back end. Sprites, lines,
// particles and interface widgets all add items here; a back end (SDL or null) draws the list
// sorted by (space, sorting layer, order, insertion) and batched by texture.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"

namespace eng {

enum class DrawSpace : uint8_t { World, Screen };  // Screen: pixels, origin top-left, y down

// Sorting layers, back to front.
enum class SortingLayer : int8_t { Background = 0, Level = 1, Foreground = 2, Interface = 3 };
LP_ENUM_NAMES(SortingLayer, "Background", "Level", "Foreground", "Interface");

struct TextureRect {
    int x = 0, y = 0, w = 0, h = 0;  // pixels within the texture
};

struct DrawItem {
    DrawSpace space = DrawSpace::World;
    SortingLayer layer = SortingLayer::Level;
    int order = 0;       // sorting order within the layer
    int texture = -1;    // texture id from the texture store; -1 draws a solid quad
    TextureRect src;     // source rectangle (ignored for solid quads)
    Vec2 center;         // world units (World) or pixels (Screen)
    Vec2 size;           // same units, before rotation
    float rotation = 0;  // degrees, counter-clockwise in world space
    bool flipX = false, flipY = false;
    Color tint;  // multiplies the texture colour; alpha fades
};

struct LineItem {
    DrawSpace space = DrawSpace::World;
    SortingLayer layer = SortingLayer::Level;
    int order = 0;
    std::vector<Vec2> points;
    float width = 0.1f;
    Color color;
};

class DrawList {
  public:
    void add(const DrawItem& item) { items_.push_back(item); }
    void addLine(LineItem line) { lines_.push_back(std::move(line)); }
    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<LineItem>& lines() const { return lines_; }
    void clear() {
        items_.clear();
        lines_.clear();
    }

  private:
    std::vector<DrawItem> items_;
    std::vector<LineItem> lines_;
};

}  // namespace eng
