// Recipes and maps from a broken or hostile content folder: each fault is one line naming
// file, object and field, and nothing throws, overflows the stack or reaches Box2D.
#include <gtest/gtest.h>

#include "engine/levels/map_builder.h"
#include "engine/levels/recipe.h"
#include "engine/render/atlas.h"
#include "engine/scenes/scene_file.h"
#include "level_test_root.h"

namespace {

// Builds a recipe whose objects are nested depth levels below the root: depth 2 gives
// {"children":[{"children":[{}]}]}.
std::string nestedChildren(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += R"({"children":[)";
    s += "{}";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s;
}

// Builds a recipe with count children that all refer to the same other recipe, so a short file can
// stand for many objects.
std::string wide(const std::string& recipe, int count) {
    std::string s = R"({"children":[)";
    for (int i = 0; i < count; ++i) s += (i ? "," : "") + (R"({"recipe":")" + recipe + "\"}");
    return s + "]}";
}

TEST(ContentLimits, BrokenRecipesGiveOneLineErrors) {
    level_test::ContentRoot root;
    root.write("recipes/Leaf.json", R"({"name":"Leaf"})");
    // Mid stands for 201 objects, itself and 200 leaves. The case that uses it 200 times would
    // need 40201, past the limit of 20000, although both files are small.
    root.write("recipes/Mid.json", wide("Leaf", 200));
    // A field value 100000 arrays deep. The depth limit has to stop it while reading, since a
    // parser or destructor that recurses once per level could run out of stack.
    std::string deepJson = R"({"components":[{"class":"BoxCollision","fields":{"size":)";
    for (int i = 0; i < 100000; ++i) deepJson += "[";
    for (int i = 0; i < 100000; ++i) deepJson += "]";
    deepJson += "}}]}";
    struct Case {
        std::string text, expected;
    };
    // Numbers such as 1e300 and 1e39 are valid JSON but too large for a float, so they must be
    // refused and not turned into infinity. The 20 nested children make only 41 levels of JSON,
    // under the limit of 64, so it is the object depth of 16 that answers.
    const Case cases[] = {
        {R"({"children":[{"recipe":5}]})", "recipe: expected a recipe name"},
        {R"({"children":[{"recipe":"Leaf","rotation":"left"}]})", "rotation: expected a number"},
        {R"({"rotation":1e300})", "rotation: expected a number"},
        {R"({"layer":99})", "layer: unknown layer 99"},
        {R"({"layer":-1})", "layer: unknown layer -1"},
        {R"({"position":[1e300,0]})", "position: expected a vector"},
        {nestedChildren(20), "children: nested deeper than 16"},
        {deepJson, "nested deeper than 64"},
        {wide("Mid", 200), "more than 20000 objects"},
        {R"({"components":[{"class":"PhysicsBody","fields":{"mass":1e39}}]})",
         "PhysicsBody.mass: expected a number in range"},
    };
    for (const Case& c : cases) {
        // Each case writes a new Bad.json under the same name, so recipes loaded for the case
        // before are dropped first.
        eng::Recipes::clear();
        root.write("recipes/Bad.json", c.text);
        std::string err;
        eng::SceneObject* proto = nullptr;
        ASSERT_NO_THROW(proto = eng::Recipes::prototype("Bad", &err));
        EXPECT_EQ(proto, nullptr) << c.expected;
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
        // The message must name the file and stay on one line, so that a log or a checker can show
        // each fault as one entry.
        EXPECT_NE(err.find("recipes/Bad.json: "), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), std::string::npos);
    }
    eng::Recipes::clear();
}

