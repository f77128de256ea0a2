/*
 * Keeps one ScoreControl in each GameContext, created through slot() on first use, and moves its
 * values between memory and the preferences store.
 */
#include "game/progress/score_control.h"

#include <memory>

#include "engine/prefs/prefs.h"
#include "game/progress/game_context.h"

namespace {

std::unique_ptr<ScoreControl>& slot() {
    return GameContext::current().score;
}

}  // namespace

ScoreControl& ScoreControl::values() {
    auto& values = slot();
    // The constructor is private, so std::make_unique could not call it.
    if (!values) values.reset(new ScoreControl());
    return *values;
}

void ScoreControl::loadGame() {
    ScoreControl& v = values();
    v.m_UnblockLevel.Load();
    v.m_UnblockLevelStar.Load();
    v.m_Coin.Load();
    v.m_Maxhammer.Load();
    // Set changes memory only: a stored 33 is played as 32, and stays 33 in the store until the
    // value is saved.
    if (v.m_UnblockLevel.Get() <= 0) v.m_UnblockLevel.Set(1);
    // Older builds stored one past the last level after winning it.
    if (v.m_UnblockLevel.Get() > MAX_LEVEL) v.m_UnblockLevel.Set(MAX_LEVEL);
    v.m_CurentPet.Load();
}

void ScoreControl::saveGame() {
    // The level must be set in the store before the flush, or the flush would miss it.
    values().m_UnblockLevel.Save();
    eng::Prefs::current().save();
}

// References obtained earlier from values() dangle after this.
void ScoreControl::forget() {
    slot().reset();
}
