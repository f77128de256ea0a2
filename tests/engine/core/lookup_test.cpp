// Kept component lookups must answer as a fresh search would after every change, and the
// per-frame lists must call the same components in the same order as walking every one.

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/scene_lookup.h"

using namespace eng;

namespace {
std::vector<std::string> g_calls;

struct Service {
    virtual ~Service() = default;
    virtual int id() const = 0;
};

class Plain : public Component {
    LP_COMPONENT(Plain, Component)
};

class Provider : public Component, public Service {
    LP_COMPONENT(Provider, Component)
  public:
    int id() const override { return number; }
    int number = 0;
};

class Ticker : public Component {
    LP_COMPONENT(Ticker, Component)
  public:
    std::string label = "t";
    std::function<void()> once;  // run in the next onFrame, then dropped
    void onFrame() override {
        g_calls.push_back(label);
        if (auto fn = std::exchange(once, nullptr)) fn();
    }
};

// Has work in the late frame only: it must still get it after its empty onFrame is dropped.
class LateOnly : public Component {
    LP_COMPONENT(LateOnly, Component)
  public:
    void onLateFrame() override { g_calls.push_back("late"); }
};

struct Lookups : ::testing::Test {
    Runtime rt;
    void SetUp() override { g_calls.clear(); }
    std::vector<std::string> frame() {
        g_calls.clear();
        rt.frame(1 / 60.f);
        return g_calls;
    }
};
}  // namespace

TEST_F(Lookups, KeptAnswersFollowAddAndDestroyOnTheObject) {
    SceneObject* o = rt.create("o");
    EXPECT_EQ(o->get<Provider>(), nullptr);  // a kept miss...
    auto* first = o->add<Provider>();
    EXPECT_EQ(o->get<Provider>(), first);  // ...is forgotten when a component joins
    EXPECT_EQ(o->get<Service>(), first);   // an interface finds the same component
    auto* second = o->add<Provider>();
    EXPECT_EQ(o->getAll<Provider>(), (std::vector<Provider*>{first, second}));

    o->add<Ticker>();
    rt.destroy(first);
    rt.frame(1 / 60.f);
    EXPECT_EQ(o->get<Provider>(), second);
    EXPECT_EQ(o->getAll<Service>(), (std::vector<Service*>{second}));
    rt.destroy(second);
    rt.frame(1 / 60.f);
    EXPECT_EQ(o->get<Provider>(), nullptr);
    EXPECT_TRUE(o->getAll<Provider>().empty());
    EXPECT_NE(o->get<Ticker>(), nullptr);
}

TEST_F(Lookups, AComponentEndingWithItsObjectIsGoneForTheOthersOnDestroy) {
    // Each component's onDestroy runs in turn; the ones already ended must not be found.
    SceneObject* o = rt.create("o");
    o->add<Provider>();
    struct Asker : Component {
        Provider** seen;
        explicit Asker(Provider** s) : seen(s) {}
        void onDestroy() override { *seen = object().get<Provider>(); }
    };
    Provider* seen = reinterpret_cast<Provider*>(1);
    o->add<Asker>(&seen);
    ASSERT_NE(o->get<Provider>(), nullptr);
    rt.destroy(o);
    rt.frame(1 / 60.f);
    EXPECT_EQ(seen, nullptr);
}

TEST_F(Lookups, ParentSearchAndSceneSearchFollowReparentingAndActivity) {
    SceneObject* a = rt.create("a");
    SceneObject* b = rt.create("b");
    auto* pa = a->add<Provider>();
    pa->number = 1;
    auto* pb = b->add<Provider>();
    pb->number = 2;
    SceneObject* child = a->addChild("child");
    SceneObject* grandchild = child->addChild("grandchild");
    EXPECT_EQ(grandchild->getInParent<Service>(), pa);
    child->setParent(b);
    EXPECT_EQ(grandchild->getInParent<Service>(), pb);

    auto* deep = grandchild->add<Provider>();
    deep->number = 3;
    EXPECT_EQ(rt.findComponents<Provider>(), (std::vector<Provider*>{pa, pb, deep}));
    b->setActive(false);  // hides b and the moved subtree from a scene search
    EXPECT_FALSE(grandchild->activeInHierarchy());
    EXPECT_EQ(rt.findComponents<Provider>(), (std::vector<Provider*>{pa}));
    child->setParent(a);  // back under an active parent: visible again
    EXPECT_TRUE(grandchild->activeInHierarchy());
    EXPECT_EQ(rt.findComponents<Provider>(), (std::vector<Provider*>{pa, deep}));
    SceneObject* loose = rt.create("loose");  // a root moved under the inactive object
    EXPECT_TRUE(loose->activeInHierarchy());
    loose->setParent(b);
    EXPECT_FALSE(loose->activeInHierarchy());
}

