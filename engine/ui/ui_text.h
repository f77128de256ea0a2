#pragma once
// A line or lines of text in a bitmap font (see bitmap_font.h), placed in the object's rect by
// `align`. `size` is the height of one line in reference pixels; "\n" starts a new line.
// Text does not wrap or clip: it may run past its rect.

#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/render/draw_list.h"
#include "engine/ui/ui_rect.h"

namespace eng {

enum class UiTextAlign {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};
LP_ENUM_NAMES(UiTextAlign, "TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft",
              "Bottom", "BottomRight")

class UiText : public Component {
    LP_COMPONENT(UiText, Component)
  public:
    static constexpr float kDefaultSize = 32;

    LP_FIELD(std::string, text);
    LP_FIELD(std::string, font, = "pixel_font");
    LP_FIELD(float, size, = kDefaultSize);
    LP_FIELD(Color, color, = Color::white());
    LP_FIELD(UiTextAlign, align, = UiTextAlign::TopLeft);

    // The text's size in reference pixels (zero when the font cannot be loaded).
    Vec2 measure() const;
    // Adds one item per drawn glyph for the given placement.
    void draw(DrawList& list, const UiSpace& space, int order) const;
};

}  // namespace eng
