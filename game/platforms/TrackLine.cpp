/*
 * Turns waypoints into dotted lines by joining each point to the one before it, copies the given
 * style onto them and returns them in path order.
 */
#include "game/platforms/TrackLine.h"

namespace track_line {

std::vector<eng::DottedLine*> draw(const std::vector<eng::Vec2>& points, eng::SceneObject& parent,
                                   const eng::DottedLine* style) {
    std::vector<eng::DottedLine*> lines;
    // Counting from 1 also covers an empty list, with no size() - 1 to wrap round.
    for (size_t i = 1; i < points.size(); ++i) {
        eng::DottedLine* line = eng::DottedLine::between(parent, points[i - 1], points[i]);
        if (style) {
            line->spacing = style->spacing;
            line->dotSize = style->dotSize;
            line->dashLength = style->dashLength;
            line->color = style->color;
            line->sortingLayer = style->sortingLayer;
            line->sortingOrder = style->sortingOrder;
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace track_line
