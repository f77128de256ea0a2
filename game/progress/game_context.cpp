/*
 * Looks up the game's state in the current engine context, and defines its constructor and
 * destructor here, where ScoreControl is a complete type, as unique_ptr needs.
 */
#include "game/progress/game_context.h"

#include "engine/core/engine_context.h"
#include "game/progress/score_control.h"

GameContext::GameContext() = default;
GameContext::~GameContext() = default;

GameContext& GameContext::current() {
    return eng::EngineContext::current().state<GameContext>();
}
