#pragma once
// The size of the drawable area in pixels: the real window's, or a simulated one when headless.

namespace eng {

struct Screen {
    static int width();
    static int height();
    static void setSize(int w, int h);  // ignores non-positive sizes
};

}  // namespace eng
