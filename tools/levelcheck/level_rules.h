#pragma once
// The game's own rules for level content, on top of what building a map checks:
//   every map: sound clip fields name clips the content has, animators name graphs it has,
//     path movers follow a polyline of the map
//   every map: a boss has health, a collider the hero's shots count, and the fire boss its
//     name "EnemyBoss"
//   level maps (Prefabs/GameManager_<world>_<n>.tmj): the hero exactly once, a goal or a boss,
//     the hero's start inside a camera bounds area, and a death zone below every open pit
// A pit is a run of columns whose lowest solid cell lies above the level's floor row (the
// lowest solid row of most columns): a body falling there drops out of the level.
// One line per fault, "file: object 7 'Hero': field: why" ("file: map: ..." for the map).

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/levels/map_builder.h"

namespace tools {

class LevelRules {
  public:
    // Clip and animator names come from `contentRoot` (sound/, animators/), or from `fallback`
    // when the root has no such folder (a fixture root sharing the game's content).
    LevelRules(const std::filesystem::path& contentRoot, const std::filesystem::path& fallback);

    static bool isLevelFile(const std::filesystem::path& file);

    std::vector<std::string> check(const std::filesystem::path& file, const eng::TiledMap& map,
                                   const eng::MapBuilder::Checked& built) const;

  private:
    std::set<std::string> clips_;
    std::set<std::string> graphs_;
};

}  // namespace tools