// Values Box2D would assert on are content faults: the checker reports them, and building
// the level refuses them the same way.
TEST(ContentLimits, PhysicsValuesBox2DCannotTakeAreFaults) {
    // These recipes are well-formed, and so is each map that uses them; the faults lie only in
    // values that physics cannot work with. The gravity scale of 3e38 still fits a float, so it
    // takes a range check to catch it.
    level_test::ContentRoot root;
    root.write("recipes/Floaty.json",
               R"({"components":[{"class":"PhysicsBody","fields":{"gravityScale":3e38}},
                                 {"class":"BoxCollision"}]})");
    root.write("recipes/Pinch.json",
               R"({"components":[{"class":"PolygonCollision",
                                  "fields":{"points":[[0,0],[0,0],[1,1]]}}]})");
    root.write("recipes/Flat.json",
               R"({"components":[{"class":"PolygonCollision",
                                  "fields":{"points":[[0,0],[1,1],[2,2]]}}]})");
    root.write("recipes/Inverted.json",
               R"({"components":[{"class":"BoxCollision","fields":{"size":[-1,1]}}]})");
    // The circle itself has default values; the fault comes from the object's scale, which would
    // stretch it.
    root.write("recipes/Stretched.json",
               R"({"scale":[1e30,1],"components":[{"class":"CircleCollision"}]})");
    root.write("recipes/Leaf.json", R"({"name":"Leaf"})");
    // Writes one map object as JSON. Its type is the name of the recipe to place, and the rotation
    // is passed as text so that a case can give a number like 1e30 exactly as written.
    auto object = [](const std::string& cls, const std::string& rotation = "0") {
        return R"({"id":1,"name":"o1","type":")" + cls +
               R"(","x":16,"y":16,"width":0,"height":0,"point":true,"rotation":)" + rotation +
               R"(,"visible":true})";
    };
    struct Case {
        std::string object, expected;
    };
    // Pinch also encloses no area, but only the coinciding points may be reported, since each case
    // expects exactly one fault.
    const Case cases[] = {
        {object("Floaty"), "object 1 'o1': PhysicsBody: gravityScale: 3e+38 is outside"},
        {object("Pinch"), "object 1 'o1': PolygonCollision: points: points 0 and 1 coincide"},
        {object("Flat"), "PolygonCollision: points: the points enclose no area"},
        {object("Inverted"), "BoxCollision: size: a size must not be negative"},
        {object("Stretched"), "CircleCollision: scale: 1e+30 is outside"},
        {object("Leaf", "1e30"), "object 1 'o1': rotation: 1e+30 is outside"},
    };
    for (const Case& c : cases) {
        eng::Recipes::clear();
        auto map = root.map(c.object);
        // The map has to load first, so the fault below is known to come from the check and not
        // from reading the file.
        ASSERT_TRUE(map) << map.error();
        std::vector<std::string> faults;
        ASSERT_NO_THROW(faults = eng::MapBuilder::check(map.value()));
        ASSERT_EQ(faults.size(), 1u) << c.expected << testing::PrintToString(faults);
        EXPECT_NE(faults[0].find(c.expected), std::string::npos) << faults[0];
        // Building must refuse what the checker reports, so a level that was never checked cannot
        // bring these values into the physics world.
        auto built = eng::MapBuilder::build(map.value(), "level");
        EXPECT_FALSE(built) << c.expected;
    }
    eng::Recipes::clear();
}

