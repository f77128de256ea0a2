#pragma once
// Finding a service among the running scene's components by what it is: a component class or
// any interface a component implements (a dynamic_cast over the components, as
// SceneObject::get<T> does on one object). A lower game module declares an interface, a higher
// one implements it on a component, and the lower one finds it here without naming the class.
//
//     LevelPanels* LevelPanels::find() {
//         static eng::SceneLookup<LevelPanels> lookup;
//         return lookup.find();
//     }

#include "engine/core/runtime.h"

namespace eng {

template <class T>
class SceneLookup {
  public:
    // The first active and enabled component implementing T, or null. The find is kept until
    // that component ends or is switched off; then the scene is searched again.
    T* find() {
        if (!Runtime::exists()) return nullptr;
        if (Component* c = found_.get(); c && c->isActiveAndEnabled()) return dynamic_cast<T*>(c);
        found_.reset();
        for (Component* c : runtime().findComponents<Component>()) {
            if (!c->isActiveAndEnabled()) continue;
            if (T* t = dynamic_cast<T*>(c)) {
                found_ = c;
                return t;
            }
        }
        return nullptr;
    }

  private:
    Ref<Component> found_;
};

}  // namespace eng
