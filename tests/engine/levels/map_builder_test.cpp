/*
 * Builds maps and checks that classes, properties, templates and recipes end up as components with
 * the right field values. Each test writes its content into a ContentRoot, reads it with
 * root.map() and passes the result to MapBuilder::build, which gives an object tree or one error
 * text, or to MapBuilder::check, which gives a list of faults. Objects are then looked up by name
 * under the `Objects` layer. The two probe components are the targets for the properties and have
 * to be registered before a build.
 */
#include "engine/levels/map_builder.h"

#include <gtest/gtest.h>

#include "engine/core/path_shape.h"
#include "engine/physics/collider.h"
#include "level_test_root.h"

namespace {

enum class ProbeMode { Idle, Walk, Run };
// The names follow the order of the enumerators. Content may use either form: "Run" gives Run, and
// the number 1 gives Walk.
LP_ENUM_NAMES(ProbeMode, "Idle", "Walk", "Run");

// Every kind of field content can set.
class ContentProbe : public eng::Component {
    LP_COMPONENT(ContentProbe, eng::Component)
  public:
    LP_FIELD(int, count, = 0);
    LP_FIELD(float, speed, = 0);
    LP_FIELD(bool, flag, = false);
    LP_FIELD(std::string, label);
    LP_FIELD(eng::Color, tint, = eng::Color::white());
    LP_FIELD(ProbeMode, mode, = ProbeMode::Idle);
    // Written in content as layer names separated by commas, with spaces allowed: "Ground, Trap"
    // sets bits 10 and 11.
    LP_FIELD(eng::LayerMask, mask);
    // Content gives the id of another object in the same map.
    LP_FIELD(eng::Ref<eng::SceneObject>, target);
    // Also given as an object id, but that object must have a PathShape; any other object is a
    // fault.
    LP_FIELD(eng::Ref<eng::PathShape>, path);
    // Takes a template's path relative to the map, or just its name, and holds an object built
    // from it that is not in the scene.
    LP_FIELD(eng::Prototype, spawn);
    // Content writes the list as one string, such as "1, 2.5".
    LP_FIELD(std::vector<float>, steps);
};

// Shares a field name with ContentProbe, for "Class.field".
class ContentProbeTwin : public eng::Component {
    LP_COMPONENT(ContentProbeTwin, eng::Component)
  public:
    // The Twin recipe sets this to 2 and ContentProbe's count to 1. A map's
    // "ContentProbeTwin.count" of 7 must change this one and leave the other at 1.
    LP_FIELD(int, count, = 0);
};

// `props` is the inside of a JSON list and may be empty; `extra` is raw JSON for the geometry. The
// object is named "o" plus its id, so id 2 is found as Objects/o2.
std::string obj(int id, const std::string& cls, const std::string& props,
                const std::string& extra = R"("x":16,"y":16,"width":32,"height":16)") {
    return R"({"id":)" + std::to_string(id) + R"(,"name":"o)" + std::to_string(id) +
           R"(","type":")" + cls + R"(",)" + extra + R"(,"rotation":0,"visible":true,
              "properties":[)" +
           props + "]}";
}

// The value is pasted in as raw JSON, so text must bring its own quotes: "\"many\"" is a string,
// while "1" is a number.
std::string prop(const std::string& name, const std::string& type, const std::string& value) {
    return R"({"name":")" + name + R"(","type":")" + type + R"(","value":)" + value + "}";
}

// Gives null both for a missing object and for one without the probe, so a single null check in
// the caller covers both.
ContentProbe* probeOf(eng::SceneObject& root, const std::string& name) {
    eng::SceneObject* o = root.find("Objects/" + name);
    return o ? o->get<ContentProbe>() : nullptr;
}

// The probes are the test's own classes: maps find them once registered, as a module's are.
void registerProbes() {
    // Each test calls this itself and so does not depend on another test having run first.
    eng::registerComponent<ContentProbe>();
    eng::registerComponent<ContentProbeTwin>();
}

