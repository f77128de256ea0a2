#pragma once
// Where an interface object sits. Interface space is the screen's: pixels, origin top-left,
// y down (the space of touches and of Screen draw items). Layout values are reference pixels,
// which the canvas scales to the real screen (see ui_canvas.h).
//
// A UiRect places its object inside the rect of its parent (the nearest ancestor with a
// UiRect, or the canvas, which is the whole screen):
//   anchorMin, anchorMax  fractions of the parent rect, (0,0) top-left to (1,1) bottom-right.
//                         Equal values pin the object to one point (a corner, the middle of an
//                         edge, the centre); different values stretch it with the parent.
//   size                  added to the anchors' span: the object's size when pinned, minus the
//                         margins when stretched (a full-screen panel with 20 px margins:
//                         anchors (0,0)-(1,1), size (-40,-40)).
//   pivot                 the point of the object's own rect (fractions) that sits at the
//                         anchor point plus `offset`.
//   offset                of the pivot from the anchor point.
// The object's local scale scales its rect, and everything under it, around the pivot (panels
// grow from nothing with a tween on the scale). Its local position is not used: move interface
// objects with `offset`. An object without a UiRect between interface objects fills its parent
// rect and scales around the middle, so plain grouping objects work as panels.

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

// An axis-aligned rect in screen pixels.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size
    Vec2 center() const { return {x + w / 2, y + h / 2}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    bool operator==(const ScreenRect&) const = default;
};

// An interface object's resolved placement: its rect, how many screen pixels one reference
// pixel covers inside it (canvas scale times the local scales), the alpha of the groups above
// it, the tint of disabled controls at or above it (a control that cannot be pressed looks so,
// its captions and icons included), and whether a negative scale mirrors it.
struct UiSpace {
    ScreenRect rect;
    Vec2 scale{1, 1};
    float alpha = 1;
    Color tint = Color::white();
    bool flipX = false, flipY = false;
};

class UiRect : public Component {
    LP_COMPONENT(UiRect, Component)
  public:
    LP_FIELD(Vec2, anchorMin, = Vec2(0.5f, 0.5f));
    LP_FIELD(Vec2, anchorMax, = Vec2(0.5f, 0.5f));
    LP_FIELD(Vec2, pivot, = Vec2(0.5f, 0.5f));
    LP_FIELD(Vec2, offset);
    LP_FIELD(Vec2, size, = Vec2(100, 100));

    // Pins both anchors to one point of the parent (0..1 fractions).
    void setAnchor(Vec2 point) { anchorMin = anchorMax = point; }
    // The rect on screen now, or nothing when the object is under no canvas.
    std::optional<ScreenRect> screenRect() const;
};

// The placement of an object in a parent's space (the object's UiRect, or none).
UiSpace layoutChild(const UiSpace& parent, const SceneObject& child);
// The placement of any object under a canvas, resolved through its parent chain; nothing when
// no ancestor (or the object itself) has a UiCanvas.
std::optional<UiSpace> resolveUiSpace(const SceneObject& object);

}  // namespace eng
