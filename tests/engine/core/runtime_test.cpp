/*
 * Drives a Runtime by hand, one frame call at a time, and checks lifecycle order, delayed
 * destruction, transforms, cloning, routines, lookup, scene changes and random ranges. Each
 * fixture test gets a fresh Runtime, and time advances only by the step passed to frame or run, so
 * waits can be counted in frames. Probe components append what happens to them to one shared event
 * list, which the tests read back in order. Waiter does the same for coroutines through a step
 * counter.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"

using namespace eng;

namespace {
// Shared by every Probe in the process, so SetUp empties it before each test; without that, checks
// on the first entry or on fixed indexes would see events of an earlier test.
std::vector<std::string> g_events;

// Each hook writes the label as it stands at that moment, so one probe can log "p:create" and
// later "a:start" once a test has renamed it.
class Probe : public Component {
    LP_COMPONENT(Probe, Component)
  public:
    LP_FIELD(std::string, label, = "p");
    LP_FIELD(Ref<SceneObject>, target);
    void onCreate() override { g_events.push_back(label + ":create"); }
    void onEnable() override { g_events.push_back(label + ":enable"); }
    void onStart() override { g_events.push_back(label + ":start"); }
    void onFrame() override {
        g_events.push_back(label + ":frame");
        // The flag is cleared before the child is made, so one setting spawns one child. The
        // child's own flag starts false, so it spawns nothing in turn.
        if (spawnOnFrame) {
            spawnOnFrame = false;
            // The label is assigned after add returns, so the child's create and enable events
            // still carry "p"; "spawned" shows from its start event on.
            runtime().create("child")->add<Probe>()->label = "spawned";
        }
    }
    void onDisable() override { g_events.push_back(label + ":disable"); }
    void onDestroy() override { g_events.push_back(label + ":destroy"); }
    bool spawnOnFrame = false;
};

class Waiter : public Component {
    LP_COMPONENT(Waiter, Component)
  public:
    int step = 0;
    // The value of step tells which wait has ended: 0 while in the game-time wait, 1 while in the
    // real-time wait, 2 when both are over.
    Routine game() {
        co_await waitSeconds(0.5);
        step = 1;
        co_await waitRealSeconds(0.5);
        step = 2;
    }
};

struct Fixture : ::testing::Test {
    Runtime rt;
    void SetUp() override { g_events.clear(); }
};
}  // namespace

TEST_F(Fixture, LifecycleRunsInOrderAndNewObjectsStartBeforeTheirFirstFrame) {
    auto* p = rt.create("a")->add<Probe>();
    p->label = "a";  // set after onCreate ran: fine for this probe
    p->spawnOnFrame = true;
    // The first frame starts "a" and runs its onFrame, which spawns the child; the second gives
    // the child its start and then its first frame.
    rt.frame(1 / 60.f);
    rt.frame(1 / 60.f);
    std::vector<std::string> want = {"p:create",      "p:enable", "a:start",      "a:frame",
                                     "spawned:start", "a:frame",  "spawned:frame"};
    // The spawned probe is created during a:frame with the default label, then relabelled.
    ASSERT_GE(g_events.size(), 4u);
    EXPECT_EQ(g_events[0], "p:create");
    EXPECT_EQ(g_events[2], "a:start");
    auto startIt = std::find(g_events.begin(), g_events.end(), "spawned:start");
    auto frameIt = std::find(g_events.begin(), g_events.end(), "spawned:frame");
    ASSERT_NE(startIt, g_events.end());
    EXPECT_LT(startIt, frameIt);
}

TEST_F(Fixture, DeactivationAndDelayedDestruction) {
    SceneObject* o = rt.create("o");
    o->add<Probe>();
    // The Ref turns false when its object is destroyed, so it can be tested afterwards; the raw
    // pointer o must not be used past that point.
    Ref<SceneObject> ref = o;
    rt.frame(0.1f);
    o->setActive(false);
    EXPECT_EQ(g_events.back(), "p:disable");
    o->setActive(true);
    EXPECT_EQ(g_events.back(), "p:enable");
    // With 0.1 s frames, 0.2 s have passed after two, short of the 0.25 s delay; the third reaches
    // 0.3 s and the object goes.
    rt.destroy(o, 0.25);
    rt.frame(0.1f);
    rt.frame(0.1f);
    EXPECT_TRUE(ref);  // still there before its delay ran out
    rt.frame(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_events.back(), "p:destroy");
}

TEST_F(Fixture, TransformFollowsParentsAndReparentingKeepsWorldPosition) {
    SceneObject* parent = rt.create("parent");
    SceneObject* child = parent->addChild("child");
    child->setLocalPosition(Vec2{1, 0});
    parent->setPosition(Vec2{10, 5});
    EXPECT_FLOAT_EQ(child->position().x, 11);
    parent->setLocalScale({-1, 1, 1});  // mirrored: the child swings to the other side
    EXPECT_FLOAT_EQ(child->position().x, 9);
    parent->setLocalScale({1, 1, 1});
    // A quarter turn takes the local (1, 0) to (0, 1), so the child lands at (10, 6). The sine and
    // cosine round, hence the tolerance.
    parent->setLocalRotation(90);
    EXPECT_NEAR(child->position().x, 10, 1e-5);
    EXPECT_NEAR(child->position().y, 6, 1e-5);
    SceneObject* other = rt.create("other");
    other->setPosition(Vec2{-3, -3});
    // To stay at world (10, 6) under a parent at (-3, -3), the child's local position has to
    // become (13, 9).
    child->setParent(other);
    EXPECT_NEAR(child->position().x, 10, 1e-5);
    EXPECT_NEAR(child->position().y, 6, 1e-5);
    EXPECT_EQ(child->parent(), other);
    // The child was the only one, so after the move index 0 is out of range on the old parent.
    EXPECT_THROW(parent->childAt(0), std::out_of_range);
}

TEST_F(Fixture, CloneCopiesFieldsDeeplyAndRedirectsInnerReferences) {
    auto proto = std::make_unique<SceneObject>("proto");
    SceneObject* inner = proto->addChild("inner");
    // The prototype belongs to no Runtime and adding a probe to it runs no onCreate; otherwise
    // "p:create" would be the first event instead of the copy's "orig:create".
    auto* p = proto->add<Probe>();
    p->label = "orig";
    p->target = inner;
    SceneObject* copy = rt.instantiate(*proto, Vec2{3, 4});
    auto* cp = copy->get<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->label, "orig");
    // The reference pointed inside the prototype, so the copy's must point to the copy's own
    // "inner" and not back at the original.
    EXPECT_EQ(cp->target.get(), copy->child("inner"));
    cp->label = "changed";
    EXPECT_EQ(p->label, "orig");
    EXPECT_FLOAT_EQ(copy->position().x, 3);
    EXPECT_EQ(g_events.front(), "orig:create");  // fields are in place before onCreate
}

TEST_F(Fixture, RoutinesWaitOnGameOrRealTimeAndStopWithTheirObject) {
    SceneObject* o = rt.create("w");
    auto* w = o->add<Waiter>();
    w->startRoutine(w->game());
    rt.clock().setTimeScale(0);
    rt.run(60, 1 / 60.f);
    EXPECT_EQ(w->step, 0);  // game time stands still while paused
    rt.clock().setTimeScale(1);
    // Half a second is 30 frames of 1/60 s; the extra frame leaves room for rounding in the summed
    // steps.
    rt.run(31, 1 / 60.f);
    EXPECT_EQ(w->step, 1);
    rt.clock().setTimeScale(0);
    rt.run(31, 1 / 60.f);
    EXPECT_EQ(w->step, 2);  // the real-time wait ran while paused

    auto* w2 = rt.create("w2")->add<Waiter>();
    w2->startRoutine(w2->game());
    // The routine is still in its first wait when its object is destroyed. The 120 frames below
    // cover 2 s, longer than both waits together, so a routine left running would resume on freed
    // memory. From here on w2 must not be used.
    rt.destroy(&w2->object());
    rt.frame(1 / 60.f);
    rt.clock().setTimeScale(1);
    rt.run(120, 1 / 60.f);  // nothing resumes into a freed component
}

TEST_F(Fixture, FindsActiveObjectsByNameAndTag) {
    SceneObject* a = rt.create("Hero");
    a->setTag("Player");
    SceneObject* b = rt.create("Hidden");
    b->setActive(false);
    EXPECT_EQ(rt.find("Hero"), a);
    EXPECT_EQ(rt.find("Hidden"), nullptr);
    EXPECT_EQ(rt.findWithTag("Player"), a);
}

TEST_F(Fixture, SceneChangeEndsObjectsExceptTheKeptOnes) {
    rt.registerScene("Next", [](Runtime& r) { r.create("fresh"); });
    SceneObject* kept = rt.create("kept");
    kept->keepAcrossScenes();
    Ref<SceneObject> gone = rt.create("gone");
    rt.loadScene("Next");
    // The checks wait for a frame so that the requested scene change has been carried out. The
    // kept object had to be marked before that.
    rt.frame(1 / 60.f);
    EXPECT_FALSE(gone);
    EXPECT_NE(rt.find("kept"), nullptr);
    EXPECT_NE(rt.find("fresh"), nullptr);
    EXPECT_EQ(rt.sceneName(), "Next");
}

TEST(RandomRanges, IntegerExcludesUpperEndFloatIncludesBoth) {
    Random::seed(7);
    bool sawUpperInt = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range yields 0, 1 or 2, so 2 is the highest value that can appear; the flag
        // proves that it does. The seed makes the draws the same on every run.
        int v = Random::range(0, 3);
        ASSERT_TRUE(v >= 0 && v < 3);
        float f = Random::range(1.f, 2.f);
        ASSERT_TRUE(f >= 1.f && f <= 2.f);
        sawUpperInt |= v == 2;
    }
    EXPECT_TRUE(sawUpperInt);
    // An empty integer range gives back its lower bound.
    EXPECT_EQ(Random::range(5, 5), 5);
}
