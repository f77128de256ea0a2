#include "engine/levels/tile_sprites.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/atlas.h"
#include "engine/render/sprite.h"
#include "level_test_root.h"

namespace {

TEST(TileSprites, EveryTileIsASpriteOfItsTilesetFrameAndHiddenLayersStillCollide) {
    level_test::ContentRoot root;
    std::filesystem::copy(
        std::filesystem::path(LEAPLING_SOURCE_DIR) / "tests/engine/content/fixtures/tilesets",
        root.path() / "tilesets");
    // 4x2 tiles: a visible row with a flipped tile, and a hidden collision row.
    root.write("Prefabs/tiles.tmj", R"({"type":"map","orientation":"orthogonal",
        "width":4,"height":2,"tilewidth":16,"tileheight":16,
        "tilesets":[{"firstgid":1,"source":"../tilesets/tiles.tsj"}],
        "layers":[
          {"id":1,"name":"Front","type":"tilelayer","width":4,"height":2,"visible":true,
           "opacity":0.5,"data":[0,3,2147483650,0, 0,0,0,0]},
          {"id":2,"name":"Walls","type":"tilelayer","width":4,"height":2,"visible":false,
           "opacity":1,"properties":[{"name":"collision","type":"string","value":"Ground"}],
           "data":[0,0,0,0, 1,1,0,0]},
          {"id":3,"name":"Scenery","type":"objectgroup","visible":true,"opacity":1,"objects":[
           {"id":1,"name":"Bush","gid":1073741826,"x":16,"y":32,"width":32,"height":16,
            "rotation":0,"visible":true,
            "properties":[{"name":"sortingOrder","type":"int","value":7}]}]}]})");
    auto map = eng::readMap(eng::MapBuilder::contentResources(), "Prefabs/tiles");
    ASSERT_TRUE(map) << map.error();
    auto built = eng::MapBuilder::build(map.value(), "level");
    ASSERT_TRUE(built) << built.error();

    eng::SceneObject* front = built.value()->find("Front/Tiles");
    ASSERT_NE(front, nullptr);
    ASSERT_EQ(front->childCount(), 2u);
    auto* a = front->childAt(0).get<eng::Sprite>();
    auto* b = front->childAt(1).get<eng::Sprite>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->frame, "t/2");
    EXPECT_EQ(b->frame, "t/1");
    EXPECT_FALSE(a->flipX);
    EXPECT_TRUE(b->flipX);
    EXPECT_FLOAT_EQ(a->color.a, 0.5f);
    EXPECT_EQ(a->sortingOrder, -100);
    // Cell (1, 0) of a 2-row map: centre at (1.5, 1.5) units.
    EXPECT_FLOAT_EQ(front->childAt(0).localPosition().x, 1.5f);
    EXPECT_FLOAT_EQ(front->childAt(0).localPosition().y, 1.5f);

    const eng::Atlas* atlas = eng::Atlases::get(a->atlas);
    ASSERT_NE(atlas, nullptr);
    const eng::AtlasFrame* f = atlas->frame("t/2");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->rect.x, 32);
    EXPECT_EQ(f->rect.w, 16);

    eng::SceneObject* walls = built.value()->find("Walls");
    ASSERT_NE(walls, nullptr);
    EXPECT_FALSE(walls->child("Tiles")->activeSelf());
    ASSERT_NE(walls->child("Collision"), nullptr);
    EXPECT_TRUE(walls->child("Collision")->activeSelf());
    EXPECT_EQ(walls->child("Collision")->getAll<eng::BoxCollision>().size(), 1u);

    // A tile object without a class: its tile's picture, flipped and stretched as placed.
    eng::SceneObject* bush = built.value()->find("Scenery/Bush");
    ASSERT_NE(bush, nullptr);
    auto* picture = bush->get<eng::Sprite>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->frame, "t/1");
    EXPECT_TRUE(picture->flipY);
    EXPECT_EQ(picture->sortingOrder, 7);  // a property sets the picture's fields
    EXPECT_FLOAT_EQ(bush->localScale().x, 2);
    EXPECT_FLOAT_EQ(bush->localPosition().x, 2);     // the centre of 16..48 px
    EXPECT_FLOAT_EQ(bush->localPosition().y, 0.5f);  // its bottom edge on the map's bottom

    // Dropping every atlas (a scene change) does not lose the tiles of the next build.
    eng::Atlases::clear();
    auto again = eng::MapBuilder::build(map.value(), "level");
    ASSERT_TRUE(again);
    EXPECT_NE(eng::Atlases::get(a->atlas), nullptr);
}

}  // namespace
