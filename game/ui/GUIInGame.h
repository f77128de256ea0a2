#pragma once
// The on-screen interface of a running level: the play panel (coins, time left, shots, level
// label, pause and attack buttons), the pause panel, the game-over panel with its revival and
// replay buttons, and the win panel. The four panels are mutually exclusive: every change of
// panel first hides all four. Other modules reach it through `instance` to show a panel or to
// refresh a counter.
//
// The texts and the attack button are found by their object names in the content
// (kTextCoinName ...); the panels, the Next button, the revival buttons and the two labels of
// the game-over and win panels are content references. Button handlers are bound by name
// ("GUIInGame.ButtonPause", ...) for the content's buttons to call.
//
// Pausing sets the game's time scale to 0; the waits of pause and resume count real time, the
// delayed reveal of a panel counts game time.

#include <string>

#include "engine/core/core.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ads/CoinDisplay.h"
#include "game/level/LevelPanels.h"
#include "game/roles/GameNames.h"

class GUIInGame : public eng::Component, public LevelPanels, public CoinDisplay {
    LP_COMPONENT(GUIInGame, eng::Component)
  public:
    static constexpr const char* kTextCoinName = "TextInfoCoinCount";
    static constexpr const char* kTextTimeName = "TextInfoTimeCount";
    static constexpr const char* kTextGunName = "TextInfoGunCount";
    static constexpr const char* kTextLevelName = "LeveltextInfo";
    static constexpr const char* kButtonAttackName = "BTN_ATTACK";
    static constexpr int kReviveCost = 30;
    static constexpr const char* kPlayScene = game_names::kGamePlayScene;
    static constexpr const char* kMapScene = game_names::kMapSelectScene;
    // The reveal of a panel: hidden for kRevealDelay, then growing for kRevealGrow while the
    // whole panel (background and contents together) fades in until kRevealFade after that.
    static constexpr float kRevealDelay = 1, kRevealGrow = 1, kRevealFade = 1;
    static constexpr float kRevealStartScale = 0.05f;
    // How long pause and resume wait, in real time.
    static constexpr double kPauseWait = 0.2;

    LP_FIELD(eng::Ref<eng::SceneObject>, m_PanelUI);
    LP_FIELD(eng::Ref<eng::SceneObject>, m_PanelPause);
    LP_FIELD(eng::Ref<eng::SceneObject>, m_PanelGameOver);
    LP_FIELD(eng::Ref<eng::SceneObject>, m_PanelWin);
    LP_FIELD(eng::Ref<eng::SceneObject>, m_NextButton);

  private:
    LP_FIELD(eng::Ref<eng::UiText>, m_TextCoin);
    LP_FIELD(eng::Ref<eng::UiText>, m_TextTime);
    LP_FIELD(eng::Ref<eng::UiText>, m_TextGun);
    LP_FIELD(eng::Ref<eng::UiText>, m_TextLevel);

  public:
    LP_FIELD(eng::Ref<eng::SceneObject>, ButtonReviseByCoin);
    LP_FIELD(eng::Ref<eng::SceneObject>, ButtonAdsReward);
    LP_FIELD(eng::Ref<eng::UiText>, m_TextCompletedLevel);
    LP_FIELD(eng::Ref<eng::UiText>, m_TextLoseLevel);

  private:
    LP_FIELD(eng::Ref<eng::SceneObject>, m_ButtonAttack);

  public:
    static inline eng::Ref<GUIInGame> instance;

    void onStart() override;
    // The back key (Escape on desktop) pauses from the play panel and resumes from the pause
    // panel, as the pause and resume buttons do.
    void onFrame() override;
    // The player looked away (focus lost, minimised, sent to the background): pauses as the
    // pause button does, but only from the play panel.
    void pauseIfPlaying();

    void Init();
    void setUIBegin();

    // ---- counters
    void SetPlayerCoin(int i) override;
    void SetPlayerTime(int i) override;
    // Shows the attack button only with shots left.
    void SetGun(int i);

    // ---- panels
    // Hides the four panels, then shows `obj` (none: no panel at all).
    void setActivePanel(eng::SceneObject* obj) override;
    // The delayed reveal of `obj`; `time` is accepted for the callers' sake, the timing is fixed.
    void setActivePanel(eng::SceneObject* obj, float time) override;
    eng::Routine setActiveByTime(eng::Ref<eng::SceneObject> obj, float time);
    // The revival buttons' clickability: coins enough, or a rewarded video loaded. Refreshed
    // every time the game-over panel is shown.
    void CheckAndfShowButtonAdsReward();

    // ---- buttons
    eng::Routine ButtonPause();
    eng::Routine ButtonResume();
    void ButtonReplay();
    void ButtonHome();
    void ButtonNext();
    void ButtonRReviseCoin();
    void ButtonRReviseVideo();
    void ButtonNextTest();
    void ButtonPreTest();

    // ---- what the level's referee, goal and doors reach (LevelPanels)
    eng::SceneObject* playPanel() const override { return m_PanelUI.get(); }
    eng::SceneObject* gameOverPanel() const override { return m_PanelGameOver.get(); }
    eng::SceneObject* winPanel() const override { return m_PanelWin.get(); }
    eng::SceneObject* nextButton() const override { return m_NextButton.get(); }

    // The panel a reveal is under way for (null when none).
    eng::SceneObject* revealingPanel() const { return reveal_.panel.get(); }

  private:
    struct Reveal {
        eng::Ref<eng::SceneObject> panel;
        eng::Ref<eng::UiGroup> group;  // fades the panel and everything on it
        uint64_t id = 0;
    };

    void bindButtons();
    void hideAllPanels();
    // Shows one of the four panels (the game-over one with its revival buttons refreshed).
    void showPanel(eng::SceneObject& panel);
    // A reveal still under way is ended where it stands: its panel at full size and fully
    // opaque, and no hidden routine shows a panel over the one asked for now.
    void endReveal();
    static void setClickable(eng::SceneObject* button, bool clickable);

    Reveal reveal_;
    uint64_t nextRevealId_ = 1;
    uint64_t pauseCount_ = 0;
};
