#include "game/roles/HeroView.h"

namespace {
// A weak reference: the hero's object may end with the scene before anyone clears it.
eng::Ref<eng::Component> s_hero;
}  // namespace

HeroView* HeroView::current() {
    eng::Component* c = s_hero.get();
    return c ? dynamic_cast<HeroView*>(c) : nullptr;
}

void HeroView::setCurrent(eng::Component* hero) {
    s_hero = hero;
}
