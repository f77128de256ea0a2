#pragma once
// The one interface between things that draw and the render system. A component that draws
// (an interface widget, a fade overlay, a particle effect) also derives from Drawable; every
// frame, after the late phase, the render system calls draw() on each Drawable whose component
// is active, enabled and in the scene, in creation order. Items go into the given list with
// their own space, layer and order; the back end sorts them.

#include <vector>

#include "engine/render/draw_list.h"

namespace eng {

class Drawable {
  public:
    Drawable() { registry().push_back(this); }
    Drawable(const Drawable&) : Drawable() {}
    Drawable& operator=(const Drawable&) { return *this; }
    virtual ~Drawable() { std::erase(registry(), this); }

    virtual void draw(DrawList& list) = 0;

    // Every Drawable alive, in creation order (the render system filters by activity). Never
    // freed: drawables held by other statics (recipe prototypes) end after it at exit.
    static std::vector<Drawable*>& registry() {
        static auto* all = new std::vector<Drawable*>;
        return *all;
    }
};

}  // namespace eng