// An atlas frame of the wrong type is skipped with one line; the good frames stay.
TEST(ContentLimits, AtlasFramesOfTheWrongTypeAreSkipped) {
    struct Case {
        std::string frame, expected;
    };
    // The first three are not integers of a usable size: a text, a fraction and a number far too
    // large. The last is a proper integer, refused by the range check with a different message.
    const Case cases[] = {
        {R"({"x":"left","y":0,"w":8,"h":8})", "frame 'bad': field x: expected an integer"},
        {R"({"x":0,"y":0,"w":8.5,"h":8})", "frame 'bad': field w: expected an integer"},
        {R"({"x":0,"y":0,"w":8,"h":1e300})", "frame 'bad': field h: expected an integer"},
        {R"({"x":0,"y":0,"w":8,"h":99999999})", "frame 'bad': field h: 99999999 is outside"},
    };
    for (const Case& c : cases) {
        // The checks search the whole log, so lines from the case before must be gone.
        eng::Log::clear();
        std::unique_ptr<eng::Atlas> atlas;
        ASSERT_NO_THROW(
            atlas = eng::Atlases::parse(
                "a", R"({"frames":{"good":{"w":4,"h":4,"pivot":[1e300,0]},"bad":)" + c.frame + "}}",
                "."));
        ASSERT_TRUE(atlas);
        EXPECT_TRUE(eng::Log::contains("atlas 'a': " + c.expected))
            << testing::PrintToString(eng::Log::lines());
        // The bad frame is left out altogether, so a lookup finds nothing instead of a half-filled
        // frame.
        EXPECT_EQ(atlas->frames.count("bad"), 0u);
        ASSERT_EQ(atlas->frames.count("good"), 1u);
        EXPECT_EQ(atlas->frames.at("good").pivot.x, 0.5f);  // a pivot it cannot hold is left
    }
    eng::Log::clear();
    // An image path or an atlas name that climbs out of the content folder is refused with a log
    // line.
    eng::Atlases::parse("b", R"({"image":"../../../etc/hostname","frames":{}})", ".");
    EXPECT_TRUE(eng::Log::contains("atlas 'b': field image: '../../../etc/hostname' is outside"));
    EXPECT_EQ(eng::Atlases::get("../../outside"), nullptr);
    EXPECT_TRUE(eng::Log::contains("atlas '../../outside': not a name inside the content folder"));
    // 100000 nested arrays meet the same depth limit of 64 as in recipes.
    eng::Atlases::parse(
        "c", R"({"frames":)" + std::string(100000, '[') + std::string(100000, ']') + "}", ".");
    EXPECT_TRUE(eng::Log::contains("atlas 'c': nested deeper than 64"));
}

// A scene entry of the wrong type is skipped with one line; the entries after it are built.
TEST(ContentLimits, BadSceneEntriesAreSkippedWithOneLine) {
    level_test::ContentRoot root;
    root.write("recipes/Leaf.json", R"({"name":"Leaf"})");
    struct Case {
        std::string entry, expected;
    };
    // 1e300 does not fit a float and 3e38 does, yet both are refused as positions. The last entry
    // is not an object at all, so it has neither of the keys an entry needs.
    const Case cases[] = {
        {R"({"recipe":"Leaf","name":5})", "objects[0]: name: expected a text, got 5"},
        {R"({"recipe":"Leaf","position":"here"})", "objects[0]: position: expected [x, y]"},
        {R"({"recipe":"Leaf","position":[1e300,0]})", "objects[0]: position: expected [x, y]"},
        {R"({"recipe":"Leaf","position":[3e38,0]})", "objects[0]: position: expected [x, y]"},
        {R"(7)", "objects[0]: an entry needs \"recipe\" or \"map\""},
    };
    for (const Case& c : cases) {
        eng::Log::clear();
        // A new Runtime for each case, so "After" can only be found if this case's scene built it.
        eng::Runtime rt;
        // The faulty entry comes first and a good one follows, which shows that building goes on
        // past the fault. The message counts entries from 0, hence objects[0].
        root.write("scenes/Bad.json",
                   R"({"objects":[)" + c.entry + R"(,{"recipe":"Leaf","name":"After"}]})");
        ASSERT_NO_THROW(eng::SceneFiles::build(rt, "Bad"));
        EXPECT_TRUE(eng::Log::contains("scenes/Bad.json: " + c.expected))
            << c.expected << testing::PrintToString(eng::Log::lines());
        EXPECT_NE(rt.find("After"), nullptr) << c.expected;
    }
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    root.write("scenes/Deep.json", R"({"objects":[)" + deep + "]}");
    eng::Runtime rt;
    // Too deep a nesting fails the whole file and build returns false, whereas a bad entry costs
    // only itself.
    EXPECT_FALSE(eng::SceneFiles::build(rt, "Deep"));
    EXPECT_TRUE(eng::Log::contains("scenes/Deep.json: nested deeper than 64"));
}

}  // namespace
