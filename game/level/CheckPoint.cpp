#include "game/level/CheckPoint.h"

#include "engine/physics/collider.h"
#include "game/level/LevelPanels.h"
#include "game/level/MyGameManager.h"
#include "game/roles/HeroView.h"
#include "game/sound/SoundEngine.h"

void CheckPoint::onTriggerEnter(eng::Collider& other) {
    if (!HeroView::on(other.object())) return;
    MyGameManager* referee = MyGameManager::instance.get();
    // A level that is over stays as it ended: no win after a time-out, no game over after a
    // win, no second win.
    if (referee && referee->m_isGameFinish) return;
    if (referee) referee->m_isGameFinish = true;
    LevelPanels* panels = LevelPanels::find();
    SoundEngine* sound = SoundEngine::getInstance();
    if (m_Type == CHECK_POINT_TYPE_COMPLETED) {
        if (referee) referee->WinGame();
        if (panels) panels->setActivePanel(panels->winPanel(), 2);
        if (sound) sound->PlayOneShot(sound->_soundWin);
    } else {
        if (panels) panels->setActivePanel(panels->gameOverPanel(), 2);
        if (sound) {
            sound->stopSound();
            sound->PlayOneShot(sound->_soundLose);
        }
    }
}
