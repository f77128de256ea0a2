/*
 * Reads Tiled maps through a content root and checks the layers, objects, world positions and
 * collision boxes that come out, or the error text when a map is broken. readMap returns a result
 * that tests true when it holds a map and otherwise carries the message, so each test checks it
 * before looking inside. Broken and generated files are written into a scratch copy of the
 * fixtures, which leaves the originals alone; the plank test reads a level of the game instead.
 * Collision is a second step that takes the finished map.
 */
#include "engine/content/map_reader.h"

#include <gtest/gtest.h>

#include "content_test_files.h"
#include "engine/content/tile_collision.h"

using content_test::ScratchRoot;

namespace {

TEST(MapReader, ReadsTheFixtureLevel) {
    ScratchRoot root;
    eng::Resources res(root.path());
    // The name is relative to the content root and has no extension, whereas the file name kept in
    // the map, like the one in error texts, has both folder and extension.
    auto map = eng::readMap(res, "Prefabs/level");
    ASSERT_TRUE(map) << map.error();
    EXPECT_EQ(map->file, "assets/Prefabs/level.tmj");
    EXPECT_EQ(map->properties.getInt("m_time"), 300);

    // Groups flattened with their name as a prefix.
    ASSERT_NE(map->findLayer("World/Ground"), nullptr);
    const eng::TiledLayer* deco = map->findLayer("World/Deco");
    ASSERT_NE(deco, nullptr);
    EXPECT_FLOAT_EQ(deco->opacity, 0.5f);
    // Tiled stores flips in the top bits of a tile's number. The reader has to take them off, or
    // the gid checked next would be a huge number instead of 2.
    EXPECT_TRUE(deco->tileAt(0, 3).flipHorizontal);
    EXPECT_EQ(deco->tileAt(0, 3).gid, 2u);

    // A templated object: the template's fields and properties under the map's own.
    const eng::TiledObject* door = map->findObject(2);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->name, "Door");
    EXPECT_EQ(door->className, "Gate");
    EXPECT_EQ(door->templateName, "Templates/Door");
    EXPECT_FLOAT_EQ(door->width, 16);
    EXPECT_DOUBLE_EQ(door->properties.getFloat("PathMover.speed"), 2.5);
    EXPECT_DOUBLE_EQ(door->properties.getFloat("speed"), 1.5);
    EXPECT_EQ(door->properties.getObject("path"), 4);
    // A world unit is 16 px and y points up from the bottom of the map, 96 px high: x is 96 / 16 =
    // 6 and y is (96 - 32) / 16 = 4.
    EXPECT_FLOAT_EQ(door->world.x, 6);  // x 96 px
    EXPECT_FLOAT_EQ(door->world.y, 4);  // y 32 px of 96

    // A tile template: its gid follows the map's firstgid of the same tileset.
    const eng::TiledObject* box = map->findObject(3);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->shape, eng::ObjectShape::Tile);
    EXPECT_EQ(box->tile.gid, 3u);
    EXPECT_EQ(map->findTile(box->tile.gid)->className, "Box");

    // Tiled 1.9 "class" and the rotation.
    const eng::TiledObject* setup = map->findObject(5);
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->className, "PhysicsBody");
    // Tiled counts degrees clockwise; with y up the world counts them the other way round, hence
    // the negative angle.
    EXPECT_FLOAT_EQ(setup->worldRotation(), -90);

    const eng::TiledObject* zone = map->findObject(4);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->shape, eng::ObjectShape::Polygon);
    EXPECT_FALSE(zone->visible);
    EXPECT_EQ(zone->worldPoints()[1], eng::Vec2(8, 0));

    // Collision: grass (collision=false) is left out; the floor is one box.
    auto collision = eng::buildTileCollision(map.value());
    ASSERT_EQ(collision.size(), 1u);
    EXPECT_EQ(collision[0].physicsLayer, "Ground");
    int floors = 0;
    // Adds 1 for each box of 8 by 2 units. A floor cut into one box per tile or per row would
    // leave the count at 0, and a doubled one would make it 2.
    for (const auto& b : collision[0].boxes) floors += b.size.x == 8 && b.size.y == 2;
    EXPECT_EQ(floors, 1);
}

