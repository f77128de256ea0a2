#include "engine/render/screen.h"

namespace eng {
namespace {
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
int gWidth = kDefaultWidth;
int gHeight = kDefaultHeight;
}  // namespace

int Screen::width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}
void Screen::setSize(int w, int h) {
    if (w <= 0 || h <= 0) return;
    gWidth = w;
    gHeight = h;
}

}  // namespace eng
