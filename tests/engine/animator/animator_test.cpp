/*
 * Checks how SpriteAnimator picks states from parameters, calls state behaviours, advances clips
 * and passes frames on. Most tests share a fixture that loads the "walker" graph, and they
 * alternate between setting parameters and running frames of 1/60 s. Behaviours write their
 * callbacks to one global list and the fixture's sink records the frames shown, so a test can
 * compare exact sequences. Since that list outlives each test, the fixture empties it during
 * set-up, and several tests empty it again after the first frame to drop the entry into the start
 * state.
 */
#include "engine/animator/animator.h"

#include <gtest/gtest.h>

#include "engine/animator/animator_classes.h"
#include "engine/animator/graph_library.h"
#include "engine/animator/state_behaviour.h"
#include "engine/core/core.h"
#include "engine/debug/state_dump.h"
#include "engine/render/sprite.h"
#include "tests/support/fresh_engine.h"

using namespace eng;

namespace {
constexpr float kDt = 1.f / 60.f;
std::vector<std::string> g_calls;

// Counts its callbacks; its own counters show that one object lives across visits.
class CountingBehaviour : public StateBehaviour {
    LP_STATE_BEHAVIOUR(CountingBehaviour)
  public:
    // "hit" is only the default; the graph can set another label for a state, as it does with
    // "run" for IsRun.
    LP_STATE_FIELD(std::string, label, = "hit");
    int enters = 0, updates = 0, exits = 0;
    void onStateEnter(SpriteAnimator&) override {
        ++enters;
        g_calls.push_back(label + ":enter");
    }
    void onStateUpdate(SpriteAnimator&) override {
        ++updates;
        g_calls.push_back(label + ":update");
    }
    void onStateExit(SpriteAnimator&) override {
        ++exits;
        g_calls.push_back(label + ":exit");
    }
};

// Switches on at once, as a wind-up state that asks for the next state does.
class ChainBehaviour : public StateBehaviour {
    LP_STATE_BEHAVIOUR(ChainBehaviour)
  public:
    // Turns its own parameter off before asking for IsRun, so IsChain no longer holds when the
    // animator looks for its next transition. Update and exit are not overridden, so this
    // behaviour never writes lines for them.
    void onStateEnter(SpriteAnimator& a) override {
        g_calls.push_back("chain:enter");
        a.setBool("IsChain", false);
        a.setBool("IsRun", true);
    }
};

// Sets a parameter from its update, as most actors' behaviours do.
class Driver : public Component {
    LP_COMPONENT(Driver, Component)
  public:
    std::function<void(SpriteAnimator&)> onFrameDo;
    // Runs the stored function in one frame only and then drops it, so later frames leave the
    // parameters alone. The object must also carry a SpriteAnimator.
    void onFrame() override {
        if (onFrameDo) onFrameDo(*get<SpriteAnimator>());
        onFrameDo = nullptr;
    }
};

struct SpriteAnimatorFixture : FreshEngine {
    Runtime rt;
    SceneObject* obj = nullptr;
    SpriteAnimator* anim = nullptr;
    std::vector<std::string> shown;

    void SetUp() override {
        registerStateBehaviour<CountingBehaviour>();
        registerStateBehaviour<ChainBehaviour>();
        g_calls.clear();
        AnimationGraphs::setDirectory(LEAPLING_SOURCE_DIR "/tests/engine/animator/fixtures");
        obj = rt.create("walker");
        anim = obj->add<SpriteAnimator>();
        anim->graph = "walker";
        // Takes the frames in place of a sprite, as "atlas:frame" strings in the order they were
        // shown.
        anim->setFrameSink([this](SceneObject&, const std::string& atlas, const std::string& f) {
            shown.push_back(atlas + ":" + f);
        });
        obj->add<Driver>();
    }
    // Looks at the first behaviour of the state only. at(0) throws if the state has none, and the
    // cast gives null for another kind, so ask only for states that start with a
    // CountingBehaviour.
    CountingBehaviour* counter(const std::string& state) {
        return dynamic_cast<CountingBehaviour*>(anim->behavioursOf(state).at(0));
    }
    // MysetParamAnim as the actors do it: the family off, then the named one on.
    void only(const std::string& name) {
        for (const char* p : {"IsIDE", "IsRun", "IsHit", "IsChain"}) anim->setBool(p, false);
        anim->setBool(name, true);
    }
};
}  // namespace

