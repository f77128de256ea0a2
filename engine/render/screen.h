#pragma once
// The window's drawable size in pixels (the real window's, or a simulated one when headless),
// and the game area inside it. Levels are built for landscape views between 4:3 and 21:9: a
// window narrower than 4:3 shows the game area full width with bars above and below, one wider
// than 21:9 full height with bars at the sides, so no player sees past what a level's designer
// drew or meets enemies earlier than its designer meant. width() and height() are the game
// area's: cameras, the interface and touches all work in it (origin at its top-left corner).
//
// Safe insets are what the system covers of the window (a notch, rounded corners, a gesture
// bar); the interface keeps its anchors inside what is left of the game area.

namespace eng {

struct SafeInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafeInsets&) const = default;
};

struct Screen {
    // The narrowest and widest shapes of the game area, as width:height.
    static constexpr int kMinAspectW = 4, kMinAspectH = 3;
    static constexpr int kMaxAspectW = 21, kMaxAspectH = 9;

    static int width();  // the game area
    static int height();
    static int windowWidth();  // the whole drawable, bars included
    static int windowHeight();
    static int areaX();  // the game area's top-left corner in the window
    static int areaY();
    static void setSize(int w, int h);  // the window's drawable size; ignores non-positive sizes

    // In window pixels; negative values count as none.
    static void setSafeInsets(const SafeInsets& insets);
    // The insets measured from the game area's edges: only what reaches past the bars.
    static SafeInsets safeInsets();
};

}  // namespace eng
