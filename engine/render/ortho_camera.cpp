/*
 * Keeps a shared list of living cameras in creation order, filled by the constructor and trimmed
 * by the destructor, and picks the drawing camera from it. Each view() call builds a new snapshot
 * from the object's position, the offset and the current screen size.
 */
#include "engine/render/ortho_camera.h"

#include <algorithm>

#include "engine/render/screen.h"

namespace eng {

std::vector<OrthoCamera*>& OrthoCamera::all() {
    // Never freed: cameras held by cached prototypes end after other statics, at exit.
    static auto* cameras = new std::vector<OrthoCamera*>;
    return *cameras;
}

OrthoCamera::OrthoCamera() {
    all().push_back(this);
}
OrthoCamera::~OrthoCamera() {
    std::erase(all(), this);
}

bool OrthoCamera::isActive() const {
    return isActiveAndEnabled() && object().inScene();
}

CameraView OrthoCamera::view() const {
    CameraView v;
    v.center = object().position2() + viewOffset;
    v.halfHeight = size;
    v.screenWidth = Screen::width();
    v.screenHeight = Screen::height();
    v.background = backgroundColor;
    return v;
}

std::vector<OrthoCamera*> OrthoCamera::active() {
    std::vector<OrthoCamera*> out;
    for (OrthoCamera* c : all())
        if (c->isActive()) out.push_back(c);
    return out;
}

OrthoCamera* OrthoCamera::main() {
    OrthoCamera* best = nullptr;
    // The strict > keeps the earlier camera on a tie: depths 0, 2, 2 pick the second. With none
    // active the result is null.
    for (OrthoCamera* c : all())
        if (c->isActive() && (!best || c->depth > best->depth)) best = c;
    return best;
}

}  // namespace eng
