/*
 * Moves messages from the preferences store to the banner: onFrame() takes one and starts a
 * routine that raises the banner, waits and lowers it.
 */
#include "game/ui/StoreNotice.h"

#include "engine/prefs/prefs.h"

void StoreNotice::onStart() {
    if (eng::SceneObject* banner = m_Banner.get()) banner->setActive(false);
}

void StoreNotice::onFrame() {
    // While one is up, the next is not taken, so it cannot overwrite the text.
    if (showing_) return;
    if (auto notice = eng::Prefs::takeNotice()) startRoutine(show(eng::Prefs::noticeText(*notice)));
}

eng::Routine StoreNotice::show(std::string text) {
    showing_ = true;
    if (eng::UiText* t = m_Text.get()) t->text = text;
    if (eng::SceneObject* banner = m_Banner.get()) banner->setActive(true);
    eng::log("StoreNotice: " + text);
    co_await eng::waitRealSeconds(kShowSeconds);
    if (eng::SceneObject* banner = m_Banner.get()) banner->setActive(false);
    showing_ = false;
}