TEST_F(Lookups, SceneLookupFindsTheFirstActiveAndEnabledAndMovesOnWhenItStops) {
    SceneLookup<Service> lookup;
    EXPECT_EQ(lookup.find(), nullptr);
    auto* first = rt.create("first")->add<Provider>();
    first->number = 1;
    auto* second = rt.create("second")->add<Provider>();
    second->number = 2;
    ASSERT_NE(lookup.find(), nullptr);
    EXPECT_EQ(lookup.find()->id(), 1);

    struct Case {
        const char* what;
        std::function<void()> change;
        int want;  // 0: none found
    };
    std::vector<Case> cases = {
        {"first disabled", [&] { first->setEnabled(false); }, 2},
        {"first enabled again: the kept find stays", [&] { first->setEnabled(true); }, 2},
        {"second's object inactive", [&] { second->object().setActive(false); }, 1},
        {"first ended", [&] { rt.destroy(first), rt.frame(1 / 60.f); }, 0},
        {"second's object active again", [&] { second->object().setActive(true); }, 2},
    };
    for (const Case& c : cases) {
        c.change();
        Service* s = lookup.find();
        EXPECT_EQ(s ? s->id() : 0, c.want) << c.what;
    }
}

TEST_F(Lookups, PerFrameHooksKeepCreationOrderThroughJoinsLeavesAndSwitches) {
    auto add = [&](const char* label) {
        auto* t = rt.create(label)->add<Ticker>();
        t->label = label;
        return t;
    };
    auto* a = add("a");
    rt.create("plain")->add<Plain>();  // nothing to do each frame: dropped, no one else is
    auto* late = rt.create("late")->add<LateOnly>();
    auto* b = add("b");
    auto* c = add("c");
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "b", "c", "late"}));

    // b spawns d during the frame: d starts before its first onFrame, the next frame.
    b->once = [&] { add("d"); };
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "b", "c", "late"}));
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "b", "c", "d", "late"}));

    // Disabled and inactive members skip frames and come back in their old place.
    a->setEnabled(false);
    c->object().setActive(false);
    EXPECT_EQ(frame(), (std::vector<std::string>{"b", "d", "late"}));
    a->setEnabled(true);
    c->object().setActive(true);
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "b", "c", "d", "late"}));

    // Ended mid-frame (by an earlier member): still called this frame, gone the next.
    a->once = [&] {
        rt.destroy(c);
        rt.destroy(&late->object());
    };
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "b", "c", "d", "late"}));
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "b", "d"}));
}

TEST_F(Lookups, KeptWorldPosesFollowEveryAncestorAfterUnrelatedMoves) {
    SceneObject* grand = rt.create("grand");
    SceneObject* parent = grand->addChild("parent");
    SceneObject* child = parent->addChild("child");
    SceneObject* other = rt.create("other");
    child->setLocalPosition(Vec2{1, 0});
    parent->setLocalPosition(Vec2{0, 2});
    auto near = [](Vec2 a, Vec2 b) { return (a - b).length() < 1e-4f; };

    EXPECT_TRUE(near(child->position2(), {1, 2}));
    other->setPosition(Vec2{7, 7});  // a move elsewhere: the chain is checked, not changed
    EXPECT_TRUE(near(child->position2(), {1, 2}));
    grand->setPosition(Vec2{5, 0});  // two levels up
    EXPECT_TRUE(near(child->position2(), {6, 2}));
    parent->setLocalRotation(90);  // the child swings about its parent
    EXPECT_TRUE(near(child->position2(), {5, 3}));
    EXPECT_FLOAT_EQ(child->rotation(), 90);
    grand->setLocalScale({2, 2, 1});
    EXPECT_TRUE(near(child->position2(), {5, 6}));

    child->setParent(other);  // keeps its world pose, then follows its new parent
    EXPECT_TRUE(near(child->position2(), {5, 6}));
    other->translate({1, 0});
    EXPECT_TRUE(near(child->position2(), {6, 6}));
    grand->setPosition(Vec2{0, 0});
    EXPECT_TRUE(near(child->position2(), {6, 6}));
}

TEST_F(Lookups, KeptSceneSearchesAreFreshAfterEveryKindOfChange) {
    auto ids = [&] {
        std::vector<int> out;
        for (Provider* p : rt.findComponents<Provider>()) out.push_back(p->number);
        EXPECT_EQ(rt.findComponent<Provider>(),
                  out.empty() ? nullptr : rt.findComponents<Provider>()[0]);
        return out;
    };
    auto provide = [](SceneObject* o, int number) {
        o->add<Provider>()->number = number;
        return o;
    };
    SceneObject* a = provide(rt.create("a"), 1);
    SceneObject* b = rt.create("b");
    auto aside = std::make_unique<SceneObject>("aside");  // made before the searches below
    provide(aside.get(), 5);
    SceneObject* detached = nullptr;
    rt.registerScene("empty", [](Runtime&) {});
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<int> want;
    };
    std::vector<Case> cases = {
        {"a component joins an object in the scene", [&] { provide(b, 2); }, {1, 2}},
        {"a child joins", [&] { provide(a->addChild("a1"), 3); }, {1, 3, 2}},
        {"a new root", [&] { provide(rt.create("c"), 4); }, {1, 3, 2, 4}},
        {"a component ends", [&] { rt.destroy(b->get<Provider>()), rt.frame(0.1f); }, {1, 3, 4}},
        {"an object ends", [&] { rt.destroy(a->child("a1")), rt.frame(0.1f); }, {1, 4}},
        {"a tree made aside is adopted", [&] { detached = rt.adopt(std::move(aside)); }, {1, 4, 5}},
        {"a root moves under another root", [&] { a->setParent(detached); }, {4, 5, 1}},
        {"the scene changes", [&] { rt.loadSceneNow("empty"); }, {}},
    };
    EXPECT_EQ(ids(), (std::vector<int>{1}));
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(ids(), c.want) << c.what;
    }
}