// Objects use "Twin" as their class and get all three components. The BoxCollision has no size
// here, so that the map's rectangle can supply it.
constexpr const char* kTwinRecipe = R"({"name":"Twin","components":[
    {"class":"ContentProbe","fields":{"count":1}},
    {"class":"ContentProbeTwin","fields":{"count":2}},
    {"class":"BoxCollision"}]})";

TEST(MapBuilder, SetsEveryKindOfFieldFromTiledProperties) {
    registerProbes();
    level_test::ContentRoot root;
    root.write("recipes/Twin.json", kTwinRecipe);
    // Object 1 refers to objects 2 and 3, which come later in the list, so references must also
    // work forwards. Its speed is an int property that fills a float field. Object 3 has no class;
    // its polyline alone must give it a PathShape.
    auto map = root.map(
        obj(1, "Twin",
            prop("speed", "int", "3") + "," + prop("flag", "bool", "true") + "," +
                prop("label", "string", "\"hi\"") + "," + prop("tint", "color", "\"#80ff0000\"") +
                "," + prop("mode", "string", "\"Run\"") + "," +
                prop("mask", "string", "\"Ground, Trap\"") + "," + prop("target", "object", "2") +
                "," + prop("path", "object", "3") + "," + prop("steps", "string", "\"1, 2.5\"") +
                "," + prop("ContentProbeTwin.count", "int", "7")) +
        "," + obj(2, "ContentProbe", prop("mode", "int", "1") + "," + prop("count", "float", "4")) +
        "," +
        R"({"id":3,"name":"Route","x":0,"y":80,"rotation":0,"visible":true,
            "polyline":[{"x":0,"y":0},{"x":32,"y":-16}]})");
    ASSERT_TRUE(map) << map.error();
    auto built = eng::MapBuilder::build(map.value(), "level");
    ASSERT_TRUE(built) << built.error();
    eng::SceneObject& tree = *built.value();

    ContentProbe* a = probeOf(tree, "o1");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->count, 1);  // the plain name went nowhere else: the recipe value stays
    EXPECT_EQ(tree.find("Objects/o1")->get<ContentProbeTwin>()->count, 7);
    EXPECT_FLOAT_EQ(a->speed, 3);
    EXPECT_TRUE(a->flag);
    EXPECT_EQ(a->label, "hi");
    EXPECT_NEAR(a->tint.r, 1, 1e-3);
    EXPECT_NEAR(a->tint.g, 0, 1e-3);
    // "#80ff0000" splits into alpha 80, red ff, green 00 and blue 00; hex 80 is 128, so alpha is
    // 128/255, about 0.5.
    EXPECT_NEAR(a->tint.a, 128 / 255.f, 1e-3);  // Tiled writes alpha first
    EXPECT_EQ(a->mode, ProbeMode::Run);
    EXPECT_TRUE(a->mask.has(10) && a->mask.has(11));
    EXPECT_FALSE(a->mask.has(14));
    EXPECT_EQ(a->target.get(), tree.find("Objects/o2"));
    ASSERT_NE(a->path.get(), nullptr);
    EXPECT_EQ(a->path->points.size(), 2u);
    EXPECT_EQ(a->steps, (std::vector<float>{1, 2.5f}));

    ContentProbe* b = probeOf(tree, "o2");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->mode, ProbeMode::Walk);  // an enum by number
    EXPECT_EQ(b->count, 4);               // a whole float fills an int
}

