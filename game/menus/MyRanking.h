#pragma once
// The rating prompt: shown on the launch numbered m_TimeShowRakingFirsttime, then every
// m_TimeShowRakingNextFirsttime launches (0: never again), until the player chooses to rate.
// The launch count and the rated flag are kept in the preferences store ("AAA", "BBB"); a
// launch is counted once per run, however often the menu opens.

#include <string>

#include "engine/core/core.h"

class MyRanking : public eng::Component {
    LP_COMPONENT(MyRanking, eng::Component)
  public:
    static constexpr const char* kLaunchCountKey = "AAA";
    static constexpr const char* kRatedKey = "BBB";
    static constexpr const char* kStoreAddress = "market://details?id=";
    static constexpr float kStoreDelaySeconds = 0.25f;

    static inline bool m_isFirstLoadGame = true;

    LP_FIELD(eng::Ref<eng::SceneObject>, m_panel);
    LP_FIELD(int, m_TimeShowRakingFirsttime, = 3);
    LP_FIELD(int, m_TimeShowRakingNextFirsttime, = 5);
    LP_FIELD(std::string, m_StringPackageAndroid, = "org.leapling.game");

    void onStart() override;
    void PressRate();
    void PressNo();

    int launchCount() const { return m_PlayTimeCount; }

  private:
    eng::Routine openStoreLater();
    int m_PlayTimeCount = 0;
    int m_isPressPlay = 0;
};