TEST_F(SpriteAnimatorFixture, BooleanReachesItsStateInTheFrameItIsSet) {
    rt.frame(kDt);
    EXPECT_EQ(anim->currentState(), "IsIDE");
    // The start state is entered and updated within the same frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"idle:enter", "idle:update"}));
    g_calls.clear();

    // Set from a component's onFrame and not from the test body, which shows that the animator
    // updates later in the same frame.
    obj->get<Driver>()->onFrameDo = [this](SpriteAnimator&) { only("IsRun"); };
    rt.frame(kDt);
    EXPECT_EQ(anim->currentState(), "IsRun");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"idle:exit", "run:enter", "run:update"}));

    // A condition against another parameter holds the state back.
    anim->setBool("IsHit", true);
    // IsRun is already on from the step before, so both parameters now hold and the animator must
    // settle on IsHit without swinging back.
    anim->setBool("IsRun", true);
    rt.frame(kDt);
    EXPECT_EQ(anim->currentState(), "IsHit");
}

TEST_F(SpriteAnimatorFixture, BehaviourObjectsAreOnePerStateAndObjectAndKeepTheirFields) {
    rt.frame(kDt);
    // Each pass spends one frame in IsRun and one in IsIDE, so three passes give IsRun three
    // enters, updates and exits on one object.
    for (int visit = 0; visit < 3; ++visit) {
        only("IsRun");
        rt.frame(kDt);
        only("IsIDE");
        rt.frame(kDt);
    }
    CountingBehaviour* run = counter("IsRun");
    EXPECT_EQ(run->label, "run");  // set from the graph
    EXPECT_EQ(run->enters, 3);
    EXPECT_EQ(run->exits, 3);
    EXPECT_EQ(run->updates, 3);
    // One entry from the first frame and three returns from IsRun.
    EXPECT_EQ(counter("IsIDE")->enters, 4);
    EXPECT_EQ(&run->animator(), anim);
    EXPECT_EQ(&run->object(), obj);

    // A second animated object has behaviours of its own.
    SceneObject* other = rt.create("other");
    auto* a2 = other->add<SpriteAnimator>();
    a2->graph = "walker";
    // No frame has run since the second animator was added, so its behaviours must exist as soon
    // as they are asked for.
    EXPECT_NE(a2->getBehaviour<CountingBehaviour>(), anim->getBehaviour<CountingBehaviour>());
    EXPECT_EQ(&a2->getBehaviour<CountingBehaviour>()->object(), other);
}

TEST_F(SpriteAnimatorFixture, ParametersSetByCallbacksSettleWithinTheFrame) {
    rt.frame(kDt);
    g_calls.clear();
    // onStateEnter of IsChain asks for IsRun: both entered in one update.
    anim->setBool("IsIDE", false);
    anim->setBool("IsChain", true);
    rt.frame(kDt);
    EXPECT_EQ(anim->currentState(), "IsRun");
    // The missing chain lines for update and exit prove nothing, as ChainBehaviour does not log
    // them. What counts is that run is entered and updated in the same frame as chain's enter.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"idle:exit", "chain:enter", "run:enter", "run:update"}));
}

TEST_F(SpriteAnimatorFixture, TriggerStaysSetUntilATransitionConsumesIt) {
    rt.frame(kDt);
    only("IsRun");
    anim->setTrigger("ATTACK");  // only IsIDE leads to Attack
    rt.run(3, kDt);
    EXPECT_EQ(anim->currentState(), "IsRun");
    EXPECT_TRUE(anim->isTriggerSet("ATTACK"));

    // Without this, idle could move on to IsRun and leave the trigger unused.
    anim->setBool("IsRun", false);
    anim->play("IsIDE");
    rt.frame(kDt);
    EXPECT_EQ(anim->currentState(), "Attack");
    EXPECT_FALSE(anim->isTriggerSet("ATTACK"));

    // Attack's clip: 2 frames at 4 fps = 0.5 s, then back to idle by exit time.
    rt.run(29, kDt);
    // 29 frames are 0.483 s and 31 are 0.517 s, one on each side of the clip's 0.5 s.
    EXPECT_EQ(anim->currentState(), "Attack");
    rt.run(2, kDt);
    EXPECT_EQ(anim->currentState(), "IsIDE");

    anim->setTrigger("ATTACK");
    // Withdrawn before a frame runs, so the update finds no trigger and idle stays.
    anim->resetTrigger("ATTACK");
    rt.frame(kDt);
    EXPECT_EQ(anim->currentState(), "IsIDE");
}

