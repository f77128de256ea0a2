#pragma once
// Every module's classes in the by-name tables (and their parts of the state dump), for the
// programs that read content (the game, the simulator, the level and graph checkers, tests of whole
// levels). Idempotent.

namespace game {

void registerAllClasses();

}  // namespace game
