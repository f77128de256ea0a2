#pragma once
// A picture in the interface: a frame of an atlas, or a solid quad of `color` when no atlas is
// named. `color` tints the frame (alpha fades it). With slice borders set (in texture pixels),
// the frame is drawn as nine parts: corners keep their size, edges and centre stretch, so one
// small frame makes panels of any size. `sliceScale` is how many reference pixels one texture
// pixel of a border covers.
//
// An image stops touches from reaching controls beneath it unless `blocksTouches` is false.

#include <string>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"
#include "engine/ui/ui_rect.h"

namespace eng {

class UiImage : public Component {
    LP_COMPONENT(UiImage, Component)
  public:
    LP_FIELD(std::string, atlas);
    LP_FIELD(std::string, frame);
    LP_FIELD(Color, color, = Color::white());
    LP_FIELD(int, sliceLeft, = 0);
    LP_FIELD(int, sliceTop, = 0);
    LP_FIELD(int, sliceRight, = 0);
    LP_FIELD(int, sliceBottom, = 0);
    LP_FIELD(float, sliceScale, = 1);
    LP_FIELD(bool, blocksTouches, = true);

    bool sliced() const {
        return sliceLeft > 0 || sliceTop > 0 || sliceRight > 0 || sliceBottom > 0;
    }
    // Adds this image's items for the given placement (the canvas calls it in draw order).
    void draw(DrawList& list, const UiSpace& space, int order) const;
};

}  // namespace eng
