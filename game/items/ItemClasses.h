#pragma once
// The items module's component and state behaviour classes, put in the by-name tables that
// content is read against. Programs call it at start (game/app/all_classes.h calls every
// module's); a class that is not listed here is unknown to maps, recipes and graphs.

namespace game {

void registerItemClasses();

}  // namespace game
