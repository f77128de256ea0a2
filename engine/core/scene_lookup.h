#pragma once
// Finding a service among the running scene's components by what it is: a component class or
// any interface a component implements (the same kept per-object lookups as
// SceneObject::get<T>). A lower game module declares an interface, a higher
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
        if (Component* c = found_.get(); c && c->isActiveAndEnabled()) return foundAs_;
        found_.reset();
        foundAs_ = nullptr;
        for (T* t : runtime().findComponents<T>()) {
            auto* c = dynamic_cast<Component*>(t);
            if (!c || !c->isActiveAndEnabled()) continue;
            found_ = c;
            foundAs_ = t;
            return t;
        }
        return nullptr;
    }

  private:
    Ref<Component> found_;
    T* foundAs_ = nullptr;  // found_ seen as a T (valid while found_ is)
};

}  // namespace eng