// A names its class under "class" and B under "type"; both keys must work.
TEST(MapBuilder, ClassComesFromTypeOrClassAndRectanglesSizeTheBox) {
    registerProbes();
    level_test::ContentRoot root;
    root.write("recipes/Twin.json", kTwinRecipe);
    auto map = root.map(
        R"({"id":1,"name":"A","class":"Twin","x":16,"y":32,"width":48,"height":16,
            "rotation":0,"visible":true},
           {"id":2,"name":"B","type":"ContentProbe","x":40,"y":40,"point":true,
            "rotation":0,"visible":true})");
    ASSERT_TRUE(map) << map.error();
    auto built = eng::MapBuilder::build(map.value(), "level");
    ASSERT_TRUE(built) << built.error();
    eng::SceneObject* a = built.value()->find("Objects/A");
    ASSERT_NE(a, nullptr);
    auto* box = a->get<eng::BoxCollision>();
    ASSERT_NE(box, nullptr);
    // One unit is a 16 px tile: 48 px wide gives 3 and 16 px high gives 1.
    EXPECT_FLOAT_EQ(box->size.x, 3);
    EXPECT_FLOAT_EQ(box->size.y, 1);
    // The box's centre: x 16+24 px, y 80-(32+8) px from the bottom.
    EXPECT_FLOAT_EQ(a->localPosition().x, 2.5f);
    // Tiled measures y downwards from the top and the scene upwards from the bottom, so the map's
    // height of 5 * 16 = 80 px enters. The centre is 40 px along both axes, and 40 / 16 = 2.5.
    EXPECT_FLOAT_EQ(a->localPosition().y, 2.5f);
    eng::SceneObject* b = built.value()->find("Objects/B");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->get<ContentProbe>(), nullptr);
    // A point has no size, so nothing is added for a centre: x 40 px is 2.5 units directly.
    EXPECT_FLOAT_EQ(b->localPosition().x, 2.5f);
}

TEST(MapBuilder, TemplatesPlaceTheirObjectAndServeAsPrototypeFields) {
    registerProbes();
    level_test::ContentRoot root;
    root.write("recipes/Twin.json", kTwinRecipe);
    root.write("templates/Coin.tj", R"({"type":"template","object":{"name":"Coin",
        "type":"Twin","width":16,"height":16,"rotation":0,"visible":true,
        "properties":[{"name":"label","type":"string","value":"coin"},
                      {"name":"speed","type":"float","value":1.5}]}})");
    // Object 1 has no name or class of its own and takes both from the template, which is why it
    // is looked up as "Coin" below. Objects 2 and 3 name the same template, once by path and once
    // by bare name.
    auto map = root.map(
        R"({"id":1,"template":"../templates/Coin.tj","x":0,"y":16,
            "properties":[{"name":"speed","type":"float","value":4}]},)" +
        obj(2, "ContentProbe", prop("spawn", "file", "\"../templates/Coin.tj\"")) + "," +
        obj(3, "ContentProbe", prop("spawn", "string", "\"Coin\"")));
    ASSERT_TRUE(map) << map.error();
    auto built = eng::MapBuilder::build(map.value(), "level");
    ASSERT_TRUE(built) << built.error();
    ContentProbe* coin = probeOf(*built.value(), "Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->label, "coin");   // from the template
    EXPECT_FLOAT_EQ(coin->speed, 4);  // the map's own value wins
    // Both ways of naming the template must lead to the same prototype.
    for (const char* holder : {"o2", "o3"}) {
        ContentProbe* p = probeOf(*built.value(), holder);
        ASSERT_NE(p, nullptr) << holder;
        ASSERT_TRUE(p->spawn) << holder;
        ContentProbe* proto = p->spawn.object->get<ContentProbe>();
        ASSERT_NE(proto, nullptr) << holder;
        EXPECT_EQ(proto->label, "coin") << holder;  // built with the template's properties
        // The template's 1.5 and not the 4 from the map: an override on the placed coin must not
        // reach the prototypes.
        EXPECT_FLOAT_EQ(proto->speed, 1.5f) << holder;
        EXPECT_FALSE(p->spawn.object->inScene());
    }
}

