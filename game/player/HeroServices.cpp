/*
 * Forwards the hero's requests to the camera, the level referee and the in-level interface. The
 * service objects are looked up again at each call rather than kept, so an absent one is skipped
 * and the questions about the level answer false.
 */
#include "game/player/HeroServices.h"

#include "engine/core/random.h"
#include "engine/render/ortho_camera.h"
#include "game/level/MyGameManager.h"
#include "game/ui/GUIInGame.h"

namespace hero_services {

namespace {

MyGameManager* referee() {
    // The referee may start after the hero in the same frame: then it is found directly.
    MyGameManager* r = MyGameManager::instance.get();
    if (!r && eng::Runtime::exists()) r = eng::runtime().findComponent<MyGameManager>();
    return r;
}

GUIInGame* gui() {
    return GUIInGame::instance.get();
}

eng::Routine shake(float seconds, float amount) {
    const double end = eng::gameClock().time() + seconds;
    while (eng::gameClock().time() < end) {
        // The offset is overwritten, not added to, so overlapping shakes don't build up. The
        // camera is fetched again after each wait, since the main one may have changed meanwhile.
        if (eng::OrthoCamera* cam = eng::OrthoCamera::main())
            cam->viewOffset = {eng::Random::range(-amount, amount),
                               eng::Random::range(-amount, amount)};
        co_await eng::nextFrame();
    }
    // Without this reset the view would stay at the last random offset.
    if (eng::OrthoCamera* cam = eng::OrthoCamera::main()) cam->viewOffset = {};
}

}  // namespace

void shakeCamera(eng::Component& owner, float seconds, float amount) {
    owner.startRoutine(shake(seconds, amount));
}

bool levelFinished() {
    MyGameManager* r = referee();
    return r && r->m_isGameFinish;
}

bool levelWon() {
    MyGameManager* r = referee();
    // m_isGameFinish is part of the test, so a revival, which clears it, also makes this false.
    return r && r->m_isGameFinish && r->m_isGameWon;
}

bool levelLost() {
    MyGameManager* r = referee();
    return r && r->isLost();
}

void setLevelFinished(bool finished) {
    if (MyGameManager* r = referee()) r->m_isGameFinish = finished;
}

void showGameOverPanel() {
    if (GUIInGame* g = gui()) {
        g->setActivePanel(g->m_PanelGameOver.get(), 1.f);
        g->CheckAndfShowButtonAdsReward();
    }
}

void showPlayPanel() {
    if (GUIInGame* g = gui()) g->setActivePanel(g->m_PanelUI.get());
}

void showCoins(int coins) {
    if (GUIInGame* g = gui()) g->SetPlayerCoin(coins);
}

void showGun(int shots) {
    if (GUIInGame* g = gui()) g->SetGun(shots);
}

}  // namespace hero_services
