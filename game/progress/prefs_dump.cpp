// The saved progress in the simulator's state dump: "prefs" lists every stored entry of the
// current preferences store, key -> value, as the next run of the game will read it.

#include "engine/debug/state_dump.h"
#include "engine/prefs/prefs.h"
#include "game/progress/progress_classes.h"

namespace {

bool hookDump() {
    eng::StateDump::addRootExtension(
        [](nlohmann::json& j) { j["prefs"] = eng::Prefs::current().toJson(); });
    return true;
}

}  // namespace

namespace game {

// Once per program, from the module's registration function.
void addPrefsDump() {
    static const bool hooked = hookDump();
    (void)hooked;
}

}  // namespace game
