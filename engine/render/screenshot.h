#pragma once
// Screenshots: a draw list rendered offscreen by SDL's software renderer into a PNG. Needs no
// window (works with SDL_VIDEODRIVER=dummy).

#include <string>

#include "engine/render/camera_view.h"
#include "engine/render/draw_list.h"

struct SDL_Surface;

namespace eng {

// The list through the view, at the view's screen size, or centred between black bars on a
// larger picture of `width` x `height`; nullptr on failure. Caller frees it.
SDL_Surface* renderToSurface(const DrawList& list, const CameraView& view, int width = 0,
                             int height = 0);
// The same, saved as PNG; false (and a log line) on failure.
bool renderToPng(const DrawList& list, const CameraView& view, const std::string& path,
                 int width = 0, int height = 0);
// The current runtime's last gathered frame, the whole window as the player sees it.
bool saveScreenshot(const std::string& path);

}  // namespace eng
