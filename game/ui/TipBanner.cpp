/*
 * Keeps one tip and the object that owns it; a null owner means that no tip is up.
 */
#include "game/ui/TipBanner.h"

namespace {
// shownText() returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoText;
}

void TipBanner::onCreate() {
    instance = this;
}

void TipBanner::onStart() {
    instance = this;
    // A tip shown before this start keeps its box.
    if (!owner_)
        if (eng::SceneObject* box = m_Box.get()) box->setActive(false);
}

void TipBanner::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void TipBanner::show(const eng::SceneObject* owner, const std::string& text) {
    owner_ = owner;
    if (eng::UiText* t = m_Text.get()) t->text = text;
    if (eng::SceneObject* box = m_Box.get()) box->setActive(true);
}

void TipBanner::hide(const eng::SceneObject* owner) {
    if (!owner_ || owner != owner_) return;
    owner_ = nullptr;
    if (eng::SceneObject* box = m_Box.get()) box->setActive(false);
}

const std::string& TipBanner::shownText() const {
    if (!owner_) return kNoText;
    if (const eng::UiText* t = m_Text.get()) return t->text;
    return kNoText;
}
