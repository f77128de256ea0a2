#pragma once
// A test on a fresh run of the engine: its own context, so the log, layers, input, the audio
// record, the preferences store, the content caches and the game's progress and advertising
// state all start as a new run of the program finds them, and nothing of the test before
// shows through. Members a fixture declares are made after the context and end before it.

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/engine_context.h"

class FreshEngine : public ::testing::Test {
  protected:
    // Starts another fresh run, for a fixture whose tests set up again within one test (a
    // table of cases): whatever lives in the old run must have ended first.
    void startFreshRun() {
        context_.reset();
        context_.emplace();
    }

  private:
    std::optional<eng::EngineContext> context_{std::in_place};
};
