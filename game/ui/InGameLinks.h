#pragma once
// What the in-level interface reads and asks of other modules, one small function each, so the
// interface's code reads the same whichever module serves it and a missing piece (no hero, no
// level referee yet) is skipped in one place.

#include <string>

namespace ingame_links {

// The level being played (LevelManager.m_level, 1 ... 32) and its change by the buttons.
int currentLevel();
void setCurrentLevel(int level);
// "w-n" for a level number: world (level - 1) / 4 + 1, level in world (level - 1) % 4 + 1.
std::string levelLabel(int level);

// The level referee's countdown as text (its default decimal form), empty without a referee.
std::string countdownText();
// Every scene change of the interface: fade to black at speed 1, then load the scene.
void fadeToScene(const std::string& scene);
// A scene change is under way: buttons that change the level or the scene hold still, so a
// double tap on Next moves on by one level only.
bool sceneChanging();

}  // namespace ingame_links