TEST(MapBuilder, BadContentNamesFileObjectAndField) {
    registerProbes();
    level_test::ContentRoot root;
    root.write("recipes/Twin.json", kTwinRecipe);
    struct Case {
        // `object` may hold several objects joined by commas, as the path case does to have
        // something to refer to.
        std::string object, expected;
    } cases[] = {
        {obj(1, "NoSuchThing", ""), "object 1 'o1': unknown class 'NoSuchThing'"},
        {obj(1, "ContentProbe", prop("nofield", "int", "1")),
         "object 1 'o1': property nofield: no component has this field"},
        {obj(1, "ContentProbe", prop("Sprite.color", "color", "\"#ffffffff\"")),
         "object 1 'o1': property Sprite.color: the object has no component Sprite"},
        {obj(1, "ContentProbe", prop("count", "string", "\"many\"")),
         "object 1 'o1': ContentProbe.count: expected a number"},
        {obj(1, "ContentProbe", prop("flag", "string", "\"yes\"")),
         "object 1 'o1': ContentProbe.flag: expected a bool"},
        {obj(1, "ContentProbe", prop("mode", "string", "\"Fly\"")),
         "object 1 'o1': ContentProbe.mode: unknown value \"Fly\""},
        {obj(1, "ContentProbe", prop("mask", "string", "\"Ground,Lava\"")),
         "object 1 'o1': ContentProbe.mask:"},
        {obj(1, "ContentProbe", prop("path", "object", "2")) + "," + obj(2, "ContentProbe", ""),
         "object 1 'o1': ContentProbe.path: the referenced object has no PathShape"},
        {obj(1, "ContentProbe", prop("spawn", "string", "\"Nothing\"")),
         "object 1 'o1': ContentProbe.spawn: no template 'Nothing'"},
        {obj(1, "ContentProbe", prop("recipe", "string", "\"Gone\"")),
         "object 1 'o1': property recipe: no recipe 'Gone'"},
        {obj(1, "ContentProbe", prop("layer", "string", "\"Lava\"")),
         "object 1 'o1': property layer: unknown physics layer 'Lava'"},
    };
    for (const Case& c : cases) {
        auto map = root.map(c.object);
        // Reading has to succeed for every case; these faults belong to the build step and not to
        // the map's JSON.
        ASSERT_TRUE(map) << map.error();
        auto built = eng::MapBuilder::build(map.value(), "level");
        ASSERT_FALSE(built) << c.expected;
        // The message must lead from file to object to property. The mask case gives only that
        // lead and leaves the rest of its wording open.
        EXPECT_NE(built.error().find("assets/Prefabs/test.tmj: " + c.expected), std::string::npos)
            << built.error();
    }
}

TEST(MapBuilder, CheckReportsEveryFaultAndKeepsReferencesToBrokenObjects) {
    registerProbes();
    level_test::ContentRoot root;
    // Object 1 cannot be built because its class is unknown, and object 2 refers to it. That
    // reference must not count as a fault of its own, or one mistake would be reported twice.
    auto map = root.map(obj(1, "NoSuchThing", "") + "," +
                        obj(2, "ContentProbe",
                            prop("target", "object", "1") + "," + prop("nofield", "int", "1") +
                                "," + prop("count", "bool", "true")));
    ASSERT_TRUE(map) << map.error();
    std::vector<std::string> faults = eng::MapBuilder::check(map.value());
    // Exactly three: the unknown class, nofield, and a bool given for count. This stops the test
    // before the indexing below if there are fewer.
    ASSERT_EQ(faults.size(), 3u) << testing::PrintToString(faults);
    // The order is pinned as well: objects as they stand in the map, then the properties of object
    // 2 as written.
    EXPECT_NE(faults[0].find("unknown class 'NoSuchThing'"), std::string::npos);
    EXPECT_NE(faults[1].find("property nofield"), std::string::npos);
    EXPECT_NE(faults[2].find("ContentProbe.count"), std::string::npos);
}

}  // namespace
