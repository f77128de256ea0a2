#pragma once
// Drawing of tile layers: every non-empty tile becomes a sprite under the tile layer's object
// (in a child "Tiles"), from an atlas made of its tileset's image (one frame "t/<local id>" per
// tile). Tile layers draw behind the level's actors (sorting layer Level, orders from -100
// upward in layer order); a layer's int property `sortingOrder` overrides that. A hidden
// layer's "Tiles" are built inactive (its collision stays); a layer's opacity becomes its
// sprites' alpha.

#include <string>

#include "engine/content/tiled_map.h"
#include "engine/core/core.h"

namespace eng {

// The atlas of a tileset's image, made once (again after the atlas cache is dropped).
// Returns its name, or empty when the tileset has no single image.
std::string tilesetAtlas(const TiledTileset& tileset);

// Adds the sprites of one tile layer under `layerObject`. `layerIndex` is the layer's place
// in the map's drawing order.
void addTileSprites(const TiledMap& map, const TiledLayer& layer, int layerIndex,
                    SceneObject& layerObject);

// A tile object without a class is a picture: a sprite of its tile, flipped as placed and
// stretched to the object's size.
void addTileObjectSprite(const TiledMap& map, const TiledObject& object, SceneObject& target);

}  // namespace eng
