/*
 * Runs the level's clock and records how the level ends. Each frame takes game time off the
 * countdown until it runs out or the level finishes; a win instead arrives through WinGame, called
 * from outside. Both endings set their flags on the shared instance, which other level code reads.
 */
#include "game/level/MyGameManager.h"

#include <cmath>

#include "engine/render/ortho_camera.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelPanels.h"
#include "game/progress/score_control.h"
#include "game/sound/SoundEngine.h"

void MyGameManager::onStart() {
    instance = this;
    m_isPause = false;
    m_isGameFinish = false;
    m_isGameWon = false;
    if (eng::OrthoCamera* camera = eng::OrthoCamera::main())
        camera->backgroundColor = m_ColorBGcamera;
}

void MyGameManager::onFrame() {
    if (m_isPause || m_isGameFinish) return;
    m_timerCountDown -= eng::gameClock().dt();
    // The time-out comes before the display update, so a long frame that overshoots zero still
    // shows 0.
    if (m_timerCountDown <= 0) timeOut();
    if (LevelPanels* panels = LevelPanels::find())
        panels->SetPlayerTime(static_cast<int>(std::trunc(m_timerCountDown)));
}

void MyGameManager::timeOut() {
    m_timerCountDown = 0;
    m_isPause = true;
    // Before onStart has set the instance, this object stands in for it.
    MyGameManager* referee = instance ? instance.get() : this;
    referee->m_isGameFinish = true;
    if (LevelPanels* panels = LevelPanels::find())
        panels->setActivePanel(panels->gameOverPanel(), 2);
    if (SoundEngine* sound = SoundEngine::getInstance()) {
        sound->stopSound();
        sound->PlayOneShot(sound->_soundLose);
    }
}

void MyGameManager::WinGame() {
    MyGameManager* referee = instance ? instance.get() : this;
    referee->m_isGameFinish = true;
    referee->m_isGameWon = true;
    // Only winning the highest open level unlocks another: with 5 open, winning level 5 opens 6,
    // while replaying level 3 changes nothing.
    SuperInt& unblocked = ScoreControl::values().m_UnblockLevel;
    // The last level opens nothing: the highest open level stays a level that exists.
    if (LevelManager::m_level == unblocked.Get() && LevelManager::m_level < ScoreControl::MAX_LEVEL)
        unblocked.PlusAndSave(1);
    ScoreControl::values().m_Coin.Save();
    if (LevelPanels* panels = LevelPanels::find())
        if (eng::SceneObject* next = panels->nextButton())
            next->setActive(LevelManager::m_level != ScoreControl::MAX_LEVEL &&
                            LevelManager::levelExists(LevelManager::m_level + 1));
    if (SoundEngine* sound = SoundEngine::getInstance()) sound->stopSound();
}
