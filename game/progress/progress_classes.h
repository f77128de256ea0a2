#pragma once
// The progress module has no component classes; its registration adds its part of the
// simulator's state dump (the stored preferences). Called by game::registerAllClasses().

namespace game {

void registerProgressClasses();

// The dump part alone (called by registerProgressClasses).
void addPrefsDump();

}  // namespace game
