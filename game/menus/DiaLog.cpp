/*
 * Shows a message panel and hides it again from a routine that waits out the given time. Calls and
 * routines share a generation number: a routine hides the panel only while its own number is the
 * current one.
 */
#include "game/menus/DiaLog.h"

void DiaLog::onCreate() {
    instance = this;
    SetAcTiveDiaLog(false, "", 0);
}

void DiaLog::SetAcTiveDiaLog(bool isActive, const std::string& str, float time) {
    // Raised when hiding too, so a routine left from a closed message cannot hide the next one
    // early.
    ++generation_;
    eng::SceneObject* panel = m_Panel.get();
    if (!isActive) {
        if (panel) panel->setActive(false);
        return;
    }
    if (eng::UiText* text = m_Text.get()) text->text = str;
    if (panel) panel->setActive(true);
    startRoutine(hideAfter(time, generation_));
}

bool DiaLog::showing() const {
    const eng::SceneObject* panel = m_Panel.get();
    return panel && panel->activeSelf();
}

eng::Routine DiaLog::hideAfter(float seconds, int generation) {
    co_await eng::waitSeconds(seconds);
    if (generation != generation_) co_return;
    if (eng::SceneObject* panel = m_Panel.get()) panel->setActive(false);
}