// Each kind of broken map, and the words its error must carry.
TEST(MapReader, BrokenMapsNameFileObjectAndField) {
    // Left open after a comma on purpose: each row adds its own fields and the closing brace. The
    // tileset text below ends in a comma for the same reason, and its path is relative to the
    // map's folder, Prefabs.
    const std::string head =
        R"({"orientation":"orthogonal","width":2,"height":1,"tilewidth":16,"tileheight":16,)";
    const std::string tiles = R"("tilesets":[{"firstgid":1,"source":"../tilesets/tiles.tsj"}],)";
    auto objects = [&](const std::string& list) {
        return head + R"("layers":[{"id":1,"name":"O","type":"objectgroup","objects":[)" + list +
               "]}]}";
    };
    // Each expected text is a fragment of the message, going from file to layer or object to
    // field. Some rows by their numbers: a 2x1 layer needs 2 tiles and gets 1; gid 9 is the second
    // entry of its row, so it is reported at (1, 0); 16777216 tiles are far above the limit of
    // 65536; and 100000 nested arrays pass the depth limit of 64 long before the text ends.
    struct Case {
        const char* what;
        std::string text, expected;
    } cases[] = {
        {"malformed", "{\"orientation\": ", "assets/Prefabs/bad.tmj: malformed JSON"},
        {"missing field",
         R"({"orientation":"orthogonal","height":1,"tilewidth":16,"tileheight":16})",
         "assets/Prefabs/bad.tmj: field width: missing"},
        {"wrong type", head + R"("layers":"none"})", "field layers: expected an array"},
        {"unknown layer type", head + R"("layers":[{"name":"L","type":"cake"}]})",
         "layer 'L': field type: unknown layer type 'cake'"},
        {"short data",
         head + tiles +
             R"("layers":[{"name":"G","type":"tilelayer","width":2,"height":1,"data":[1]}]})",
         "layer 'G': field data: 1 tiles for a 2x1 layer"},
        {"bad gid",
         head + tiles +
             R"("layers":[{"name":"G","type":"tilelayer","width":2,"height":1,"data":[1,9]}]})",
         "layer 'G': field data: bad gid 9 at (1, 0)"},
        {"missing tileset",
         head + R"("tilesets":[{"firstgid":1,"source":"../tilesets/none.tsj"}]})",
         "assets/tilesets/none.tsj: missing file"},
        {"tileset outside", head + R"("tilesets":[{"firstgid":1,"source":"../../../etc/x.tsj"}]})",
         "is outside the content"},
        {"unknown template",
         objects(R"({"id":1,"name":"A","template":"../Templates/Nope.tj","x":0,"y":0})"),
         "object 1 'A': field template: unknown template '../Templates/Nope.tj'"},
        {"duplicate id", objects(R"({"id":1,"x":0,"y":0},{"id":1,"name":"B","x":0,"y":0})"),
         "object 1 'B': field id: duplicate object id"},
        {"broken reference",
         objects(
             R"({"id":1,"name":"Door","x":0,"y":0,"properties":[{"name":"m_newPos","type":"object","value":99}]})"),
         "object 1 'Door': property m_newPos: no object 99"},
        {"bad colour",
         objects(
             R"({"id":1,"name":"C","x":0,"y":0,"properties":[{"name":"tint","type":"color","value":"red"}]})"),
         "object 1 'C': property tint: bad colour 'red'"},
        {"property of the wrong type",
         objects(
             R"({"id":1,"name":"C","x":0,"y":0,"properties":[{"name":"n","type":"int","value":"x"}]})"),
         "object 1 'C': property n: expected an integer"},
        {"infinite", head + R"("infinite":true})", "infinite maps are not supported"},
        {"tileset image outside",
         head + R"("tilesets":[{"firstgid":1,"name":"t","tilewidth":16,"tileheight":16,
                 "tilecount":1,"columns":1,"image":"../../../../etc/hostname",
                 "imagewidth":16,"imageheight":16}]})",
         "tileset 't': field image: '../../../../etc/hostname' is outside the content folder"},
        {"huge tileset",
         head + R"("tilesets":[{"firstgid":1,"name":"t","tilewidth":16,"tileheight":16,
                 "tilecount":16777216,"columns":4096,"image":"t.png"}]})",
         "field tilecount: 16777216 is outside 0..65536"},
        {"deep class property",
         objects(R"({"id":1,"name":"C","x":0,"y":0,"properties":[{"name":"c","type":"class",
                 "value":)" +
                 std::string(100000, '[') + std::string(100000, ']') + "}]}"),
         "assets/Prefabs/bad.tmj: nested deeper than 64"},
    };
    ScratchRoot root;
    eng::Resources res(root.path());
    for (const Case& c : cases) {
        // Every row overwrites the same file and reads it under the same name, so the reader has
        // to go back to the disk on each call; a remembered result would give the previous row's
        // error.
        root.write("Prefabs/bad.tmj", c.text);
        auto map = eng::readMap(res, "Prefabs/bad");
        ASSERT_FALSE(map) << c.what;
        EXPECT_NE(map.error().find(c.expected), std::string::npos) << c.what << ": " << map.error();
    }
}

}  // namespace

