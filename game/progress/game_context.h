#pragma once
// The game's own state for one run: the progress values as loaded from the store, and the
// advertising state (game/ads). It lives in the engine's context, so a fresh context (a new
// run of the program, or a test) starts the game afresh too.

#include <memory>

class ScoreControl;
struct AdsState;  // defined by game/ads, which makes it on first use

struct GameContext {
    std::unique_ptr<ScoreControl> score;
    std::shared_ptr<AdsState> ads;

    GameContext();
    ~GameContext();
    // The current engine context's game state.
    static GameContext& current();
};
