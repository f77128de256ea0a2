#pragma once
// A picture from an atlas on an object. Its size is the frame's pixels at the atlas's pixels
// per unit times the object's scale (a negative scale mirrors); the atlas frame's pivot sits on
// the object's position. Drawn nearest-neighbour, batched by atlas.
//
// isVisible() is true when the sprite's bounds overlapped the view of an active camera in the
// last drawn frame. The render system computes it every frame, with or without a window.

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/atlas.h"
#include "engine/render/camera_view.h"

namespace eng {

class Sprite : public Component {
    LP_COMPONENT(Sprite, Component)
  public:
    LP_FIELD(std::string, atlas);
    LP_FIELD(std::string, frame);  // "<sprite>/<index>", or "<sprite>" for its first frame
    LP_FIELD(Color, color, = Color::white());
    LP_FIELD(bool, flipX, = false);
    LP_FIELD(bool, flipY, = false);
    LP_FIELD(SortingLayer, sortingLayer, = SortingLayer::Level);
    LP_FIELD(int, sortingOrder, = 0);

    Sprite();
    ~Sprite() override;

    void setFrame(std::string atlasName, std::string frameName);
    bool isVisible() const { return visible_; }
    bool isDrawn() const;  // active, enabled, in the scene, with a frame that exists
    void onDisable() override { visible_ = false; }

    // The draw item and world bounds for the sprite's current pose (false: nothing to draw).
    // drawOffset shifts the drawn position (smoothing between physics steps).
    bool makeItem(DrawItem& item, WorldRect& bounds, Vec2 drawOffset = {}) const;

    // ---- the render system's
    static std::vector<Sprite*>& all();
    void setVisible(bool v) { visible_ = v; }

  private:
    const AtlasFrame* resolve(const Atlas*& atlasOut) const;

    bool visible_ = false;
    // Lookups cached by name: a sprite's frame changes far less often than it is drawn.
    mutable std::string cachedAtlasName_, cachedFrameName_;
    mutable const Atlas* cachedAtlas_ = nullptr;
    mutable const AtlasFrame* cachedFrame_ = nullptr;
    mutable int cachedGeneration_ = -1;
};

}  // namespace eng
