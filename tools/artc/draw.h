#pragma once
// The drawing commands of sprite sources, for shapes that would be tedious as grids: big
// circles, sky bands, rolling hills, outlines and lit edges.

#include <utility>
#include <vector>

#include "tools/artc/image.h"

namespace artc {

void fillRect(Image& img, int x, int y, int w, int h, Rgba c);
// Every pixel whose centre lies within r of (cx, cy).
void fillDisc(Image& img, float cx, float cy, float r, Rgba c);
// Rows y0..y1-1 split into equal bands of the given colours, top to bottom; the four rows
// where two bands meet are dithered so the step reads as a soft gradient (not in an image 16
// pixels wide or less: such a strip is stretched, so its bands meet in a clean line).
void fillBands(Image& img, int y0, int y1, const std::vector<Rgba>& colours);
// Fills below a smooth curve that repeats every `period` columns (a divisor of the width keeps
// the layer seamless when it wraps): the top of column x is base - amp * shape(x).
void fillHills(Image& img, int base, int amp, int period, float phase, Rgba c);
// The filled ellipse of radii (rx, ry) around (cx, cy).
void fillOval(Image& img, float cx, float cy, float rx, float ry, Rgba c);
// A one-pixel line between two pixel positions, both ends included.
void drawLine(Image& img, int x0, int y0, int x1, int y1, Rgba c);
// Transparent pixels next to (4-neighbour) an opaque pixel of another colour become c.
void outline(Image& img, Rgba c);
// Pixels of `from` whose neighbour at (dx, dy) is transparent or off the frame become `to`:
// the lit or shaded rim on the side facing (dx, dy).
void edge(Image& img, Rgba from, Rgba to, int dx, int dy);
// Turns about `permille` of the pixels of `from` into `to`, the same way on every build.
void speckle(Image& img, Rgba from, Rgba to, int permille, unsigned seed);
// The right half becomes the mirror image of the left half.
void mirrorX(Image& img);
// Replaces colours all at once, so "ab ba" swaps a and b rather than chaining.
void recolour(Image& img, const std::vector<std::pair<Rgba, Rgba>>& pairs);

}  // namespace artc
