/*
 * Samples applyEase at both ends, the midpoint and past the end for a table of curves, then checks
 * the overshooting one separately.
 */
#include "engine/tween/easing.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndHasItsShape) {
    struct Case {
        Ease ease;
        float half;  // value at t = 0.5
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},   {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},  {Ease::InCubic, 0.125f}, {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(applyEase(c.ease, 0), 0.f) << lpEnumNames(c.ease)[static_cast<int>(c.ease)];
        EXPECT_EQ(applyEase(c.ease, 1), 1.f) << lpEnumNames(c.ease)[static_cast<int>(c.ease)];
        EXPECT_NEAR(applyEase(c.ease, 0.5f), c.half, 1e-6f);
        EXPECT_EQ(applyEase(c.ease, 1.5f), 1.f) << "clamped";
    }
    // Both in-out curves read 0.5 at the midpoint, as Linear does, so off-centre points tell them
    // apart: 2 * 0.25^2 = 0.125 and 1 - 4 * 0.25^3 = 0.9375.
    EXPECT_NEAR(applyEase(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
    EXPECT_NEAR(applyEase(Ease::InOutCubic, 0.75f), 0.9375f, 1e-6f);
    // OutBack overshoots, then lands exactly.
    EXPECT_GT(applyEase(Ease::OutBack, 0.8f), 1.f);
    EXPECT_EQ(applyEase(Ease::OutBack, 1), 1.f);
    // Just short of the end the value must already be close to 1, so a curve that jumps to 1 only
    // at t = 1 fails here.
    EXPECT_NEAR(applyEase(Ease::OutBack, 0.999999f), 1.f, 1e-4f);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}
