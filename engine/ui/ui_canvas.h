#pragma once
// The root of an interface. Everything under it is laid out in reference pixels (1920x1080 by
// default) and scaled to the real screen by one factor: by default the smaller of the screen's
// width and height over the reference's (match Smaller: the reference layout always fits, a
// wide screen shows more at the sides, a tall or square one more above and below), or the
// heights (match Height) or the widths (match Width) alone. Anchors keep panels at the edges
// on every shape.
//
// The canvas draws its subtree in hierarchy order (parents under children, earlier siblings
// under later ones) on the Interface layer at its sorting order; touches go to the topmost
// control, in the same order. A canvas under another canvas is a root of its own.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/render/draw_list.h"
#include "engine/render/drawable.h"
#include "engine/ui/ui_rect.h"

namespace eng {

enum class UiScaleMatch { Height, Width, Smaller };
LP_ENUM_NAMES(UiScaleMatch, "Height", "Width", "Smaller")

class UiCanvas : public Component, public Drawable {
    LP_COMPONENT(UiCanvas, Component)
  public:
    static constexpr float kReferenceWidth = 1920;
    static constexpr float kReferenceHeight = 1080;
    // Draw orders one canvas uses: sortingOrder * kOrdersPerCanvas and up (see draw()).
    static constexpr int kOrdersPerCanvas = 4096;

    LP_FIELD(Vec2, referenceResolution, = Vec2(kReferenceWidth, kReferenceHeight));
    LP_FIELD(UiScaleMatch, match, = UiScaleMatch::Smaller);
    LP_FIELD(int, sortingOrder, = 0);

    // Screen pixels per reference pixel for the current screen size.
    float scaleFactor() const;
    // The whole screen, at the canvas scale, with the canvas object's group alpha.
    UiSpace rootSpace() const;

    void onCreate() override;
    void draw(DrawList& list) override;

    // Visits every active object of this canvas depth first (the canvas object first), with
    // its placement; objects under a nested canvas belong to that canvas and are skipped.
    void forEachObject(const std::function<void(SceneObject&, const UiSpace&)>& fn) const;
};

}  // namespace eng
