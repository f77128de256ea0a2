/*
 * Runs the interface of a level in play: counters, four exclusive panels and the button handlers.
 * onStart() publishes `instance`, binds the handlers by name, then Init() finds the texts, fills
 * them in and opens the play panel. Panel changes go through setActivePanel(), at once or as a
 * delayed reveal; either way a reveal still under way is ended first. reveal_.id tells a waiting
 * reveal whether it has been replaced, and pauseCount_ does the same for a waiting resume.
 * Handlers that change the scene do nothing while a fade is running.
 */
#include "game/ui/GUIInGame.h"

#include <string>

#include "engine/input/input.h"
#include "engine/input/input_names.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_actions.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_find.h"
#include "engine/ui/ui_group.h"
#include "game/ads/AdsService.h"
#include "game/progress/score_control.h"
#include "game/roles/HeroView.h"
#include "game/ui/InGameLinks.h"
#include "game/ui/SettingsPanel.h"

using eng::Ref;
using eng::SceneObject;

namespace {

// A text that is unset or gone is skipped, so a label may be absent from the content.
void setText(const eng::Ref<eng::UiText>& text, const std::string& value) {
    if (eng::UiText* t = text.get()) t->text = value;
}

}  // namespace

void GUIInGame::onStart() {
    instance = this;
    bindButtons();
    Init();
}

void GUIInGame::onFrame() {
    if (!eng::Input::get().pressed(eng::input_names::kBack) || SettingsPanel::takesBack()) return;
    // The visible panel decides what the key does; on the game-over or win panel, or while a
    // reveal waits with everything hidden, it does nothing. The `else` keeps one press to one
    // action, since pausing shows the very panel the second test looks for.
    if (m_PanelUI && m_PanelUI->activeSelf())
        startRoutine(ButtonPause());
    else if (m_PanelPause && m_PanelPause->activeSelf())
        startRoutine(ButtonResume());
}

void GUIInGame::pauseIfPlaying() {
    if (m_PanelUI && m_PanelUI->activeSelf()) startRoutine(ButtonPause());
}

void GUIInGame::bindButtons() {
    const auto bind = [this](const char* name, auto fn) {
        eng::UiActions::bind(std::string("GUIInGame.") + name, eng::UiActions::Action(fn), this);
    };
    // Pause and resume are routines with a wait inside, so they go through startRoutine(); the
    // other handlers finish within the call.
    bind("ButtonPause", [this] { startRoutine(ButtonPause()); });
    bind("ButtonResume", [this] { startRoutine(ButtonResume()); });
    bind("ButtonReplay", [this] { ButtonReplay(); });
    bind("ButtonHome", [this] { ButtonHome(); });
    bind("ButtonNext", [this] { ButtonNext(); });
    bind("ButtonRReviseCoin", [this] { ButtonRReviseCoin(); });
    bind("ButtonRReviseVideo", [this] { ButtonRReviseVideo(); });
    bind("ButtonNextTest", [this] { ButtonNextTest(); });
    bind("ButtonPreTest", [this] { ButtonPreTest(); });
}

void GUIInGame::Init() {
    SceneObject* root = &object();
    m_TextCoin = eng::ui::findText(root, kTextCoinName);
    m_TextTime = eng::ui::findText(root, kTextTimeName);
    m_TextGun = eng::ui::findText(root, kTextGunName);
    m_TextLevel = eng::ui::findText(root, kTextLevelName);

    std::string label = ingame_links::levelLabel(ingame_links::currentLevel());
    setText(m_TextLevel, "Level : " + label);
    setText(m_TextCompletedLevel, "Completed \nLevel " + label);
    setText(m_TextLoseLevel, "Level " + label);

    m_ButtonAttack = root->findDescendant(kButtonAttackName);
    setActivePanel(m_PanelUI.get());
    // The engine has no frame-rate request: the game loop presents with vsync, so the 60
    // frames a second this interface expects are the platform loop's to keep.
    setUIBegin();
}

