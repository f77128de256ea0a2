#pragma once
// The hero for tests of the modules below the hero's: a component that is the HeroView, its
// state in plain members, the requests it gets recorded. It becomes the running level's hero
// when it wakes.

#include <vector>

#include "engine/core/core.h"
#include "game/roles/HeroView.h"

class HeroStandIn : public eng::Component, public HeroView {
    LP_COMPONENT(HeroStandIn, eng::Component)
  public:
    bool dead = false, invulnerable = false, facingRight = true, grounded = false, star = false,
         levelEnded = false;
    int shots = 0;
    float moveInput = 0, speed = 10;
    eng::PhysicsBody* heroBody = nullptr;  // set by the test when the view should have one

    int revivals = 0, bounces = 0, hurts = 0;
    std::vector<ITEM_TYPE> taken;

    void onCreate() override { HeroView::setCurrent(this); }

    bool isDead() const override { return dead; }
    bool isInvulnerable() const override { return invulnerable; }
    bool facesRight() const override { return facingRight; }
    bool standsOnGround() const override { return grounded; }
    bool starPowerRuns() const override { return star; }
    bool levelOver() const override { return levelEnded; }
    int shotsLeft() const override { return shots; }
    eng::Vec2 heroPosition() const override { return object().position2(); }
    eng::Vec2 feetPosition() const override { return object().position2(); }
    float steerInput() const override { return moveInput; }
    float runSpeed() const override { return speed; }
    eng::PhysicsBody* body() const override { return heroBody; }
    void revive() override { ++revivals; }
    void takeItem(ITEM_TYPE kind) override { taken.push_back(kind); }
    void bounceOffEnemy() override { ++bounces; }
    void hurt() override { ++hurts; }
};