TEST_F(SpriteAnimatorFixture, NumericConditionsAllMustHold) {
    rt.frame(kDt);
    anim->setBool("IsIDE", false);
    struct Case {
        float speed;
        int type;
        bool fast;
    };
    // Speed 3 fails because of Type 0. With Type 1, 2.5 is refused and 2.6 accepted; 2.5 is exact
    // as a float, so rounding plays no part. The passing case comes last because the others expect
    // any state but Fast.
    for (Case c : {Case{3, 0, false}, Case{2.5f, 1, false}, Case{2.6f, 1, true}}) {
        anim->setFloat("Speed", c.speed);
        anim->setInteger("Type", c.type);
        rt.frame(kDt);
        EXPECT_EQ(anim->currentState() == "Fast", c.fast) << c.speed << " " << c.type;
    }
    EXPECT_FLOAT_EQ(anim->getFloat("Speed"), 2.6f);
    EXPECT_EQ(anim->getInteger("Type"), 1);
}

TEST_F(SpriteAnimatorFixture, FramesFollowTheClipAndReachTheSink) {
    rt.frame(kDt);
    EXPECT_EQ(anim->currentAtlas(), "walker");
    EXPECT_EQ(anim->currentFrame(), "walker_idle/0");  // 2 frames counted in the atlas
    rt.run(15, kDt);                                   // 0.27 s at 4 fps
    EXPECT_EQ(anim->currentFrame(), "walker_idle/1");
    // 31 frames in all make 0.517 s; at 0.25 s a frame that is index 2, which wraps to 0 in a clip
    // of two.
    rt.run(15, kDt);  // loops
    EXPECT_EQ(anim->currentFrame(), "walker_idle/0");
    // Three entries for 31 updates: the sink is called when the frame changes, not at each update.
    EXPECT_EQ(shown, (std::vector<std::string>{"walker:walker_idle/0", "walker:walker_idle/1",
                                               "walker:walker_idle/0"}));

    only("IsHit");  // not looping: stays on its last frame
    rt.run(60, kDt);
    EXPECT_EQ(anim->currentFrame(), "walker_hit/3");
    // Normalized time keeps growing after the clip has ended, even though the picture holds its
    // last frame.
    EXPECT_GT(anim->normalizedTime(), 1.9f);
}

TEST_F(SpriteAnimatorFixture, PlaySwitchesAtOnceAndCallsBackAtTheNextUpdate) {
    rt.frame(kDt);
    g_calls.clear();
    // State, frame and sink change inside the call, while the exit and enter callbacks wait for
    // the next update.
    anim->play("IsHit");
    EXPECT_EQ(anim->currentState(), "IsHit");
    EXPECT_EQ(anim->currentFrame(), "walker_hit/0");
    EXPECT_EQ(shown.back(), "walker:walker_hit/0");
    EXPECT_TRUE(g_calls.empty());
    // Stops asking for idle, so the next update can deliver the callbacks for IsHit and remain
    // there.
    anim->setBool("IsIDE", false);
    rt.frame(kDt);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"idle:exit", "hit:enter", "hit:update"}));

    // An unknown state leaves the current one in place, and asking twice logs one line.
    anim->play("NoSuchState");
    anim->play("NoSuchState");
    EXPECT_EQ(anim->currentState(), "IsHit");
    EXPECT_EQ(std::count_if(Log::lines().begin(), Log::lines().end(),
                            [](const std::string& l) {
                                return l.find("no state 'NoSuchState'") != std::string::npos;
                            }),
              1);
}

TEST_F(SpriteAnimatorFixture, UnknownOrMistypedParametersAreLoggedOnceAndIgnored) {
    anim->setBool("IsFlying", true);
    anim->setBool("IsFlying", true);
    // The value is not converted: IsRun still reads false below.
    anim->setInteger("IsRun", 1);  // a bool
    EXPECT_FALSE(anim->getBool("IsFlying"));
    EXPECT_FALSE(anim->getBool("IsRun"));
    int flying = 0, typed = 0;
    for (const std::string& l : Log::lines()) {
        // Each comparison adds 0 or 1, so the sums count the matching lines.
        flying += l.find("no parameter 'IsFlying'") != std::string::npos;
        typed += l.find("'IsRun'") != std::string::npos && l.find("not a int") != std::string::npos;
    }
    EXPECT_EQ(flying, 1);
    EXPECT_EQ(typed, 1);
}

