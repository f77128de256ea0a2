#pragma once
// The referee of one running level: the countdown, the two flags that say whether the level
// is still being played, and the win step that unlocks the next level. The level's content
// carries one, with that level's time limit and camera background.
//
//   state              m_isGameFinish  m_isPause  countdown
//   playing            false           false      runs
//   over               true            false      stopped    (win, hero's death, death zone)
//   timed out          true            true       stopped at 0
//   timed out, revived false           true       stays at 0 for the rest of the level
//
// A revival clears only m_isGameFinish; m_isPause is cleared only when a level starts.
// m_isGameWon tells a won level from a lost one while it is over: the goal, death zones and
// doors do nothing once the level is over, and a lost level takes no steering, while a won one
// keeps it (the lift above the goal lets the hero steer).

#include "engine/core/core.h"

class MyGameManager : public eng::Component {
    LP_COMPONENT(MyGameManager, eng::Component)
  public:
    LP_FIELD(float, m_timerCountDown, = 100.f);  // seconds left; starts at the level's limit
    LP_FIELD(bool, m_isPause, = false);          // the countdown ran out
    LP_FIELD(bool, m_isGameFinish, = false);     // the level is over (won, lost, or waiting)
    LP_FIELD(eng::Color, m_ColorBGcamera, = eng::Color::black());
    LP_FIELD(bool, m_isGameWon, = false);  // the level was won (set by WinGame)

    static inline eng::Ref<MyGameManager> instance;

    void onStart() override;
    // The countdown (game time: it stands still while the game is paused).
    void onFrame() override;

    // The level is won: unlocks the next level when this was the highest one and saves it
    // with the coins taken so far (a win must not lose them), shows the win panel's Next button
    // except on the last level, stops the music. The caller shows the win panel and plays the
    // win sound.
    void WinGame();

    // The level is over and was not won: a time-out, a death zone, or the hero's death.
    bool isLost() const { return m_isGameFinish && !m_isGameWon; }

  private:
    void timeOut();
};
