#pragma once
// The level chosen for play, and the play scene's builder of that level's content.
//
// m_level and m_levelText are class-wide and survive scene changes: the level map sets them,
// the play scene reads them. Placed in the play scene, the manager builds the chosen level
// when its object is created, and starts the level music when it starts.
//
// A level number that names no level (the interface's developer buttons can step past 32 or
// below 1) is not an error: the manager logs it and goes back to the level map.

#include <functional>
#include <string>

#include "engine/core/core.h"
#include "game/roles/GameNames.h"

class LevelManager : public eng::Component {
    LP_COMPONENT(LevelManager, eng::Component)
  public:
    static constexpr const char* kLevelResourcePrefix = "Prefabs/GameManager_";
    static constexpr const char* kLevelMapScene = game_names::kMapSelectScene;

    static inline int m_level = 0;          // 1 ... 32; 0: none chosen
    static inline std::string m_levelText;  // the map button's label ("2-3"); not read here

    // "Prefabs/GameManager_<world>_<level in world>" for a level number.
    static std::string levelResourceName(int level);
    // Whether the content holds that level's map (a level without one is never offered).
    static bool levelExists(int level);
    // Replaces the content check (tests that play levels the content lacks); empty restores it.
    static void setLevelExistsCheck(std::function<bool(int)> check);

    void onCreate() override;
    void onStart() override;

    // Builds the level's content as a child of this object; 0 builds nothing. False when the
    // level has no content (logged, and the level map is loaded at the end of the frame).
    bool InitLevel(int level);

    // Whether the content of the chosen level was built.
    bool levelBuilt() const { return built_; }

  private:
    bool built_ = false;
    bool missing_ = false;
};
