/*
 * Checks how component classes describe their fields and how content values are read into them.
 * Tuned declares fields of the tested types, findField looks one up by name, and read converts a
 * JSON value, returning an empty text on success or an error that leaves the field as it was. The
 * last two tests cover inherited fields and the registry that maps names to classes, which is
 * shared by the whole program.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"

using namespace eng;

namespace {
enum class Kind { NONE, COIN, MUSHROOM };
// The names stand in enumerator order, so NONE, COIN and MUSHROOM are 0, 1 and 2; the range test
// relies on 2 being the last valid number.
LP_ENUM_NAMES(Kind, "NONE", "COIN", "MUSHROOM");

class Tuned : public Component {
    LP_COMPONENT(Tuned, Component)
  public:
    // The last argument is the initialiser; the error tests compare against these defaults to show
    // that a refused value left nothing behind.
    LP_FIELD(int, count, = 1);
    LP_FIELD(float, speed, = 2.5f);
    LP_FIELD(bool, on, = false);
    LP_FIELD(std::string, text);
    LP_FIELD(Vec2, offset);
    LP_FIELD(Color, tint);
    LP_FIELD(Kind, kind, = Kind::NONE);
    LP_FIELD(LayerMask, mask);
    LP_FIELD(std::vector<int>, list);
};

class Derived : public Tuned {
    LP_COMPONENT(Derived, Tuned)
  public:
    LP_FIELD(int, extra, = 0);
};
class Unlisted : public Component {
    LP_COMPONENT(Unlisted, Component)
};

}  // namespace

TEST(Fields, ReadEveryTypeFromContentValues) {
    // The mask text is resolved through the shared layer table, so Ground and Trap must be named
    // before the read.
    Layers::resetDefaults();
    Layers::setName(8, "Ground");
    Layers::setName(9, "Trap");
    Tuned t;
    const ComponentClass& cls = Tuned::staticClass();
    struct Case {
        const char* field;
        nlohmann::json value;
    };
    const Case cases[] = {{"count", 3},         {"speed", "4.5"},        {"on", true},
                          {"text", "hello"},    {"offset", "1.5, -2"},   {"tint", "#80ff0000"},
                          {"kind", "MUSHROOM"}, {"mask", "Ground,Trap"}, {"list", "1, 2, 3"}};
    for (const Case& c : cases) {
        const FieldInfo* f = cls.findField(c.field);
        ASSERT_NE(f, nullptr) << c.field;
        EXPECT_EQ(f->read(t, c.value, FieldContext{}), "") << c.field;
    }
    EXPECT_EQ(t.count, 3);
    EXPECT_FLOAT_EQ(t.speed, 4.5f);
    EXPECT_TRUE(t.on);
    EXPECT_EQ(t.offset, Vec2(1.5f, -2));
    // The first pair of #80ff0000 is alpha: 0x80 is 128, hence 128/255, and the next pair, ff,
    // gives a red of 1.
    EXPECT_NEAR(t.tint.a, 128 / 255.f, 1e-6);
    EXPECT_FLOAT_EQ(t.tint.r, 1);
    EXPECT_EQ(t.kind, Kind::MUSHROOM);
    EXPECT_TRUE(t.mask.has(8) && t.mask.has(9) && !t.mask.has(0));
    EXPECT_EQ(t.list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(cls.findField("kind")->write(t), "MUSHROOM");
}

TEST(Fields, WrongValuesGiveErrorsAndLeaveTheFieldAlone) {
    Tuned t;
    const ComponentClass& cls = Tuned::staticClass();
    struct Case {
        const char* field;
        nlohmann::json value;
    };
    // 1.5 for an int must be an error, not cut to 1; as 1 is also the default, only the returned
    // text would show the difference.
    const Case cases[] = {{"count", 1.5},      {"count", "many"}, {"on", "yes"}, {"kind", "GHOST"},
                          {"mask", "Nowhere"}, {"tint", "red"},   {"offset", 3}};
    for (const Case& c : cases)
        EXPECT_NE(cls.findField(c.field)->read(t, c.value, FieldContext{}), "") << c.field;
    EXPECT_EQ(t.count, 1);
    EXPECT_EQ(t.kind, Kind::NONE);
}

// Numbers from content are checked before any conversion: an int of 1e18 or an enum of 7
// would otherwise be undefined behaviour, not an error.
TEST(Fields, NumbersOutsideTheFieldsRangeAreErrors) {
    Tuned t;
    const ComponentClass& cls = Tuned::staticClass();
    struct Case {
        const char* field;
        nlohmann::json value;
    };
    // An int ends at 2147483647 and a float near 3.4e38, so -3e9 and 1e39 are out. 4294967296 is 2
    // to the 32nd: cut to 32 bits it would turn into 0 and pass as NONE. Numbers inside text,
    // vectors, colours and lists are checked too.
    const Case cases[] = {{"count", 1e18},
                          {"count", 9223372036854775807LL},
                          {"count", 18446744073709551615ULL},
                          {"count", -3e9},
                          {"count", "1e18"},
                          {"speed", 1e300},
                          {"speed", -1e39},
                          {"speed", "1e39"},
                          {"kind", 3},
                          {"kind", -1},
                          {"kind", 4294967296LL},
                          {"offset", nlohmann::json::array({1e300, 0})},
                          {"offset", {{"x", 0}, {"y", -1e40}}},
                          {"tint", nlohmann::json::array({1, 1e300, 0})},
                          {"list", nlohmann::json::array({1, 1e12})}};
    for (const Case& c : cases) {
        std::string err = cls.findField(c.field)->read(t, c.value, FieldContext{});
        EXPECT_NE(err, "") << c.field << " " << c.value.dump();
    }
    EXPECT_EQ(t.count, 1);
    EXPECT_FLOAT_EQ(t.speed, 2.5f);
    EXPECT_EQ(t.kind, Kind::NONE);
    EXPECT_EQ(t.offset, Vec2(0, 0));
    // A list is all or nothing: the valid 1 before 1e12 is not kept.
    EXPECT_TRUE(t.list.empty());
    // The edges themselves still read.
    EXPECT_EQ(cls.findField("count")->read(t, 2147483647, FieldContext{}), "");
    EXPECT_EQ(t.count, 2147483647);
    EXPECT_EQ(cls.findField("kind")->read(t, 2, FieldContext{}), "");
    EXPECT_EQ(t.kind, Kind::MUSHROOM);
}

TEST(Fields, SubclassesSeeBaseFieldsFirstAndAreRegisteredByName) {
    registerComponent<Derived>();
    std::vector<std::string> names;
    Derived::staticClass().forEachField([&](const FieldInfo& f) { names.push_back(f.name); });
    // Nine fields from Tuned plus extra; Component itself adds none.
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names.front(), "count");
    EXPECT_EQ(names.back(), "extra");
    EXPECT_EQ(ComponentClass::find("Derived"), &Derived::staticClass());
    EXPECT_TRUE(Derived::staticClass().isA(Tuned::staticClass()));
    EXPECT_NE(ComponentClass::find("Derived")->create(), nullptr);
}

TEST(Fields, ContentFindsAClassOnlyOnceItIsRegisteredAndOneNameHasOneClass) {
    Unlisted::staticClass();  // defined and used, but registered by nobody
    EXPECT_EQ(ComponentClass::find("Unlisted"), nullptr);
    registerComponent<Unlisted>();
    registerComponent<Unlisted>();  // a second registration changes nothing
    EXPECT_EQ(ComponentClass::find("Unlisted"), &Unlisted::staticClass());

    static ComponentClass impostor("Unlisted", &Component::staticClass(), nullptr);
    // EXPECT_DEATH runs add in a child process, so this program goes on with its own registry
    // unchanged.
    EXPECT_DEATH(ComponentClass::add(impostor), "two component classes are named Unlisted");
}
