#pragma once
// A small walled level for the path-finding tests: a floor 12 units wide and a wall 4 units
// high in the middle, with a 12 x 8 grid of 1-unit cells over it (origin 0, 0).
//
//   y 8 +------------------------+
//       |                        |
//     5 |          ##            |
//       |  S       ##        G   |
//     1 |##########################|   floor y 0..1, wall x 5..6, y 1..5
//       0          5 6          12

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/pathfinding/path_follower.h"
#include "engine/pathfinding/path_grid.h"
#include "engine/pathfinding/path_search.h"
#include "engine/pathfinding/path_target_setter.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "tests/support/fresh_engine.h"

namespace path_test {

constexpr int kGround = 10, kDeco = 13;
constexpr eng::Vec2 kStart{2.5f, 1.5f}, kGoal{9.5f, 1.5f};

struct Box {
    eng::Vec2 min, max;
    bool holds(eng::Vec2 p) const {
        return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y;
    }
};
constexpr Box kWall{{5, 1}, {6, 5}};

struct PathWorld : FreshEngine {
    eng::Runtime rt;
    eng::PathGrid* grid = nullptr;

    void SetUp() override {
        eng::Layers::setName(kGround, "Ground");
        eng::Layers::setName(kDeco, "Deco");
        solid({6, 0.5f}, {12, 1});
        solid({5.5f, 3}, {1, 4});
        grid = rt.create("Grid")->add<eng::PathGrid>();
        grid->object().setPosition(eng::Vec2{6, 4});
        grid->size = {12, 8};
        grid->blockingLayers = eng::Layers::mask("Ground");
    }
    eng::SceneObject* solid(eng::Vec2 center, eng::Vec2 size, int layer = kGround) {
        eng::SceneObject* o = rt.create("solid");
        o->setLayer(layer);
        o->setPosition(center);
        o->add<eng::BoxCollision>()->size = size;
        return o;
    }
    // Four walls around a point, closing it off.
    void sealAround(eng::Vec2 c) {
        solid(c + eng::Vec2{0, 1.5f}, {4, 1});
        solid(c + eng::Vec2{0, -1.5f}, {4, 1});
        solid(c + eng::Vec2{-1.5f, 0}, {1, 4});
        solid(c + eng::Vec2{1.5f, 0}, {1, 4});
    }
};

}  // namespace path_test