// Level 2-1's branches: boards as thick as drawn (the top half of their tiles), in runs, and
// none of their cells in the solid ground (runs touch trunks and a ledge at their ends).
TEST(TileCollision, PlanksAreBoardsAsThickAsTheirPicture) {
    eng::Resources res(LEAPLING_SOURCE_DIR "/assets");
    auto map = eng::readMap(res, "Prefabs/GameManager_2_1");
    ASSERT_TRUE(map) << map.error();
    const eng::TiledLayer* ground = map->findLayer("Ground");
    ASSERT_NE(ground, nullptr);
    std::vector<eng::WorldBox> planks = eng::plankBoxes(map.value(), *ground);
    // Column, row and width of each run, as drawn.
    struct Run {
        int x, y, width;
    };
    // The order counts, since entry i is compared with plank i: from the top row down, and within
    // row 29 from left to right.
    const Run drawn[] = {{34, 6, 6}, {12, 14, 17}, {19, 29, 9}, {32, 29, 8}};
    ASSERT_EQ(planks.size(), std::size(drawn));
    for (size_t i = 0; i < planks.size(); ++i) {
        SCOPED_TRACE(i);
        // Cells become pixels at 16 px each before the conversion, so the first run's corner is at
        // (544, 96) in map pixels.
        eng::Vec2 topLeft = map->toWorld({drawn[i].x * 16.f, drawn[i].y * 16.f});
        EXPECT_FLOAT_EQ(planks[i].min.x, topLeft.x);
        // A box is held by its lower left corner because y points up, so its top edge is min.y
        // plus the height. A height of 0.5 units is 8 px, the upper half of a 16 px tile.
        EXPECT_FLOAT_EQ(planks[i].min.y + planks[i].size.y, topLeft.y);
        EXPECT_FLOAT_EQ(planks[i].size.x, float(drawn[i].width));
        EXPECT_FLOAT_EQ(planks[i].size.y, 0.5f);
    }
    // One flag per cell, row after row, so the cell at column x and row y is at y * width + x.
    std::vector<bool> solid = eng::solidCells(map.value(), *ground);
    for (const Run& r : drawn)
        for (int x = r.x; x < r.x + r.width; ++x)
            EXPECT_FALSE(solid[size_t(r.y) * ground->width + x]) << x << "," << r.y;
}

// A tile object's (x, y) is the point of its picture the tileset's objectalignment names: the
// "objects" tileset centres its pictures, so a template placed as a point keeps its place.
TEST(MapReader, TileObjectsAnchorWhereTheirTilesetSays) {
    struct Case {
        const char* alignment;
        // The picture is 32x16 px, or 2 by 1 units. From its bottom left corner the centre is 1 to
        // the right and 0.5 up, from the top left corner 1 to the right and 0.5 down.
        eng::Vec2 centreFromAnchor;  // world units, y up
    } cases[] = {
        {"", {1, 0.5f}},  // unspecified: bottom-left
        {"center", {0, 0}},
        {"bottom", {0, 0.5f}},
        {"topleft", {1, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        ScratchRoot root;
        // An empty alignment leaves the field out of the tileset altogether, which is how the
        // default is tested. Otherwise the text brings its own comma, so the JSON stays valid both
        // ways.
        std::string align =
            *c.alignment ? std::string(R"("objectalignment":")") + c.alignment + "\"," : "";
        root.write(
            "tilesets/things.tsj",
            R"({"name":"things","tilewidth":32,"tileheight":16,"tilecount":1,"columns":0,)" +
                align +
                R"("tiles":[{"id":0,"image":"things/a.png","imagewidth":32,"imageheight":16}]})");
        root.write(
            "Templates/Thing.tj",
            R"({"type":"template","tileset":{"firstgid":1,"source":"../tilesets/things.tsj"},)"
            R"("object":{"type":"Thing","gid":1,"width":32,"height":16}})");
        root.write(
            "Prefabs/placed.tmj",
            R"({"orientation":"orthogonal","width":8,"height":4,"tilewidth":16,"tileheight":16,)"
            R"("layers":[{"id":1,"name":"O","type":"objectgroup","objects":[)"
            R"({"id":1,"template":"../Templates/Thing.tj","x":40,"y":24}]}]})");
        eng::Resources res(root.path());
        auto map = eng::readMap(res, "Prefabs/placed");
        ASSERT_TRUE(map) << map.error();
        const eng::TiledObject* thing = map->findObject(1);
        ASSERT_NE(thing, nullptr);
        EXPECT_EQ(thing->shape, eng::ObjectShape::Tile);
        // The anchor itself is the same for every alignment: 40 / 16 = 2.5, and with a map 4 tiles
        // or 64 px high, (64 - 24) / 16 = 2.5. Only the centre moves. All these values are exact
        // in binary, so plain equality works.
        EXPECT_EQ(thing->world, eng::Vec2(2.5f, 2.5f));
        EXPECT_EQ(thing->worldCenter(), thing->world + c.centreFromAnchor);
    }
    ScratchRoot root;
    root.write(
        "tilesets/things.tsj",
        R"({"name":"things","tilewidth":32,"tileheight":16,"tilecount":1,"objectalignment":"sideways"})");
    eng::Resources res(root.path());
    auto ts = eng::readTileset(res, "tilesets/things", 1);
    // An unknown alignment is an error and doesn't fall back to the bottom left, which would put
    // objects in the wrong place without a word.
    ASSERT_FALSE(ts);
    EXPECT_NE(ts.error().find("field objectalignment: unknown value 'sideways'"), std::string::npos)
        << ts.error();
}
