#pragma once
// The video-offer panel. Nothing in the game opens it yet; it lives for the whole run (the first
// one made stays, later ones remove themselves).

#include "engine/core/core.h"

class VideoAdsDialog : public eng::Component {
    LP_COMPONENT(VideoAdsDialog, eng::Component)
  public:
    static inline eng::Ref<VideoAdsDialog> instance;

    LP_FIELD(eng::Ref<eng::SceneObject>, m_panel);

    void onStart() override;
    void PressNo();
    void PressYes() {}
    void setDiaLog() {}
};
