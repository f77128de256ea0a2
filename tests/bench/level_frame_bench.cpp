// The densest level (the most physics bodies once built), headless: one frame of the game
// against a bare Box2D world stepping copies of the same bodies and fixtures (goal: at most
// twice the bare step), and the main thread's work per frame at the game's 60 frames a second
// including the draw list and its ordering (goal: under 1 ms).

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"
#include "game/app/game_boot.h"
#include "tests/bench/bench_goals.h"

namespace {

constexpr float kLevelStep = 0.02f;     // one physics step a frame, as the bare world steps
constexpr float kGameFrame = 1.f / 60;  // the game's frame
constexpr int kSettleFrames = 120;      // the level's start: fades, enemies waking
constexpr int kVelocityIterations = 8, kPositionIterations = 3;

struct LevelScene {
    // Found first: finding it builds every level in runtimes of their own, and the last one
    // to end would leave no current runtime behind for ours.
    int level = bench::densestLevel();
    eng::Runtime rt;
    bool ok = false;
    LevelScene() {
        eng::Log::setEcho(false);
        game::BootOptions boot;
        boot.prefsPath = ":memory:";
        game::bootGame(rt, boot);
        game::chooseLevel(level);
        ok = rt.loadSceneNow(game::kPlayScene);
        if (ok) rt.run(kSettleFrames, kGameFrame);
    }
    // False, with the benchmark marked skipped, when the level did not load.
    bool loadedOrSkip(benchmark::State& state) const {
        if (!ok) state.SkipWithError("the densest level does not load");
        return ok;
    }
    void frame(float dt) {
        rt.frame(dt);
        if (eng::Log::lines().size() > 1000) eng::Log::clear();
    }
};

// Copies of every body and fixture of a world, nothing else: no listener, no filter.
struct BareCopy {
    b2World world{b2Vec2(0, -9.81f)};
    explicit BareCopy(b2World& from) {
        world.SetGravity(from.GetGravity());
        for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
            b2BodyDef d;
            d.type = b->GetType();
            d.position = b->GetPosition();
            d.angle = b->GetAngle();
            d.linearVelocity = b->GetLinearVelocity();
            d.angularVelocity = b->GetAngularVelocity();
            d.fixedRotation = b->IsFixedRotation();
            d.bullet = b->IsBullet();
            d.gravityScale = b->GetGravityScale();
            d.linearDamping = b->GetLinearDamping();
            d.awake = b->IsAwake();
            d.enabled = b->IsEnabled();
            b2Body* copy = world.CreateBody(&d);
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                b2FixtureDef fd;
                fd.shape = f->GetShape();  // cloned by CreateFixture
                fd.density = f->GetDensity();
                fd.friction = f->GetFriction();
                fd.restitution = f->GetRestitution();
                fd.isSensor = f->IsSensor();
                fd.filter = f->GetFilterData();
                copy->CreateFixture(&fd);
            }
        }
    }
    void step() { world.Step(kLevelStep, kVelocityIterations, kPositionIterations); }
};

using LevelClock = std::chrono::steady_clock;
double microseconds(LevelClock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// `ours` and the bare step in one run, alternating, so the ratio is measured under the same
// machine load; the mean of each per iteration, in microseconds.
struct AgainstBare {
    double oursUs = 0, bareUs = 0;
};
template <class F>
AgainstBare timeAgainstBare(benchmark::State& state, BareCopy& bare, F&& ours) {
    double oursUs = 0, bareUs = 0;
    long n = 0;
    for (auto _ : state) {
        auto a = LevelClock::now();
        ours();
        auto b = LevelClock::now();
        bare.step();
        auto c = LevelClock::now();
        oursUs += microseconds(b - a);
        bareUs += microseconds(c - b);
        ++n;
    }
    state.counters["ratio"] = bareUs > 0 ? oursUs / bareUs : 0;
    return n > 0 ? AgainstBare{oursUs / n, bareUs / n} : AgainstBare{};
}

void BM_DensestLevelFrameOverBareStep(benchmark::State& state) {
    LevelScene ours;
    if (!ours.loadedOrSkip(state)) return;
    BareCopy bare(eng::PhysicsWorld::get().b2());
    AgainstBare t = timeAgainstBare(state, bare, [&] { ours.frame(kLevelStep); });
    state.SetLabel("level " + std::to_string(ours.level) + ", " +
                   std::to_string(bench::densestLevelBodies()) + " bodies");
    bench::reportGoal({"densest level's frame over a bare Box2D step", t.oursUs, t.bareUs, "us", 2,
                       "level " + std::to_string(ours.level)});
}
BENCHMARK(BM_DensestLevelFrameOverBareStep)->Unit(benchmark::kMicrosecond);

// The engine's physics layer alone (bringing bodies up to date with moved transforms, the
// step, contacts and triggers delivered) against the same bare step: the overhead the goal of
// at most twice the bare step is about, since the whole frame also runs every game component.
void BM_DensestLevelPhysicsStepOverBareStep(benchmark::State& state) {
    LevelScene ours;
    if (!ours.loadedOrSkip(state)) return;
    eng::PhysicsWorld& world = eng::PhysicsWorld::get();
    BareCopy bare(world.b2());
    AgainstBare t = timeAgainstBare(state, bare, [&] { world.physicsStep(kLevelStep); });
    bench::reportGoal({"densest level's physics step over the bare step", t.oursUs, t.bareUs, "us",
                       2, "level " + std::to_string(ours.level)});
}
BENCHMARK(BM_DensestLevelPhysicsStepOverBareStep)->Unit(benchmark::kMicrosecond);

// Everything the main thread does for a frame but the pixels: the world, the draw list, and
// its ordering and draw-call count (the null back end orders the list as a window's does).
void BM_DensestLevelMainThreadFrame(benchmark::State& state) {
    LevelScene ours;
    if (!ours.loadedOrSkip(state)) return;
    double us = 0;
    long n = 0;
    for (auto _ : state) {
        auto a = LevelClock::now();
        ours.frame(kGameFrame);
        us += microseconds(LevelClock::now() - a);
        ++n;
    }
    const eng::DrawStats& s = eng::RenderSystem::ensure().backend().lastStats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["items"] = s.items;
    bench::reportGoal(
        {"main thread per frame, densest level, drawing", us / n / 1000, 0, "ms", 1,
         std::to_string(s.drawCalls) + " draw calls, " + std::to_string(s.items) + " items"});
}
BENCHMARK(BM_DensestLevelMainThreadFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
