/*
 * Counts launches and decides whether the rating prompt opens. The count and the rated flag are
 * read from the preferences once per run, and the two buttons close the panel; rating also stores
 * the flag that ends later prompts.
 */
#include "game/menus/MyRanking.h"

#include "engine/platform/system_actions.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_actions.h"

void MyRanking::onStart() {
    eng::UiActions::bind(
        "MyRanking.PressRate", [this] { PressRate(); }, this);
    eng::UiActions::bind(
        "MyRanking.PressNo", [this] { PressNo(); }, this);
    eng::SceneObject* panel = m_panel.get();
    if (panel) panel->setActive(false);

    // The flag is static, so it outlives this component; the panel is hidden above, before this
    // return, on later visits too.
    if (!m_isFirstLoadGame) return;
    m_isFirstLoadGame = false;
    eng::Prefs& prefs = eng::Prefs::current();
    m_PlayTimeCount = prefs.getInt(kLaunchCountKey, 0);
    m_isPressPlay = prefs.getInt(kRatedKey, 0);
    ++m_PlayTimeCount;
    prefs.setInt(kLaunchCountKey, m_PlayTimeCount);
    if (m_isPressPlay != 0) return;

    const int d = m_PlayTimeCount - m_TimeShowRakingFirsttime;
    const int every = m_TimeShowRakingNextFirsttime;
    // With the defaults 3 and 5, launches 3, 8 and 13 show it: launch 8 gives d = 5 and 5 % 5 ==
    // 0. Testing every != 0 first avoids a division by zero.
    const bool show = d == 0 || (d > 0 && every != 0 && d % every == 0);
    if (show && panel) panel->setActive(true);
}

void MyRanking::PressRate() {
    m_isPressPlay = 1;
    eng::Prefs::current().setInt(kRatedKey, 1);
    if (eng::SceneObject* panel = m_panel.get()) panel->setActive(false);
    startRoutine(openStoreLater());
}

void MyRanking::PressNo() {
    if (eng::SceneObject* panel = m_panel.get()) panel->setActive(false);
}

eng::Routine MyRanking::openStoreLater() {
    co_await eng::waitRealSeconds(kStoreDelaySeconds);
    eng::SystemActions::openUrl(kStoreAddress + m_StringPackageAndroid);
}