void GUIInGame::setUIBegin() {
    setText(m_TextCoin, std::to_string(ScoreControl::values().m_Coin.Get()));
    std::string countdown = ingame_links::countdownText();
    // Without a referee there is no countdown yet, and the text from the content stays.
    if (!countdown.empty()) setText(m_TextTime, countdown);
    setText(m_TextGun, "0");
    const HeroView* hero = HeroView::current();
    // No hero counts as no shots, which also hides the attack button.
    SetGun(hero ? hero->shotsLeft() : 0);
}

void GUIInGame::SetPlayerCoin(int i) {
    setText(m_TextCoin, std::to_string(i));
}

void GUIInGame::SetPlayerTime(int i) {
    setText(m_TextTime, std::to_string(i));
}

void GUIInGame::SetGun(int i) {
    if (SceneObject* button = m_ButtonAttack.get()) button->setActive(i > 0);
    setText(m_TextGun, std::to_string(i));
}

void GUIInGame::hideAllPanels() {
    for (const Ref<SceneObject>& panel : {m_PanelUI, m_PanelPause, m_PanelGameOver, m_PanelWin})
        if (SceneObject* p = panel.get()) p->setActive(false);
}

void GUIInGame::setActivePanel(SceneObject* obj) {
    // Comes first: it restores a half-grown panel and clears reveal_, so a reveal still waiting
    // out its delay finds its id gone and shows nothing.
    endReveal();
    hideAllPanels();
    if (obj) showPanel(*obj);
}

void GUIInGame::showPanel(SceneObject& panel) {
    // However the game-over panel comes (a death, a time-out, a death zone), its revival
    // buttons say what can be done now.
    if (&panel == m_PanelGameOver.get()) CheckAndfShowButtonAdsReward();
    panel.setActive(true);
}

void GUIInGame::setActivePanel(SceneObject* obj, float time) {
    // Has to run before the new routine, which overwrites reveal_ and with it the references
    // needed to restore the old panel.
    endReveal();
    startRoutine(setActiveByTime(obj, time));
}

void GUIInGame::endReveal() {
    if (SceneObject* panel = reveal_.panel.get()) {
        // Both the grow and the fade run as tweens on the panel. They are stopped before scale and
        // alpha are set, or they would write over the final values.
        eng::Tween::killAll(*panel);
        panel->setLocalScale({1, 1, 1});
    }
    if (eng::UiGroup* group = reveal_.group.get()) group->alpha = 1;
    // Ids are handed out from 1, so the cleared id of 0 matches no waiting routine.
    reveal_ = Reveal{};
}

eng::Routine GUIInGame::setActiveByTime(Ref<SceneObject> obj, float time) {
    (void)time;
    const uint64_t id = nextRevealId_++;
    reveal_ = Reveal{};
    reveal_.id = id;
    // A newer panel change takes over: this reveal then stops where it stands.
    const auto current = [this, id] { return reveal_.id == id; };

    hideAllPanels();
    // This wait counts game time, so it does not advance while the time scale is 0.
    co_await eng::waitSeconds(kRevealDelay);
    // Ends quietly when another panel change came during the delay or the panel no longer exists.
    if (!current() || !obj) co_return;

    // The whole panel, its background, texts and buttons alike, grows and fades in as one: a
    // group fade over the grow and the fade, so it is fully opaque when the reveal ends.
    eng::UiGroup* group = obj->get<eng::UiGroup>();
    if (!group) group = obj->add<eng::UiGroup>();
    reveal_.panel = obj.get();
    reveal_.group = group;
    // Transparency and the small scale are set before the panel is activated, so it is not seen at
    // full size first.
    group->alpha = 0;
    obj->setLocalScale({kRevealStartScale, kRevealStartScale, kRevealStartScale});
    showPanel(*obj);
    // With each constant at 1, the panel is hidden until second 1, reaches full size at second 2
    // with alpha 0.5, and is opaque at second 3.
    eng::Tween::scale(*obj, eng::Vec3(1, 1, 1), kRevealGrow).ease(eng::Ease::Linear);
    // Held as a reference and looked up on each step, so a group that disappears during the fade
    // is skipped.
    eng::Ref<eng::UiGroup> fading(group);
    eng::Tween::value(*obj, 0, 1, kRevealGrow + kRevealFade,
                      [fading](float alpha) {
                          if (eng::UiGroup* g = fading.get()) g->alpha = alpha;
                      })
        .ease(eng::Ease::Linear)
        .onComplete([this, id] {
            // Only this reveal's own record is cleared; a newer one would carry another id.
            if (reveal_.id == id) reveal_ = Reveal{};
        });
}

