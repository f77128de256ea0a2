#pragma once
// The classes of game/hazards, for the by-name tables (see docs/architecture.md).

namespace game {

void registerHazardClasses();

}  // namespace game
