#pragma once
// What the level's referee, goal, death zones and doors ask of the in-level interface: its
// panels, the panel changes and the time shown. The interface implements it; the level code
// finds it among the scene's components, so this module never depends on the interface's.
//
// The operations are the interface's own: setActivePanel(obj) hides the four panels and shows
// obj (none: no panel); setActivePanel(obj, time) is the delayed reveal.

#include "engine/core/core.h"

class LevelPanels {
  public:
    virtual ~LevelPanels() = default;

    virtual eng::SceneObject* playPanel() const = 0;      // m_PanelUI
    virtual eng::SceneObject* gameOverPanel() const = 0;  // m_PanelGameOver
    virtual eng::SceneObject* winPanel() const = 0;       // m_PanelWin
    virtual eng::SceneObject* nextButton() const = 0;     // m_NextButton of the win panel

    virtual void setActivePanel(eng::SceneObject* obj) = 0;
    virtual void setActivePanel(eng::SceneObject* obj, float time) = 0;
    virtual void SetPlayerTime(int i) = 0;

    // The running level's interface: the first active component that implements this, or
    // null when the scene has none.
    static LevelPanels* find();
};