TEST_F(SpriteAnimatorFixture, StandsStillAtTimeScaleZero) {
    rt.frame(kDt);
    rt.clock().setTimeScale(0);
    g_calls.clear();
    // Set while time stands still. The transition is held back too, not just the clip, but the
    // parameter keeps its value.
    only("IsRun");
    rt.run(30, kDt);
    EXPECT_EQ(anim->currentState(), "IsIDE");
    EXPECT_TRUE(g_calls.empty());
    // Still the one step from the first frame, after 30 more at scale zero.
    EXPECT_FLOAT_EQ(anim->stateTime(), kDt);

    anim->unscaledTime = true;  // interface animators run while paused
    rt.frame(kDt);
    // The request made during the pause is taken as soon as the animator follows unscaled time.
    EXPECT_EQ(anim->currentState(), "IsRun");
}

// Both transitions hold while Go is on, so A leads to B and B back to A without end. The update
// has to give up by itself, or rt.run would not return.
TEST(SpriteAnimatorLoop, AGraphThatNeverSettlesIsCutOffAndLogged) {
    Runtime rt;
    // This test does not use the fixture, so it empties the shared log itself before counting
    // lines.
    Log::clear();
    std::vector<std::string> errors;
    auto g = parseAnimationGraph(R"({
        "parameters": {"Go": "bool"},
        "states": {"A": {}, "B": {}},
        "transitions": [{"from": "A", "to": "B", "when": "Go"},
                        {"from": "B", "to": "A", "when": "Go"}]})",
                                 "pingpong", nullptr, errors);
    ASSERT_TRUE(g);
    EXPECT_TRUE(errors.empty());
    auto* a = rt.create("x")->add<SpriteAnimator>();
    a->setGraph(g);
    a->setBool("Go", true);
    rt.run(3, kDt);
    // Three frames run into the same loop, yet it is logged once.
    EXPECT_EQ(std::count_if(Log::lines().begin(), Log::lines().end(),
                            [](const std::string& l) {
                                return l.find("more than 8 times") != std::string::npos;
                            }),
              1);
}

TEST_F(SpriteAnimatorFixture, DumpShowsStateAndParametersAndFramesReachTheSprite) {
    // Adds the "animator" section that is read from the dump below.
    addAnimatorDump();
    only("IsRun");
    anim->setInteger("Type", 2);
    // Still set after the frame, because the animator ends up in IsRun and the way to Attack is
    // not taken.
    anim->setTrigger("ATTACK");
    rt.frame(kDt);
    nlohmann::json j = StateDump::object(*obj)["animator"];
    EXPECT_EQ(j["graph"], "walker");
    EXPECT_EQ(j["state"], "IsRun");
    EXPECT_EQ(j["frame"], "walker_run/0");
    EXPECT_EQ(j["parameters"]["IsRun"], true);
    EXPECT_EQ(j["parameters"]["IsIDE"], false);
    EXPECT_EQ(j["parameters"]["Type"], 2);
    EXPECT_EQ(j["parameters"]["ATTACK"], true);

    // Without a sink of its own the animator shows its frames on the object's sprite.
    SceneObject* other = rt.create("sprite");
    auto* sprite = other->add<Sprite>();
    auto* a2 = other->add<SpriteAnimator>();
    a2->graph = "walker";
    // No frame runs after this, so the sprite must get its atlas and frame from play itself.
    a2->play("IsHit");
    EXPECT_EQ(sprite->atlas, "walker");
    EXPECT_EQ(sprite->frame, "walker_hit/0");
}

// A graph is named from content: a name that climbs out of the content folder (even back to
// a real graph) or an absolute one is refused with one line, and nothing is read.
TEST_F(SpriteAnimatorFixture, GraphNamesOutsideTheContentFolderAreRefused) {
    // Shows that the graph loads under its plain name, so the refusals below come from how the
    // name is written.
    ASSERT_TRUE(AnimationGraphs::get("walker"));
    // The last name spells its ".." with backslashes, which a check that splits on forward slashes
    // alone would miss.
    const std::string outside[] = {
        "../../fixtures/animators/walker",
        LEAPLING_SOURCE_DIR "/tests/engine/animator/fixtures/animators/walker",
        "animators\\..\\walker",
    };
    for (const std::string& name : outside) {
        // Emptied for each name, so the line found below belongs to this attempt.
        Log::clear();
        EXPECT_EQ(AnimationGraphs::get(name), nullptr) << name;
        EXPECT_TRUE(
            Log::contains("animator graph '" + name + "': not a name inside the content folder"))
            << name << testing::PrintToString(Log::lines());
    }
}
