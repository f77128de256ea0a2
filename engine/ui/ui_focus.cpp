/*
 * Chooses focus stops from rect centres alone, without knowing the controls behind them. One
 * function gives the first stop, another the next stop in a direction, and focusReach repeats that
 * step to learn where the arrows can lead. Results are indices, so they hold just while the
 * caller's list keeps its order.
 */
#include "engine/ui/ui_focus.h"

#include <cmath>
#include <limits>

namespace eng {

std::optional<size_t> focusNeighbour(const std::vector<ScreenRect>& rects, size_t from,
                                     NavDirection dir) {
    if (from >= rects.size()) return std::nullopt;
    const Vec2 a = rects[from].center();
    std::optional<size_t> best;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < rects.size(); ++i) {
        if (i == from) continue;
        const Vec2 b = rects[i].center();
        const float dx = b.x - a.x, dy = b.y - a.y;
        float along = 0, across = 0;
        switch (dir) {
            case NavDirection::Up:
                // Screen y grows downward, so a rect above has a negative dy; the sign is turned
                // to make progress positive.
                along = -dy, across = dx;
                break;
            case NavDirection::Down:
                along = dy, across = dx;
                break;
            case NavDirection::Left:
                along = -dx, across = dy;
                break;
            case NavDirection::Right:
                along = dx, across = dy;
                break;
        }
        // Half a pixel of slack keeps controls of one row from counting as above each other.
        if (along <= 0.5f) continue;
        // Moving right from (0,0), a centre at (100,0) scores 100 and one at (60,30) scores 60 + 2
        // * 30 = 120, so the one straight ahead wins although the other is nearer.
        const float score = along + 2 * std::fabs(across);
        // On equal scores the lower index stays chosen.
        if (score < bestScore) bestScore = score, best = i;
    }
    return best;
}

std::optional<size_t> focusStart(const std::vector<ScreenRect>& rects, Vec2 center) {
    std::optional<size_t> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < rects.size(); ++i) {
        const Vec2 c = rects[i].center();
        const float d = std::hypot(c.x - center.x, c.y - center.y);
        if (d < bestDistance) bestDistance = d, best = i;
    }
    return best;
}

std::vector<size_t> focusReach(const std::vector<ScreenRect>& rects, size_t start) {
    std::vector<size_t> order;
    if (start >= rects.size()) return order;
    std::vector<bool> seen(rects.size(), false);
    order.push_back(start);
    seen[start] = true;
    // The result doubles as the queue of a breadth-first search. It grows inside the loop, so
    // size() is read again each round and entries are reached by index, since push_back may move
    // them.
    for (size_t i = 0; i < order.size(); ++i)
        for (NavDirection d :
             {NavDirection::Up, NavDirection::Down, NavDirection::Left, NavDirection::Right})
            if (auto next = focusNeighbour(rects, order[i], d); next && !seen[*next]) {
                seen[*next] = true;
                order.push_back(*next);
            }
    return order;
}

}  // namespace eng
