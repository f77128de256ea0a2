/*
 * Maps a fraction of time to a fraction of progress with one formula per curve, pinning both ends
 * before a curve is chosen so that rounding cannot shift them.
 */
#include "engine/tween/easing.h"

namespace eng {

float applyEase(Ease e, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The halves meet: at t = 0.5 the second gives 1 - 2 * 0.25 = 0.5.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 1 - t;
            return 1 - 4 * u * u * u;
        }
        case Ease::OutBack: {
            // The usual overshoot of about 10 %.
            constexpr float c1 = 1.70158f, c3 = c1 + 1;
            // At t = 0.5, u = -0.5 and the result is already about 1.088.
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

}  // namespace eng