void GUIInGame::setClickable(SceneObject* button, bool clickable) {
    if (!button) return;
    // Only the response to presses changes; the button stays visible.
    if (auto* b = button->get<eng::UiPressable>()) b->interactable = clickable;
}

void GUIInGame::CheckAndfShowButtonAdsReward() {
    // The cost itself is enough: 30 coins make the button clickable, 29 do not.
    setClickable(ButtonReviseByCoin.get(), ScoreControl::values().m_Coin.Get() >= kReviveCost);
    setClickable(ButtonAdsReward.get(), AdsService::isRewardVideoLoaded());
}

eng::Routine GUIInGame::ButtonPause() {
    // Lets a resume that is still waiting notice this pause. If it noted count 1 and a pause
    // raises the count to 2 within the 0.2 seconds, the numbers differ and the time scale stays 0.
    ++pauseCount_;
    setActivePanel(m_PanelPause.get());
    eng::gameClock().setTimeScale(0);
    // A wait in game time would not end here, as the time scale has just been set to 0.
    co_await eng::waitRealSeconds(kPauseWait);
}

eng::Routine GUIInGame::ButtonResume() {
    const uint64_t pause = pauseCount_;
    // The play panel is back at once, while the game itself moves again only after the wait.
    setActivePanel(m_PanelUI.get());
    co_await eng::waitRealSeconds(kPauseWait);
    // Paused again within the wait: the game stays paused.
    if (pause == pauseCount_) eng::gameClock().setTimeScale(1);
}

void GUIInGame::ButtonReplay() {
    if (ingame_links::sceneChanging()) return;
    // Replay may be pressed on the pause panel, where the time scale is 0; it is put back before
    // the scene change begins.
    eng::gameClock().setTimeScale(1);
    ingame_links::fadeToScene(kPlayScene);
}

void GUIInGame::ButtonHome() {
    if (ingame_links::sceneChanging()) return;
    eng::gameClock().setTimeScale(1);
    ingame_links::fadeToScene(kMapScene);
}

void GUIInGame::ButtonNext() {
    if (ingame_links::sceneChanging()) return;
    int level = ingame_links::currentLevel();
    // Moves on only while the next level is unlocked. With 5 unlocked, level 4 leads to 5, while
    // level 5 is played again.
    if (level < ScoreControl::values().m_UnblockLevel.Get())
        ingame_links::setCurrentLevel(level + 1);
    ingame_links::fadeToScene(kPlayScene);
}

void GUIInGame::ButtonRReviseCoin() {
    SuperInt& coins = ScoreControl::values().m_Coin;
    // Too few coins: no revival, and nothing is taken (the button is then not clickable either).
    if (coins.Get() < kReviveCost) return;
    // With 45 coins, 15 are left, and that balance is saved and shown before the hero is revived.
    coins.Plus(-kReviveCost);
    coins.Save();
    SetPlayerCoin(coins.Get());
    if (HeroView* hero = HeroView::current()) hero->revive();
}

void GUIInGame::ButtonRReviseVideo() {
    AdsService::showRewardVideoAds();
}

void GUIInGame::ButtonNextTest() {
    if (ingame_links::sceneChanging()) return;
    // Unlike ButtonNext(), this step does not look at m_UnblockLevel.
    ingame_links::setCurrentLevel(ingame_links::currentLevel() + 1);
    ingame_links::fadeToScene(kPlayScene);
}

void GUIInGame::ButtonPreTest() {
    if (ingame_links::sceneChanging()) return;
    ingame_links::setCurrentLevel(ingame_links::currentLevel() - 1);
    ingame_links::fadeToScene(kPlayScene);
}
