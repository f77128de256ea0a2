#pragma once
// The bosses module's component and state behaviour classes, put in the by-name tables that
// content is read against (game/app/all_classes.h calls every module's).

namespace game {

void registerBossClasses();

}  // namespace game
