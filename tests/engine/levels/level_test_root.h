/*
 * Gives a test its own temporary `assets` folder and points the map builder's shared content root
 * at it. Construction also sets the layer names and registers the physics and level classes, so a
 * ContentRoot has to exist before a map is read or built. Destruction restores the default root
 * and deletes the folder.
 */
#pragma once
// A throw-away content root for map builder tests: small maps, templates and recipes
// written by the test, with the game's physics layer names.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/content/map_reader.h"
#include "engine/core/layers.h"
#include "engine/levels/levels_classes.h"
#include "engine/levels/map_builder.h"
#include "engine/levels/recipe.h"
#include "engine/physics/physics_classes.h"

namespace level_test {

class ContentRoot {
  public:
    ContentRoot() {
        // Null when no test is running, so create a ContentRoot only in a test body or fixture.
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The random number keeps repeated or parallel runs of one test apart.
        path_ = std::filesystem::temp_directory_path() /
                ("leapling-levels-" + std::string(info->name()) + "-" +
                 std::to_string(std::random_device{}())) /
                "assets";
        std::filesystem::create_directories(path_);
        // Resetting first drops names an earlier test may have set; the mask tests rely on numbers
        // 10, 11 and 14.
        eng::Layers::resetDefaults();
        eng::Layers::setName(10, "Ground");
        eng::Layers::setName(11, "Trap");
        eng::Layers::setName(14, "Item");
        eng::MapBuilder::setContentRoot(path_);
        eng::registerPhysicsClasses();
        eng::registerLevelsClasses();
    }
    ~ContentRoot() {
        eng::MapBuilder::setContentRoot(eng::Resources::defaultRoot());
        // With an error code a failed delete does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_.parent_path(), ec);
    }
    const std::filesystem::path& path() const { return path_; }

    void write(const std::string& name, const std::string& text) const {
        auto file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text can be read back
        // at once.
        std::ofstream(file) << text;
    }

    // A one-layer map of 10x5 tiles holding `objects` (a JSON list's inside), saved under
    // Prefabs/<name>.tmj and read back.
    eng::Result<eng::TiledMap> map(const std::string& objects,
                                   const std::string& name = "test") const {
        write("Prefabs/" + name + ".tmj",
              R"({"type":"map","orientation":"orthogonal","infinite":false,
                  "width":10,"height":5,"tilewidth":16,"tileheight":16,"tilesets":[],
                  "layers":[{"id":1,"name":"Objects","type":"objectgroup","visible":true,
                             "opacity":1,"objects":[)" +
                  objects + "]}]}");
        return eng::readMap(eng::MapBuilder::contentResources(), "Prefabs/" + name);
    }

  private:
    std::filesystem::path path_;
};

}  // namespace level_test
