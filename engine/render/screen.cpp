#include "engine/render/screen.h"

#include <algorithm>

namespace eng {
namespace {
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
int gWindowWidth = kDefaultWidth;
int gWindowHeight = kDefaultHeight;
int gWidth = kDefaultWidth;
int gHeight = kDefaultHeight;
SafeInsets gInsets;

// In whole numbers, so a window of exactly 4:3 or 21:9 gets no bars.
void fitArea() {
    const long long w = gWindowWidth, h = gWindowHeight;
    gWidth = gWindowWidth;
    gHeight = gWindowHeight;
    if (w * Screen::kMinAspectH < h * Screen::kMinAspectW)
        gHeight = static_cast<int>((w * Screen::kMinAspectH + Screen::kMinAspectW / 2) /
                                   Screen::kMinAspectW);
    else if (w * Screen::kMaxAspectH > h * Screen::kMaxAspectW)
        gWidth = static_cast<int>((h * Screen::kMaxAspectW + Screen::kMaxAspectH / 2) /
                                  Screen::kMaxAspectH);
    gWidth = std::clamp(gWidth, 1, gWindowWidth);
    gHeight = std::clamp(gHeight, 1, gWindowHeight);
}
}  // namespace

int Screen::width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}
int Screen::windowWidth() {
    return gWindowWidth;
}
int Screen::windowHeight() {
    return gWindowHeight;
}
// Centred: the same rule the SDL back end uses to place the view between its bars.
int Screen::areaX() {
    return (gWindowWidth - gWidth) / 2;
}
int Screen::areaY() {
    return (gWindowHeight - gHeight) / 2;
}

void Screen::setSize(int w, int h) {
    if (w <= 0 || h <= 0) return;
    gWindowWidth = w;
    gWindowHeight = h;
    fitArea();
}

void Screen::setSafeInsets(const SafeInsets& insets) {
    gInsets = {std::max(0, insets.left), std::max(0, insets.top), std::max(0, insets.right),
               std::max(0, insets.bottom)};
}

SafeInsets Screen::safeInsets() {
    const int right = gWindowWidth - areaX() - gWidth;
    const int bottom = gWindowHeight - areaY() - gHeight;
    SafeInsets s{std::max(0, gInsets.left - areaX()), std::max(0, gInsets.top - areaY()),
                 std::max(0, gInsets.right - right), std::max(0, gInsets.bottom - bottom)};
    // Insets that meet leave no room: keep at least the middle pixel column and row.
    if (s.left + s.right >= gWidth) s.left = s.right = std::max(0, (gWidth - 1) / 2);
    if (s.top + s.bottom >= gHeight) s.top = s.bottom = std::max(0, (gHeight - 1) / 2);
    return s;
}

}  // namespace eng
