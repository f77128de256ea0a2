#pragma once
// The player's folders, each ending in '/', empty when the system gives none (then nothing is
// written there):
//   data    saves (prefs.db), F12 screenshots, F9 recordings: SDL's per-user folder
//           (~/.local/share/Leapling/ on Linux, %APPDATA%\Leapling\ on Windows, the app's
//           internal storage on a phone)
//   config  bindings.json: $XDG_CONFIG_HOME/leapling/ or ~/.config/leapling/ on Linux, else
//           the data folder
//   state   leapling.log: $XDG_STATE_HOME/leapling/ or ~/.local/state/leapling/ on Linux,
//           else the data folder
// Saves an older build wrote to the doubled <data>/Leapling/ folder move up on first use.

#include <string>

namespace game {

std::string dataFolder();
std::string configFolder();
std::string stateFolder();

}  // namespace game
