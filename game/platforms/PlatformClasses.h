#pragma once
// The classes of game/platforms, for the by-name tables (see docs/architecture.md).

namespace game {

void registerPlatformClasses();

}  // namespace game
