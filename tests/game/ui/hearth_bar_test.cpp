/*
 * Builds the bar from its recipe, then feeds it health values and checks that only the fill's
 * horizontal scale follows them.
 */
#include "game/ui/HearthBar.h"
#include "tests/game/ui/ingame_fixture.h"

namespace {

TEST_F(InGameTest, HealthBarFillFollowsTheHealthFraction) {
    std::string error;
    eng::SceneObject* proto = eng::Recipes::prototype("HearthBar", &error);
    ASSERT_TRUE(proto) << error;
    eng::SceneObject* bar = rt->instantiate(*proto);
    rt->frame(kDt);
    HearthBar* hb = bar->get<HearthBar>();
    ASSERT_EQ(HearthBar::instance.get(), hb);
    eng::SceneObject* fill = bar->find("Force");
    ASSERT_EQ(hb->SPRITE_FORCE.get(), fill->get<eng::Sprite>());

    struct Case {
        float max, health, width;
    };
    // Width is health over max, so 13 of 20 gives 0.65; negative health stops at 0, and a zero max
    // must also give 0.
    for (Case c : {Case{10, 5, 0.5f}, Case{10, 10, 1}, Case{10, 0, 0}, Case{20, 13, 0.65f},
                   Case{10, -2, 0}, Case{0, 0, 0}}) {
        hb->UpdateHearth(c.max, c.health);
        EXPECT_FLOAT_EQ(fill->localScale().x, c.width) << c.max << " " << c.health;
        EXPECT_FLOAT_EQ(fill->localScale().y, 1);
    }
}

}  // namespace
