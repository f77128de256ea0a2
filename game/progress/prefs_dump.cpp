// The saved progress in the simulator's state dump: "prefs" lists every stored entry of the
// current preferences store, key -> value, as the next run of the game will read it.

#include "engine/debug/state_dump.h"
#include "engine/prefs/prefs.h"

namespace {

const bool dumpHooked = [] {
    eng::StateDump::addRootExtension(
        [](nlohmann::json& j) { j["prefs"] = eng::Prefs::current().toJson(); });
    return true;
}();

}  // namespace
