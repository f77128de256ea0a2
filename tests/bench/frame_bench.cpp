// One frame of a dense scene (200 bodies: walkers moved through their transform, trigger
// areas, static ground) against a bare Box2D world stepping the same bodies. The counter
// "ratio" is our frame's cost over the bare step's; the goal is at most 2.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>

#include "engine/core/core.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace {

// Walkers and triggers make up the 200 bodies; the ground comes on top. Both scenes build from
// these counts, so they stay comparable.
constexpr int kWalkers = 160;
constexpr int kTriggers = 40;
constexpr float kStep = 0.02f;  // one physics step per frame

// Walks back and forth by moving its transform, as patrolling enemies do.
class BenchWalker : public eng::Component {
    LP_COMPONENT(BenchWalker, eng::Component)
  public:
    float dir = 1;
    void onPhysicsStep() override {
        auto& o = object();
        eng::Vec2 p = o.position2();
        // The turn takes effect in the same step: at 60.03 the direction flips and the walker
        // moves to 59.98, back inside, so it does not flip again on the next step.
        if (p.x > 60 || p.x < 0) dir = -dir;
        o.setPosition(eng::Vec2{p.x + dir * 0.05f, p.y});
    }
};

// The measured side. Positions, sizes and settling time must match BareScene, or the ratio
// compares different work.
struct EngineScene {
    std::unique_ptr<eng::Runtime> rt = std::make_unique<eng::Runtime>();
    EngineScene() {
        eng::PhysicsWorld::get();
        auto* ground = rt->create("Ground");
        ground->setPosition(eng::Vec2{30, -0.5f});
        ground->add<eng::BoxCollision>()->size = {80, 1};
        for (int i = 0; i < kWalkers; ++i) {
            auto* w = rt->create("Walker");
            // Rows of 60, 60 and 40 walkers: number 60 starts at x 0, y 1.7. Spacing of 1 across
            // and 1.2 up keeps the 0.8 boxes apart at the start.
            w->setPosition(eng::Vec2{float(i % 60), 0.5f + float(i / 60) * 1.2f});
            w->add<eng::PhysicsBody>();
            w->add<eng::BoxCollision>()->size = {0.8f, 0.8f};
            w->add<BenchWalker>();
        }
        for (int i = 0; i < kTriggers; ++i) {
            auto* t = rt->create("Area");
            t->setPosition(eng::Vec2{float(i) * 1.5f, 1.5f});
            auto* c = t->add<eng::BoxCollision>();
            c->size = {1, 3};
            c->isTrigger = true;
        }
        // 50 frames of 0.02 s make one second, run before timing so that the first contacts are
        // not measured.
        rt->run(50, kStep);  // settle
    }
    void frame() { rt->frame(kStep); }
};

// The same scene built straight on Box2D, with the walkers' directions kept in `dirs`, index for
// index with `walkers`.
struct BareScene {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> walkers;
    std::vector<float> dirs;
    BareScene() {
        b2BodyDef gd;
        gd.position.Set(30, -0.5f);
        b2PolygonShape gs;
        // Box2D takes half sizes: 40 by 0.5 here is the 80 by 1 ground of EngineScene. The walkers
        // and triggers below are halved likewise.
        gs.SetAsBox(40, 0.5f);
        world.CreateBody(&gd)->CreateFixture(&gs, 0);
        for (int i = 0; i < kWalkers; ++i) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            d.fixedRotation = true;
            d.position.Set(float(i % 60), 0.5f + float(i / 60) * 1.2f);
            b2Body* b = world.CreateBody(&d);
            b2PolygonShape s;
            s.SetAsBox(0.4f, 0.4f);
            b->CreateFixture(&s, 1);
            walkers.push_back(b);
            dirs.push_back(1);
        }
        for (int i = 0; i < kTriggers; ++i) {
            // The type is left at Box2D's default, static, so the areas stay put.
            b2BodyDef d;
            d.position.Set(float(i) * 1.5f, 1.5f);
            b2PolygonShape s;
            s.SetAsBox(0.5f, 1.5f);
            b2FixtureDef f;
            f.shape = &s;
            f.isSensor = true;
            world.CreateBody(&d)->CreateFixture(&f);
        }
        // As many steps as EngineScene settles for, so both sides start timing at the same point
        // of the walk.
        for (int i = 0; i < 50; ++i) step();
    }
    void step() {
        // Does BenchWalker's work by hand. It belongs to the timed step, so the baseline pays for
        // moving the walkers too.
        for (size_t i = 0; i < walkers.size(); ++i) {
            b2Vec2 p = walkers[i]->GetPosition();
            if (p.x > 60 || p.x < 0) dirs[i] = -dirs[i];
            walkers[i]->SetTransform(b2Vec2(p.x + dirs[i] * 0.05f, p.y), 0);
        }
        world.Step(kStep, 8, 3);
    }
};

void BM_DenseSceneFrame(benchmark::State& state) {
    // Built and settled outside the loop, so only the frames are timed.
    EngineScene scene;
    for (auto _ : state) scene.frame();
}
BENCHMARK(BM_DenseSceneFrame)->Unit(benchmark::kMicrosecond);

void BM_BareBox2DStep(benchmark::State& state) {
    BareScene scene;
    for (auto _ : state) scene.step();
}
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMicrosecond);

// Both in one run, alternating, so the ratio is measured under the same machine load.
void BM_FrameOverBareStepRatio(benchmark::State& state) {
    EngineScene ours;
    BareScene bare;
    using clock = std::chrono::steady_clock;
    double oursNs = 0, bareNs = 0;
    for (auto _ : state) {
        auto a = clock::now();
        ours.frame();
        // One reading ends our frame and starts the bare step, so nothing falls between the two.
        auto b = clock::now();
        bare.step();
        auto c = clock::now();
        oursNs += std::chrono::duration<double, std::nano>(b - a).count();
        bareNs += std::chrono::duration<double, std::nano>(c - b).count();
    }
    // A ratio of the summed times, not a mean of ratios: 30 ms against 20 ms in total gives 1.5.
    state.counters["ratio"] = bareNs > 0 ? oursNs / bareNs : 0;
}
BENCHMARK(BM_FrameOverBareStepRatio)->Unit(benchmark::kMicrosecond);

}  // namespace
