#include "game/level/LevelPanels.h"

namespace {
// The last interface found; searched again once it ends or is switched off.
eng::Ref<eng::Component> s_found;
}  // namespace

LevelPanels* LevelPanels::find() {
    if (!eng::Runtime::exists()) return nullptr;
    if (eng::Component* c = s_found.get(); c && c->isActiveAndEnabled())
        return dynamic_cast<LevelPanels*>(c);
    s_found.reset();
    for (eng::Component* c : eng::runtime().findComponents<eng::Component>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* panels = dynamic_cast<LevelPanels*>(c)) {
            s_found = c;
            return panels;
        }
    }
    return nullptr;
}
